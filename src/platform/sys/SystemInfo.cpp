/*
 * Asks the kernel through uname, sysinfo and the /proc/self/exe link, and turns a failed call into
 * an empty optional or "./".
 */
#include "platform/sys/SystemInfo.h"

#include <sys/sysinfo.h>
#include <sys/utsname.h>

#include <filesystem>

namespace vq::sys {

std::optional<OsVersion> OperatingSystem() {
    utsname os{};
    if (::uname(&os) != 0) return std::nullopt;
    return OsVersion{os.sysname, os.release};
}

std::optional<MemoryStatus> Memory() {
    struct sysinfo memory {};
    if (::sysinfo(&memory) != 0) return std::nullopt;
    // The counts are in units of mem_unit bytes; widening before multiplying avoids overflow where
    // unsigned long has 32 bits.
    return MemoryStatus{uint64_t{memory.totalram} * memory.mem_unit / 1024,
                        uint64_t{memory.freeram} * memory.mem_unit / 1024};
}

std::string ProgramFolder() {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return "./";
    return exe.parent_path().string() + "/";
}

}  // namespace vq::sys
