#include "platform/font/FontLibrary.h"

#include FT_DRIVER_H
#include FT_MODULE_H
#include FT_SYSTEM_H

#include <cstdlib>
#include <stdexcept>

namespace vq::font {
namespace {

void* Alloc(FT_Memory, long size) { return std::malloc(static_cast<size_t>(size)); }
void Free(FT_Memory, void* block) { std::free(block); }
void* Realloc(FT_Memory, long, long newSize, void* block) { return std::realloc(block, static_cast<size_t>(newSize)); }

FT_MemoryRec_ memory{nullptr, Alloc, Free, Realloc};

FcConfig* config = nullptr;

// Some of what fontconfig allocates while reading its configuration is only reachable through the
// configuration's own teardown, so it is released at exit rather than left to the process's end.
void ReleaseConfig() {
    vq::sys::LockGuard guard(FontLock());
    FcConfigDestroy(config);
    config = nullptr;
}

}  // namespace

vq::sys::Lock& FontLock() {
    // Never destroyed: faces held by other statics may still be released at exit.
    static auto* lock = new vq::sys::Lock;
    return *lock;
}

FT_Library FreeTypeLibrary() {
    // Built without FT_Init_FreeType so that FREETYPE_PROPERTIES in the environment cannot change the
    // hinting: the interpreter version is set here once, and glyph shapes are the same on every run.
    static FT_Library library = [] {
        FT_Library lib = nullptr;
        if (FT_New_Library(&memory, &lib) != 0) throw std::runtime_error("FreeType failed to start");
        FT_Add_Default_Modules(lib);
        FT_UInt interpreter = TT_INTERPRETER_VERSION_40;
        FT_Property_Set(lib, "truetype", "interpreter-version", &interpreter);
        return lib;
    }();
    return library;
}

FcConfig* FontConfig() {
    if (!config) {
        config = FcInitLoadConfigAndFonts();
        std::atexit(ReleaseConfig);
    }
    return config;
}

}  // namespace vq::font
