#pragma once
// The demo folder, written once for every test of this program that reads it.
#include <string>

#include "lib/DemoFolder.h"
#include "support/TempFolder.h"

namespace vq::tools::test {

// The folder's path; empty when it could not be written.
inline std::string DemoFolderOnce() {
    static vq::test::TempFolder* folder = new vq::test::TempFolder;
    static const bool written = WriteDemoFolder(folder->Path().string());
    return written ? folder->Path().string() : std::string();
}

}  // namespace vq::tools::test
