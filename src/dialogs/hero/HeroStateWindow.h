#pragma once
// The hero state window DStateHero: two tab groups (equipment, state, attributes, skills, to battle;
// then inner force, inner skills, meridians, combos) chosen by the page buttons and the tab strip, the
// page picture and names every page draws, and the dispatch to the page painters. Which controls a
// page shows is one pure function of the group and page.
#include <cstdint>

#include "dialogs/DialogWindow.h"

namespace vq {

// The controls a page shows; every other control of the window's groups is hidden.
struct THeroPageView {
    bool FirstTabs = false;   // HeroState1..4 and DHeroAttect
    bool SecondTabs = false;  // HeroState5..8
    bool EquipSlots = false;
    bool MagicIcons = false;
    bool PageArrows = false;
    bool JobButtons = false;
    bool MeridianTabs[4] = {};
    bool Acupoints = false;    // the five acupoint buttons and HeroButtChongmai
    bool ComboButtons = false;  // HeroBatterSkill1..3 and 5..8
};
// group 0: page 0..4; group 1: page2 0..3. arrowsShown: whether the page arrows show now (the
// meridian and combo pages keep them); openAcupoints: the acupoints opened of meridians 0..2.
THeroPageView HeroPageView(uint8_t group, int32_t page, int32_t page2, bool arrowsShown,
                           const uint8_t (&openAcupoints)[3]);
// The tab strip: 0 or 1 for a click d pixels right of the strip's left, -1 for none.
int32_t HeroTabAt(int32_t d);

class THeroStateWindow : public TDialogWindow {
public:
    using TDialogWindow::TDialogWindow;

    void Bind() override;
    void PlaceControls() override;
    void AddPictures(std::vector<ImageRow>& rows) const override;
    void ResetForPlay() override;
    void Close() override;

    // The hero came into view (5001): back to the equipment page of the first group.
    void HeroAppeared();
    // The hero was removed (20021): its windows hidden, the tab strip too, the first page chosen.
    void HeroRemoved();
    // The hero left (5005): the hero icon, this window, the hero bag and the rage bar hidden.
    void HideHeroWindows();

    void HeroState1Click(int32_t tag);
    void HeroState5Click(int32_t tag);
    // x in the window's coordinates.
    void DHeroStateTabClick(int32_t x);
    void DHeroStateTabDirectPaint();
    void DStateHeroMouseMove();
    void HeroPageChanged();
    void HeroTab2PageChanged();
    void HeroNewPaint2();

    uint8_t HeroTabGroup = 0;
    int32_t HeroPage = 0;
    int32_t HeroPage2 = 0;
    uint32_t AcupointNameColor = 0;

private:
    void ApplyView();
    void PaintPage(int32_t L, int32_t T);
};

}  // namespace vq
