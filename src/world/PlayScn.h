#pragma once
// The play screen.
#include "core/IntroScn.h"

namespace vq {

class TPlayScene : public TScene {
public:
    TPlayScene() : TScene(kScenePlay) {}
};

}  // namespace vq
