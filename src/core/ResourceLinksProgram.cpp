// The resource links as the running program uses them.
#include "core/ClMain.h"
#include "core/ResourceLinks.h"
#include "actors/Actor.h"
#include "engine/EngVorn3QIL.h"
#include "world/MShare.h"

namespace vq {

ResourceLinkHooks ProgramResourceLinkHooks() {
    ResourceLinkHooks hooks;
    hooks.session = [] { return frmMain ? frmMain->Session.load() : 0; };
    hooks.storeImage = [](int32_t libraryId, int32_t index, std::span<const uint8_t> record) {
        engine::TEngZvImages* library = engine::LibraryById(libraryId);
        return library && library->StoreDownloadedImage(index, record);
    };
    // A map archive has arrived: the window around the player is read again.
    hooks.reloadMap = [] {
        if (TActor* player = Actors.PlayerActor; Map && player) Map->UpdateMapPos(player->CellX, player->CellY, true);
    };
    return hooks;
}

}  // namespace vq
