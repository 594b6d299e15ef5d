/*
 * Connects the hero's combo controls to the shared combopage functions, which do the painting and
 * the menu handling. Each handler passes them a Side built from the hero's own lists, order,
 * actor, menu and hovered row. A click on an order slot opens the menu, mouse movement tracks a
 * row, and a menu click may change the order, which is then sent to the server.
 */
#include "dialogs/hero/HeroComboPage.h"

#include "core/ClMain.h"
#include "core/ClMainMeridian.h"
#include "dialogs/ComboPage.h"
#include "dialogs/FState.h"
#include "dialogs/FStateCharDraw.h"
#include "platform/text/Gbk.h"
#include "world/MShare.h"
#include "world/MShareHero.h"
#include "world/MShareMagic.h"

namespace vq {

// Built anew for each call, so a handler works with the companion actor of that moment. The braces
// fill Side by position, so the sequence here must match its fields.
combopage::Side THeroComboPage::HeroSide() {
    return {HeroMagicLists.ComboMagicList, HeroMagicLists.ComboChoices, Hero.ComboOrder, Hero.MeridianState,
            Actors.CompanionActor, form_.DHeroBatterPopMenu, HeroComboMenuRow};
}

void THeroComboPage::Bind() {
    TFrmDlg& d = form_;
    int32_t tag = 0;
    for (engine::TEngDButton* b : {d.HeroBatterSkill1, d.HeroBatterSkill2, d.HeroBatterSkill3}) {
        // The three order slots are numbered 0 to 2. Slots share one handler, so the number is
        // what tells them apart.
        b->Tag = tag++;
        b->OnClick = [this](engine::TEngDConTrol* sender, int, int) { HeroBatterSkill1Click(sender); };
        b->OnDirectPaint = [this](engine::TEngDConTrol* sender, int32_t) { combopage::PaintSlot(HeroSide(), sender, form_); };
    }
    tag = 0;
    for (engine::TEngDButton* b : {d.HeroBatterSkill5, d.HeroBatterSkill6, d.HeroBatterSkill7, d.HeroBatterSkill8}) {
        // Numbering starts again at 0 for this second row, giving 0 to 3. These buttons only paint
        // and have no click of their own.
        b->Tag = tag++;
        b->OnDirectPaint = [this](engine::TEngDConTrol* sender, int32_t) { combopage::PaintRow(HeroSide(), sender); };
    }
    d.DHeroBatterPopMenu->OnDirectPaint = [this](engine::TEngDConTrol* sender, int32_t) {
        combopage::PaintMenu(HeroSide(), sender);
    };
    d.DHeroBatterPopMenu->OnMouseMove = [this](engine::TEngDConTrol*, engine::ShiftState, int, int y) {
        DHeroBatterPopMenuMouseMove(y);
    };
    d.DHeroBatterPopMenu->OnClick = [this](engine::TEngDConTrol*, int, int) { DHeroBatterPopMenuClick(); };
}

// Below the page picture and names of the window's painter.
void THeroComboPage::Paint(int left, int top) {
    charwin::DrawPicture(LibSlot::Prguse, 900, left + 38, top + 52);
    charwin::DrawPicture(LibSlot::Prguse, 912, left + 155, top + 58);
    charwin::DrawText(left + 37, top + 310, charwin::kWhite, GbkText(u8"鼠标左键改变连击次序"));
    charwin::DrawText(left + 37, top + 323, charwin::kWhite, GbkText(u8"鼠标右键设置为空"));
}

void THeroComboPage::HeroBatterSkill1Click(engine::TEngDConTrol* sender) { combopage::OpenMenu(HeroSide(), sender); }

void THeroComboPage::DHeroBatterPopMenuMouseMove(int y) { combopage::MenuMouseMove(HeroSide(), y); }

void THeroComboPage::DHeroBatterPopMenuClick() {
    // The order goes out only when MenuClick returns true. It runs first, so the menu handles the
    // click even when frmMain is null.
    if (combopage::MenuClick(HeroSide()) && frmMain) frmMain->MeridianArea().SendSetHeroBatterOrder();
}

}  // namespace vq
