#pragma once
// The bottom bar DBottom, the head-up display of play: its paint (background, globes, figures, status
// marks, chat rows, the hover item's hint), its attack-mode area, the press on its chat area, the
// clicks and faces of its buttons and indicators (with the hero's anger gauge in DHeroSpleen) and the
// hints of its buttons and figures.
#include <cstdint>
#include <string>

#include "dialogs/DialogWindow.h"
#include "dialogs/TickGuard.h"
#include "engine/EngVorn3WinCtl.h"

namespace vq {

class TActor;
class TDrawScreen;

class TBottomBarWindow : public TDialogWindow {
public:
    using TDialogWindow::TDialogWindow;

    void Bind() override;
    void PlaceControls() override;
    void AddPictures(std::vector<ImageRow>& rows) const override;
    // Leaving play: the hero's anger gauge and the drunkenness and combo-ready indicators go.
    void ResetForPlay() override;

    // Shown while the play scene is open; hiding it hides the belt too.
    void Show(bool visible);

    // The paint with the chat board and hint box of a screen layer (nullptr: without them).
    void PaintBottomBar(TDrawScreen* screen);
    // The experience and weight figures as the bar last computed them.
    const std::string& ExpText() const { return expText_; }
    const std::string& WeightText() const { return weightText_; }
    // A press on the bar (screen coordinates): a carried bag item dropped on the chat area goes back to
    // the bag; a press on a chat row starts a whisper to its sender (with Ctrl, the whole line).
    void DBottomMouseDown(engine::ShiftState shift, int x, int y);

    // The bar's buttons.
    void DMyStateClick();
    void DMyBagClick();
    void DMyMagicClick();
    // DOption and DHelp: open the own stall.
    void DOptionClick();
    void DBotGroupClick();
    void DBotTradeClick();
    void DBotGuildClick();
    void DBotMemoClick();
    void DInternetClick();
    void DbtMessageClick();
    void CharacterSrankingClick();
    void CallHeroClick();
    void DCallFHeroClick();
    void HeroStateClick();
    void HeroPackageClick();
    void DBotLogoutClick();
    void DBotExitClick();
    void DChgGamePwdCloseClick();
    // Last accepted presses of the shop and mount buttons.
    TickStamp ShopPressTick;
    TickStamp MountPressTick;

    // The hints of the bar's buttons, figures and gauges and of the acupoint buttons, on a screen layer.
    void ShowBarHint(engine::TEngDConTrol* sender, int x, int y, TDrawScreen& screen);
    // The hint of acupoint button `tag` (0..4) of a meridian (0..3) with `opened` points open, the
    // inner-force level the point needs and the owner's level; an empty text outside those ranges.
    struct AcupointHint {
        std::string text;
        uint32_t color = 0;
    };
    static AcupointHint AcupointHintFor(int meridian, int tag, int opened, int needLevel, int level);

private:
    void BindBarButtons();
    void BindBarHints();
    void BindBarIcons();

    // The bar's paint, its attack-mode area and which of its pixels take input.
    void DBottomDirectPaint();
    void DBottomClick(int x, int y);
    void DBottomInRealArea(int x, int y, bool& isRealArea) const;
    // Steps of the bar's paint; the background answers the top of the bar's pictures.
    int PaintBarBackground();
    void PaintPlayerFigures(TActor& player, int barTop);
    void PaintStatusMarks();
    void PaintChatRows(TDrawScreen& screen);
    void PaintHoverItemHint(TDrawScreen& screen);

    void DBotMouseMove(engine::TEngDConTrol* sender, int x, int y);
    void ShowBarFigureHint(int x, int y, TDrawScreen& screen);
    // The label of a bar button ("" for a control without one).
    std::string BarButtonLabel(const engine::TEngDConTrol* sender) const;

    // Painters of the button faces and indicators.
    void DMyBagDirectPaint(engine::TEngDButton* button);
    // The small buttons that show their next picture while pressed.
    void DHelpDirectPaint(engine::TEngDButton* button);
    void DInternetDirectPaint(engine::TEngDButton* button);
    void DDrunkScaleDirectPaint(engine::TEngDButton* button);
    void DButton3DirectPaint(engine::TEngDButton* button);
    void buttUseBatterDirectPaint(engine::TEngDButton* button);
    void DGloryDirectPaint(engine::TEngDButton* button);

    std::string expText_;
    std::string weightText_;
};

}  // namespace vq
