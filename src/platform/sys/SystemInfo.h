#pragma once
// What the program tells about the machine it runs on: the operating system, its memory, and the
// folder the program was started from.
#include <cstdint>
#include <optional>
#include <string>

namespace vq::sys {

struct OsVersion {
    std::string name;     // "Linux"
    std::string release;  // "6.1.0-13-amd64"
};
// Nothing when the system does not tell.
std::optional<OsVersion> OperatingSystem();

struct MemoryStatus {
    uint64_t totalKb = 0;
    uint64_t freeKb = 0;
};
std::optional<MemoryStatus> Memory();

// The folder of the running program with a trailing "/", or "./" when it cannot be told.
std::string ProgramFolder();

}  // namespace vq::sys
