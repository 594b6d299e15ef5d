/*
 * Checks that a text is a plain http or https address and hands it to a program starter as an
 * argument list. A replaceable starter takes precedence; without one the program is spawned
 * directly and a detached thread waits for its end. The result therefore tells whether the program
 * started, not what it did with the address.
 */
#include "platform/os/OpenUrl.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cerrno>
#include <thread>

extern char** environ;

namespace vq::os {

namespace {

// Only text is lowered, so prefix must be given in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

// Starts the program and reaps it on a detached thread once it ends, so it never lingers as a zombie.
bool StartDetached(const std::vector<std::string>& argv) {
    if (argv.empty()) return false;
    std::vector<char*> args;
    // The pointers borrow from argv, which outlives the spawn call; the null added below ends the
    // list as posix_spawnp requires.
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    if (::posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return false;
    std::thread([pid] {
        int status = 0;
        // Retries when a signal interrupts the wait, as the child would otherwise stay unreaped.
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

// Empty until a starter is set, which OpenUrl() takes as the sign to use StartDetached().
ProgramStarter& Starter() {
    static ProgramStarter starter;
    return starter;
}

}  // namespace

bool IsWebAddress(std::string_view url) {
    size_t schemeLength = 0;
    if (StartsWithNoCase(url, "http://")) schemeLength = 7;
    else if (StartsWithNoCase(url, "https://")) schemeLength = 8;
    else return false;
    if (url.size() == schemeLength || url[schemeLength] == '/') return false;  // no host
    for (char c : url) {
        const auto byte = static_cast<unsigned char>(c);
        // Refuses the space and control bytes, including a NUL that would cut the argument short;
        // bytes from 0x80 up pass.
        if (byte <= 0x20 || byte == 0x7F) return false;
    }
    return true;
}

void SetProgramStarter(ProgramStarter starter) { Starter() = std::move(starter); }

bool OpenUrl(std::string_view url) {
    if (!IsWebAddress(url)) return false;
    const std::vector<std::string> argv{"xdg-open", std::string(url)};
    return Starter() ? Starter()(argv) : StartDetached(argv);
}

}  // namespace vq::os
