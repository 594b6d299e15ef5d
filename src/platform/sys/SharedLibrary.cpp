/*
 * Ties a dlopen handle to an object's lifetime; addresses from Function must not be used once that
 * object is destroyed and the library closed.
 */
#include "platform/sys/SharedLibrary.h"

#include <dlfcn.h>

namespace vq::sys {

std::unique_ptr<SharedLibrary> SharedLibrary::Load(const std::string& nameOrPath) {
    void* handle = ::dlopen(nameOrPath.c_str(), RTLD_NOW | RTLD_LOCAL);
    return handle ? std::unique_ptr<SharedLibrary>(new SharedLibrary(handle)) : nullptr;
}

SharedLibrary::~SharedLibrary() { ::dlclose(handle_); }

void* SharedLibrary::Function(const char* name) const { return ::dlsym(handle_, name); }

}  // namespace vq::sys
