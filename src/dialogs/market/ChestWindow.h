#pragma once
// The chest window DBoxs: a chest from the bag opened with its key, then the prize wheel of eight
// outer prizes and one in the centre. The centre prize can be taken before any spin; a spin (the first
// free, later ones for gold and game gold) runs the wheel until it stops on the prize the server chose.
// Every animation is paced by tick comparisons inside the painters.
#include <cstdint>
#include <functional>
#include <string>

#include "dialogs/DialogWindow.h"

namespace vq {

namespace engine {
class TEngDButton;
class TEngDConTrol;
}

class TChestWindow : public TDialogWindow {
public:
    explicit TChestWindow(TFrmDlg& form);

    void Bind() override;
    void PlaceControls() override;
    void AddPictures(std::vector<ImageRow>& rows) const override;
    void ResetForPlay() override;

    // A chest used from the bag: the closed chest is shown, waiting for its key.
    void OpenClosedChest();
    // Message 20048: the wheel is shown straight away and a key waiting for it is spent. Message 20050:
    // the chest and a waiting key go back into the bag.
    void OpenWheel();
    void GiveChestBack();
    // A bag list (201) or a new item (200) showed the chest in the bag: the window closes, the chest left
    // where the server's message put it.
    void ForgetListedChest();
    bool Shown() const;

    void DBoxsDirectPaint(uint32_t now);
    void DBoxsClick();
    void DBoxsTautologyClick();
    void DBoxsTautologyDirectPaint(uint32_t now);
    void DBoxsTautologyMouseMove();
    void DBoxsBelt5DirectPaint(engine::TEngDConTrol& button, int32_t slot, uint32_t now);
    void DBoxsBelt5MouseMove(engine::TEngDConTrol& button, int32_t slot);
    void DBoxsBelt1DblClick(int32_t slot);
    // Steps the running wheel (called by every prize button's painter).
    void BoxsRunning(uint32_t now);
    // The hint of a prize slot; empty when there is none.
    std::string PrizeHint(int32_t slot) const;

    // Draws of the flash picture: a number 0..17 each (injectable for tests).
    std::function<uint32_t()> RandomDraw;

    // The wheel's running state, read by tests.
    bool BoxOpening = false;
    int32_t BoxFrame = 0;
    bool BoxSpinning = false;
    int32_t BoxSpinLaps = 0;
    bool BoxRespinPaid = false;
    int32_t BoxRespinCount = 0;
    int32_t BoxFlashBase = 600;
    int32_t BoxFlashFrame = 0;
    uint32_t BoxFlashTick = 0;

private:
    void ShowBoxsGird(bool shown);
    void BoxsRandomImg();
    void BoxsFlash(engine::TEngDConTrol& button, uint32_t now);
    void StartSpin();
    bool SpinAffordable() const;
    void HideWheel();

    uint32_t BoxFrameTick = 0;
    uint32_t BoxSpinTick = 0;
    int32_t BoxSpinInterval = 400;
    int32_t BoxRespinGlowFrame = 0;
    uint32_t BoxRespinGlowTick = 0;
};

}  // namespace vq
