#pragma once
// Fetching a creature's pictures: a missing library or picture is no error (the layer is simply not
// drawn), and each one is written to the debug log once.
#include <cstdint>
#include <string>
#include <string_view>

namespace vq::engine {
class TEngEIImages;
class TEngZvImages;
}  // namespace vq::engine

namespace vq {

// Picture `index` of the library with its drawing offsets in x and y (left as they were when there is
// no picture). `libraryName` names a nil library in the log.
engine::TEngEIImages* FetchActorPicture(engine::TEngZvImages* library, int32_t index, int32_t& x, int32_t& y,
                                        std::string_view libraryName);
// The same without offsets.
engine::TEngEIImages* FetchActorPicture(engine::TEngZvImages* library, int32_t index, std::string_view libraryName);
// Writes "creature picture missing: " and the key to the debug log, once per key.
void LogMissingOnce(std::string key);

}  // namespace vq
