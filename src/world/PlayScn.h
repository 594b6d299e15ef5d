#pragma once
// The play screen.
#include <cstdint>
#include <string>

#include "core/IntroScn.h"

namespace vq {

class TPlayScene : public TScene {
public:
    TPlayScene() : TScene(kScenePlay) {}

    // Frees every actor and clears the player, focus and effect lists.
    void ClearActors() {}
    // Frees every actor except the player's own and the hero's.
    void ClearOtherActors() {}
    // Hands a server message to the play screen.
    void SendMsg(uint16_t /*ident*/, int32_t /*actorId*/, int32_t /*x*/, int32_t /*y*/, int32_t /*direction*/,
                 int32_t /*feature*/, int32_t /*state*/, const std::string& /*text*/, int32_t /*sound*/) {}
};

}  // namespace vq
