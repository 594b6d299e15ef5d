// The combo-skill page: the job's four combo skills with their critical-rate bonus, level and
// training, the three positions of the combo order, and the pop-up that changes a position and sends
// the whole order (request 26003).
#include <array>

#include "actors/Actor.h"
#include "core/ClMain.h"
#include "core/ClMainMeridian.h"
#include "dialogs/ComboPage.h"
#include "dialogs/FState.h"
#include "dialogs/FStateCharDraw.h"
#include "dialogs/state/StateWindow.h"
#include "platform/text/Gbk.h"
#include "world/DrawScrn.h"
#include "world/MShare.h"
#include "world/MShareCharacter.h"
#include "world/MShareMagic.h"

namespace vq {
namespace {

// Indexed by the tag of a position button, so the entries must keep the order of BatterSkill1 to
// BatterSkill3.
const std::array<const char8_t*, 3> kPositionHints{
    u8"连击第1招，\\可增加暴击率10%\\点击可编辑连击招式",
    u8"连击第2招，\\可增加暴击率15%\\点击可编辑连击招式",
    u8"连击第3招，\\可增加暴击率25%\\点击可编辑连击招式",
};

}  // namespace

// Gathers the player's lists, order, meridian state, actor and menu into the one argument the
// combopage functions take. The handlers call it anew at each event, so they work with the
// PlayerActor of that moment and not the one present at binding.
combopage::Side TStateWindow::PlayerComboSide() {
    TFrmDlg& f = form_;
    return {MagicLists.ComboMagicList, MagicLists.ComboChoices, Character.ComboOrder, Character.MeridianState,
            Actors.PlayerActor,        f.DBatterPopMenu,        ComboMenuRow};
}

void TStateWindow::BindComboPage() {
    TFrmDlg& f = form_;
    int32_t tag = 0;
    for (engine::TEngDButton* b : {f.BatterSkill1, f.BatterSkill2, f.BatterSkill3}) {
        // The tag is the position in the combo order, 0 to 2, and also selects the hint text.
        b->Tag = tag++;
        b->OnClick = [this](engine::TEngDConTrol* sender, int, int) { BatterSkill1Click(sender); };
        b->OnMouseMove = [](engine::TEngDConTrol* sender, engine::ShiftState, int, int) {
            TDrawScreen* screen = charwin::Screen();
            // The range check protects the index into the three hints; without a screen there is
            // nowhere to show one.
            if (!screen || sender->Tag < 0 || sender->Tag > 2) return;
            // The hint opens 120 pixels to the left of the button, level with its top.
            screen->ShowHintBox(sender->AbsoluteX(sender->Left) - 120, sender->AbsoluteY(sender->Top),
                                GbkText(kPositionHints[size_t(sender->Tag)]), charwin::kYellow, false);
        };
        b->OnDirectPaint = [this](engine::TEngDConTrol* sender, int32_t) {
            combopage::PaintSlot(PlayerComboSide(), sender, form_);
        };
    }
    // Counting restarts, so the four skill rows carry tags 0 to 3 of their own, apart from the
    // position tags.
    tag = 0;
    for (engine::TEngDButton* b : {f.BatterSkill5, f.BatterSkill6, f.BatterSkill7, f.BatterSkill8}) {
        b->Tag = tag++;
        b->OnDirectPaint = [this](engine::TEngDConTrol* sender, int32_t) {
            combopage::PaintRow(PlayerComboSide(), sender);
        };
    }
    // The menu starts hidden; a click on a position button goes to combopage::OpenMenu.
    f.DBatterPopMenu->Visible = false;
    f.DBatterPopMenu->OnDirectPaint = [this](engine::TEngDConTrol* sender, int32_t) {
        combopage::PaintMenu(PlayerComboSide(), sender);
    };
    // Only the pointer's height is passed on; its x plays no part in the choice of a menu row.
    f.DBatterPopMenu->OnMouseMove = [this](engine::TEngDConTrol*, engine::ShiftState, int, int y) {
        DBatterPopMenuMouseMove(y);
    };
    f.DBatterPopMenu->OnClick = [this](engine::TEngDConTrol*, int, int) { DBatterPopMenuClick(); };
}

// Paints just the page's fixed pictures and texts. The positions, skill rows and menu paint
// themselves through the handlers set in BindComboPage. Later pictures lie over earlier ones, so
// the order of the calls matters.
void TStateWindow::PaintComboPage(int L, int T) {
    charwin::DrawPicture(LibSlot::Prguse, 900, L + 38, T + 52);
    charwin::DrawPicture(LibSlot::Prguse, 805, L, T + 62);
    charwin::DrawSecondTabLabels(L, T, 3, false);
    charwin::DrawPicture(LibSlot::Prguse, 912, L + 155, T + 58);
    charwin::DrawText(L + 37, T + 310, charwin::kWhite, GbkText(u8"鼠标左键改变连击次序"));
    charwin::DrawText(L + 37, T + 323, charwin::kWhite, GbkText(u8"鼠标右键设置为空"));
}

void TStateWindow::BatterSkill1Click(engine::TEngDConTrol* sender) { combopage::OpenMenu(PlayerComboSide(), sender); }

void TStateWindow::DBatterPopMenuMouseMove(int y) { combopage::MenuMouseMove(PlayerComboSide(), y); }

void TStateWindow::DBatterPopMenuClick() {
    // MenuClick stands to the left of && so that it runs even without frmMain. The order is sent
    // only when it answers true.
    if (combopage::MenuClick(PlayerComboSide()) && frmMain) frmMain->MeridianArea().SendSetBatterOrder();
}

}  // namespace vq
