#pragma once
// The process-wide FreeType and fontconfig state behind the font layer, and the one lock that
// serialises every use of it (FreeType faces and the library are not safe for concurrent use).
#include <ft2build.h>
#include FT_FREETYPE_H

#include <fontconfig/fontconfig.h>

#include "platform/sys/Lock.h"

namespace vq::font {

// Made on first use and kept for the life of the process. Hold FontLock() while using the library
// or the configuration.
vq::sys::Lock& FontLock();
FT_Library FreeTypeLibrary();
FcConfig* FontConfig();

}  // namespace vq::font
