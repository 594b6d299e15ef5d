#include "world/DrawScrn.h"

#include "core/IntroScn.h"
#include "core/SelChrScn.h"
#include "world/PlayScn.h"

namespace vq {

void TDrawScreen::SwitchScene(int sceneCode) {
    if (current_) current_->LeaveScene();
    switch (sceneCode) {
        case kSceneIntro: current_ = scenes_.intro; break;
        case kSceneLogin: current_ = scenes_.login; break;
        case kSceneSelectChr: current_ = scenes_.selectChr; break;
        case kSceneLoginNotice: current_ = scenes_.loginNotice; break;
        case kScenePlay: current_ = scenes_.play; break;
        default: break;
    }
    if (current_) current_->EnterScene();
}

void TDrawScreen::AddChatLine(const std::string& text, uint32_t foreground, uint32_t background) {
    if (background == 0) {
        SecondChatLines.push_back(text);
    } else {
        ChatLines.push_back({text, foreground, background});
    }
}

void TDrawScreen::DrawCurrentScene() {
    if (current_) current_->DrawScene();
}

}  // namespace vq
