#pragma once
// A shared library loaded at run time, its functions looked up by name; unloaded with the object.
#include <memory>
#include <string>

namespace vq::sys {

class SharedLibrary {
public:
    // The library by file name (searched as the loader searches) or by path; nothing when it cannot
    // be loaded.
    static std::unique_ptr<SharedLibrary> Load(const std::string& nameOrPath);
    ~SharedLibrary();
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    // The address of the named function, or null when the library has none.
    void* Function(const char* name) const;

private:
    explicit SharedLibrary(void* handle) : handle_(handle) {}
    void* handle_;
};

}  // namespace vq::sys
