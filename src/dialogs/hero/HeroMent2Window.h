#pragma once
// The assessment result window DHeroMent2: the main and the deputy hero (6019), five pages of
// explanation and the confirmation (26009).
#include <cstdint>
#include <string>

#include "dialogs/DialogWindow.h"
#include "world/MShareHero.h"

namespace vq {

class THeroMent2Window : public TDialogWindow {
public:
    using TDialogWindow::TDialogWindow;

    void Bind() override;
    void PlaceControls() override;
    void AddPictures(std::vector<ImageRow>& rows) const override;
    void ResetForPlay() override;
    void Close() override;
    void Open();

    // The main hero: the first entry when its main mark is set, else the second; the deputy the other.
    static THeroListEntry MainHero();
    static THeroListEntry DeputyHero();
    // "你确定 M 为主将英雄 D 为副将英雄\一旦同意，不可更改，不可删除", each step capped.
    static std::string ConfirmText();

    void DHeroMent2DirectPaint();
    void DMentHeroClick();
    void DCancelMentHeroClick();
    void DMentSay1Click(int32_t page);

    // The explanation page shown (4: the announcement).
    uint8_t MentInfoPage = 4;
};

}  // namespace vq
