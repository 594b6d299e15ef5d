// Small routines every dialog window shares: the animation counters of the painters, hiding the native
// edits under a modal dialog, a few open and toggle routines, the inner-force pictures of both state
// windows, the equipment slots' item hint, the small-button painter and the name tables.
#include <algorithm>
#include <initializer_list>
#include <string_view>
#include <utility>

#include "core/EdChat.h"
#include "core/IdPassWin1.h"
#include "dialogs/FState.h"
#include "dialogs/FStateCharDraw.h"
#include "dialogs/bag/ItemBagWindow.h"
#include "dialogs/bag/ItemDescription.h"
#include "dialogs/PlainFace.h"
#include "dialogs/TextColours.h"
#include "dialogs/WindowPlace.h"
#include "engine/DrawEIImages.h"
#include "engine/EngVorn3QIL.h"
#include "engine/GfxFont.h"
#include "platform/sys/Clock.h"
#include "platform/text/Gbk.h"
#include "world/DrawScrn.h"
#include "world/MShare.h"
#include "world/MShareBar.h"
#include "world/MShareItems.h"
#include "world/MSharePlay.h"
#include "world/MShareTables.h"

namespace vq {

// Filled by GbkText while the program starts, so static initialisers in other source files must
// not read it; the same holds for EmoteNames.
const std::array<std::string, 9> AbilityNames{
    GbkText(u8"攻击点"), GbkText(u8"魔法点"), GbkText(u8"道法点"), GbkText(u8"防御点"), GbkText(u8"魔防点"),
    GbkText(u8"生命值"), GbkText(u8"能量值"), GbkText(u8"准确点"), GbkText(u8"敏捷点"),
};

// The index is the emote's number, counted along grid rows of eight and not along the rows of five
// written here: entry 8 belongs to the first cell of the second grid row.
const std::array<std::string, 40> EmoteNames{
    GbkText(u8"可爱"), GbkText(u8"偷笑"), GbkText(u8"色"),   GbkText(u8"得意"), GbkText(u8"微笑"),
    GbkText(u8"大哭"), GbkText(u8"睡"),   GbkText(u8"呲牙"), GbkText(u8"难过"), GbkText(u8"害羞"),
    GbkText(u8"惊讶"), GbkText(u8"流泪"), GbkText(u8"酷"),   GbkText(u8"再见"), GbkText(u8"非典"),
    GbkText(u8"折磨"), GbkText(u8"头晕"), GbkText(u8"住嘴"), GbkText(u8"疑问"), GbkText(u8"撇嘴"),
    GbkText(u8"咒骂"), GbkText(u8"奋斗"), GbkText(u8"发呆"), GbkText(u8"大兵"), GbkText(u8"憨笑"),
    GbkText(u8"流汗"), GbkText(u8"白眼"), GbkText(u8"困"),   GbkText(u8"傲慢"), GbkText(u8"发怒"),
    GbkText(u8"惊恐"), GbkText(u8"骷髅"), GbkText(u8"电话"), GbkText(u8"玫瑰"), GbkText(u8"吻"),
    GbkText(u8"心"),   GbkText(u8"胜利"), GbkText(u8"强"),   GbkText(u8"弱"),   GbkText(u8"便便"),
};

namespace {

constexpr uint32_t kItemFrameMs = 200;
constexpr uint32_t kBlinkSlowMs = 500;
constexpr uint32_t kBlinkFastMs = 200;

// Whether `period` has passed since `tick`; if so the tick becomes now.
bool Due(uint32_t& tick, uint32_t period) {
    // The unsigned difference stays right when the 32-bit clock wraps: from 0xFFFFFF00 to 0x100 it
    // is 512. Taking `now` as the new tick means that a long pause yields one step, not a burst of
    // missed ones.
    const uint32_t now = sys::TickMs();
    if (now - tick <= period) return false;
    tick = now;
    return true;
}

}  // namespace

// Painters may call this as often as they like; the frame moves one step at most per 200 ms and
// runs from 0 to 5.
void TFrmDlg::ItemLightTimeImg() {
    if (!Due(ItemAnim.ItemGlowTick, kItemFrameMs)) return;
    if (++ItemAnim.ItemGlowFrame > 5) ItemAnim.ItemGlowFrame = 0;
}

void TFrmDlg::ItemFlashTime() {
    if (!Due(ItemAnim.ItemFlashTick, kItemFrameMs)) return;
    // Both counters advance on the same tick: the short one runs 0 to 7, the long one goes on to
    // 9999999 before starting over.
    if (++ItemAnim.ItemFlash8 > 7) ItemAnim.ItemFlash8 = 0;
    if (++ItemAnim.ItemFlashLong > 9999999) ItemAnim.ItemFlashLong = 0;
}

void TFrmDlg::typeTimeimg() {
    // Each value flips between 0 and 1 on its own tick, so the slow and the fast blink do not
    // disturb each other.
    if (Due(Blink500Tick, kBlinkSlowMs)) Blink500 = 1 - Blink500;
    if (Due(Blink200Tick, kBlinkFastMs)) Blink200 = 1 - Blink200;
}

// The main form's one-line edits are the chat line and the login fields.
void TFrmDlg::HideVisibleEdits() {
    // The list is started afresh, so call RestoreHiddenEdits before hiding again: a second call in
    // a row finds the edits already hidden, records none, and nothing would be left to restore.
    HiddenEdits.clear();
    for (forms::Form* edit : std::initializer_list<forms::Form*>{Form4, Form7}) {
        if (!edit || !edit->Visible()) continue;
        HiddenEdits.push_back(edit);
        edit->Hide();
    }
}

void TFrmDlg::RestoreHiddenEdits() {
    // The list is kept after the loop, so a further call shows the same forms again.
    for (forms::Form* edit : HiddenEdits) {
        // Only forms that still exist: the list may outlive one at the program's end.
        if (edit == Form4 || edit == Form7) edit->Show();
    }
}

// Picture and tab strip change together, since the strip needs the room this picture has for it.
void TFrmDlg::ShowInnerForcePages(bool hero) {
    // In Data\Prguse2: the state windows' pictures with room for the tab strip.
    constexpr int kStateWinInnerPicture = 740, kStateHeroInnerPicture = 748;
    (hero ? DStateHero : DStateWin)->UseLibraryImage(imageLibraries_.P2, hero ? kStateHeroInnerPicture : kStateWinInnerPicture);
    (hero ? DHeroStateTab : DStateTab)->Visible = true;
}

void TFrmDlg::ShowComboReady() { buttUseBatter->Visible = Bar.ComboReady; }

void TFrmDlg::ShowSlotItemHint(const TClientItem& item) {
    TDrawScreen* screen = charwin::Screen();
    if (!screen) return;
    // BuildItemDescription is not handed the item, so it is placed in Slots.HoverItem for the call
    // and cleared at the end. A hover item set earlier is lost.
    Slots.HoverItem = item;
    std::array<std::string, 4> lines;
    bool usable = false;
    BuildItemDescription(1, lines, usable);
    // An empty first line means there is nothing to describe, and no box is shown.
    if (!lines[0].empty())
        screen->ShowItemHintBox(Input.MouseX + 10, Input.MouseY + 10, JoinItemHint(lines), 0xFFFFFFFF, false, usable,
                                {}, {});
    Slots.HoverItem = TClientItem{};
}

void TFrmDlg::ToggleWindow(engine::TEngDWindow* window) {
    window->SetVisible(!window->Visible);
    KeepOnScreen({window});
}

void TFrmDlg::ToggleItemBag() {
    ToggleWindow(DItemBag);
    // Tidied only on opening; closing leaves the bag as it is.
    if (DItemBag->Visible) TidyBag();
}

// The order must match kTabLabels in DCloseHeroStateDirectPaint, which uses a tab's index here to
// find its label.
std::array<engine::TEngDButton*, 6> TFrmDlg::ShopCategoryTabs() const {
    return {DShopDecorate, DShopSupplies, DshopStrengthen, DShopFriend, DShopCapacity, DShopHair};
}

// Replaces whatever paint handler the buttons had before.
void TFrmDlg::UsePressedFace(std::initializer_list<engine::TEngDButton*> buttons) {
    for (engine::TEngDButton* button : buttons)
        button->OnDirectPaint = [this](engine::TEngDConTrol* sender, int32_t) { DCloseHeroStateDirectPaint(sender); };
}

void TFrmDlg::UsePressedFace(std::initializer_list<CaptionedButton> buttons) {
    for (const auto& [button, caption] : buttons) {
        button->Caption = GbkText(caption);
        // Calls the overload for bare buttons, which sets the painter.
        UsePressedFace({button});
    }
}

// One painter for plain small buttons and the shop's category tabs; only a tab gets a label and a
// lasting down state.
void TFrmDlg::DCloseHeroStateDirectPaint(engine::TEngDConTrol* sender) {
    static const std::array<std::u16string, 6> kTabLabels{
        engine::WideFromGbk(GbkText(u8"特殊")), engine::WideFromGbk(GbkText(u8"武器")),
        engine::WideFromGbk(GbkText(u8"衣服")), engine::WideFromGbk(GbkText(u8"首饰")),
        engine::WideFromGbk(GbkText(u8"烟花")), engine::WideFromGbk(GbkText(u8"头发")),
    };
    // A sender that is not a button gives null and is not painted.
    auto* button = dynamic_cast<engine::TEngDButton*>(sender);
    if (!button || !ImageDraw) return;
    const bool plain = !button->HasPicture();
    if (plain) PaintPlainFace(*button);
    const std::array<engine::TEngDButton*, 6> tabs = ShopCategoryTabs();
    const auto tab = std::find(tabs.begin(), tabs.end(), button);
    const bool isTab = tab != tabs.end();
    // A tab stays down while its category is the shop's current one.
    const bool down = button->Pressed || (isTab && button->Tag == Merchant.ShopCategory + 1);
    const int left = button->AbsoluteX(button->Left), top = button->AbsoluteY(button->Top);
    // The button's picture is its down face and is drawn only in that state; a button without a
    // picture already got its face from PaintPlainFace.
    if (down && !plain) ImageDraw->DrawImage(button->ImageLibrary->ImageAt(button->ImageIndex), left, top, 2, 255);
    if (!isTab) return;
    const std::u16string& label = kTabLabels[size_t(tab - tabs.begin())];
    // Without the font the width counts as 0, and the label would start at the centre.
    const int width = ImageDraw->Font(0) ? ImageDraw->Font(0)->MeasureText(label).width : 0;
    // A tab that is down shifts its label one pixel right and down: a label 30 wide starts at left
    // + 8, or left + 9 when down.
    const int centreX = left + (down ? 24 : 23), labelTop = top + (down ? 3 : 2);
    ImageDraw->DrawFontText(label, centreX - width / 2, labelTop, false, 0, false, argb::kWhite, false, 0);
}

}  // namespace vq
