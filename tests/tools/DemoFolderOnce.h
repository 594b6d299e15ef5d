#pragma once
// The demo folder the tests of this program read. Under CTest it is written once for the whole run
// (its path in VQ_DEMO_FOLDER); a program run by hand writes its own once. Tests only read it: a
// test that changes files works on its own copy.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "lib/DemoFolder.h"
#include "support/TempFolder.h"

namespace vq::tools::test {

// The skin library's file in the demo folder.
inline constexpr const char* kSkin = "Vq\\V-GamePlan.qzl";

// The folder's path; empty when it could not be written.
inline std::string DemoFolderOnce() {
    if (const char* shared = std::getenv("VQ_DEMO_FOLDER"); shared && *shared) return shared;
    // Removed when the program ends.
    static const vq::test::TempFolder folder;
    static const bool written = WriteDemoFolder(folder.Path().string());
    return written ? folder.Path().string() : std::string();
}

// Copies the demo folder's files into `folder`; false when there is none or a copy fails.
inline bool CopyDemoFolder(const std::filesystem::path& folder) {
    const std::string demo = DemoFolderOnce();
    if (demo.empty()) return false;
    std::error_code error;
    std::filesystem::copy(demo, folder,
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing,
                          error);
    return !error;
}

}  // namespace vq::tools::test
