#pragma once
// The play screen. Its actors and their messages are not built yet: the operations below do nothing
// today.
#include <cstdint>
#include <string>

#include "core/IntroScn.h"

namespace vq {

class TPlayScene : public TScene {
public:
    TPlayScene() : TScene(kScenePlay) {}

    // Will free every actor and clear the player, focus and effect lists; nothing to free today.
    void ClearActors() {}
    // Will free every actor except the player's own and the hero's; nothing to free today.
    void ClearOtherActors() {}
    // Will hand a server message to its actor; drops it today.
    void SendMsg(uint16_t /*ident*/, int32_t /*actorId*/, int32_t /*x*/, int32_t /*y*/, int32_t /*direction*/,
                 int32_t /*feature*/, int32_t /*state*/, const std::string& /*text*/, int32_t /*sound*/) {}
};

}  // namespace vq
