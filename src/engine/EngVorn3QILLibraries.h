#pragma once
// The open libraries by data file, for LibraryById and LibraryBySmallId. Libraries enter when they
// have been opened and leave when they close; any thread.
#include <string_view>

namespace vq::engine {

class TEngZvImages;

void RegisterLibrary(TEngZvImages* library, std::string_view fileName);
void UnregisterLibrary(TEngZvImages* library);

}  // namespace vq::engine
