/*
 * Looks up creature pictures by index and logs the ones that cannot be had. Both FetchActorPicture
 * forms hand a small lambda to FetchOrLog, which treats a null library, a negative index and a
 * null result in one place and returns null for each. The keys already written are kept in
 * World.MissingPicturesLogged.
 */
#include "actors/ActorPictures.h"

#include <string>

#include "core/DebugLog.h"
#include "engine/EngVorn3QIL.h"
#include "world/MSharePlay.h"

namespace vq {

void LogMissingOnce(std::string key) {
    std::set<std::string>& logged = World.MissingPicturesLogged;
    // Once the set is full, new keys are no longer logged either, which bounds both the set and
    // the log.
    if (logged.size() >= WorldState::kMaxMissingPicturesLogged || logged.count(key) != 0) return;
    WriteDebugLog("creature picture missing: " + key);
    logged.insert(std::move(key));
}

namespace {

template <typename Fetch>
engine::TEngEIImages* FetchOrLog(engine::TEngZvImages* library, int32_t index, std::string_view libraryName,
                                 Fetch fetch) {
    if (!library) {
        LogMissingOnce(std::string(libraryName));
        return nullptr;
    }
    // A negative index never reaches the library.
    engine::TEngEIImages* picture = index >= 0 ? fetch(*library) : nullptr;
    if (!picture) LogMissingOnce(library->FileName + " #" + std::to_string(index));
    return picture;
}

}  // namespace

engine::TEngEIImages* FetchActorPicture(engine::TEngZvImages* library, int32_t index, int32_t& x, int32_t& y,
                                        std::string_view libraryName) {
    return FetchOrLog(library, index, libraryName, [&](engine::TEngZvImages& lib) {
        int ox = 0, oy = 0;
        engine::TEngEIImages* picture = lib.FetchImageXY(index, ox, oy);
        if (picture) {
            x = ox;
            y = oy;
        }
        return picture;
    });
}

engine::TEngEIImages* FetchActorPicture(engine::TEngZvImages* library, int32_t index, std::string_view libraryName) {
    return FetchOrLog(library, index, libraryName, [&](engine::TEngZvImages& lib) { return lib.ImageAt(index); });
}

}  // namespace vq
