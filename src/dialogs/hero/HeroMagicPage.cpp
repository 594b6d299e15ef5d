/*
 * Draws the hero's magic list and inner skills six rows at a time and turns single magics on or
 * off. The state window calls the two paint methods with its corner. The icon buttons paint and
 * handle clicks on their own, using their Tag as the row. PaintMagics stores the index of the
 * first row drawn, and the click handler adds the Tag to it, so a click acts on the row last
 * painted.
 */
#include "dialogs/hero/HeroMagicPage.h"

#include <algorithm>
#include <vector>

#include "core/ClMain.h"
#include "core/ClMainHero.h"
#include "dialogs/FState.h"
#include "dialogs/FStateCharDraw.h"
#include "dialogs/MagicRows.h"
#include "engine/EngVorn3QIL.h"
#include "platform/text/Gbk.h"
#include "world/MShare.h"
#include "world/MShareHero.h"
#include "world/MShareMagic.h"

namespace vq {
namespace {

using charwin::DrawPicture;
using charwin::kSilver;

constexpr int kRows = 6;
constexpr uint32_t kGrey = 0xFF808080;
constexpr size_t kNameCut = 16, kHintTitleCut = 14;
// The rows stand 37 pixels apart, the liquor skill's too.
constexpr magicrows::Layout kMagicRows{
    {86, 75, 37},  {112, 75, 37}, {86, 60, 37}, {102, 75, 37}, {132, 75, 37},
    {148, 60, 37}, {86, 79, 37},  {86, 79, 37}, {162, 60, 37},
};

// The magics the hero cannot be told to leave unused.
bool AlwaysOn(uint16_t magicId) { return magicId == 3 || magicId == 4 || (magicId >= 60 && magicId <= 65) || magicId == 67; }

// Gives null for an index outside the list, which is how callers notice an empty row. The pointer
// leads into the vector itself, so it must not be kept across a change to the list.
TClientMagic* Entry(std::vector<TClientMagic>& list, int64_t index) {
    return index >= 0 && index < int64_t(list.size()) ? &list[size_t(index)] : nullptr;
}

}  // namespace

std::string HeroMagicRowName(const TClientMagic& magic) {
    // The mark takes 4 bytes in GBK, so a name of up to 12 bytes keeps it whole within the 16; a
    // longer name loses part or all of it.
    const std::string name = magic.HotKey() == 0 ? magic.Name() : magic.Name() + GbkText(u8"[关]");
    return text::GbkSafeCut(name, kNameCut);
}

std::string HeroMagicHintTitle(const TClientMagic& magic) {
    return text::GbkSafeCut(magic.Name() + GbkText(u8"："), kHintTitleCut);
}

void THeroMagicPage::Bind() {
    TFrmDlg& d = form_;
    int32_t tag = 0;
    for (engine::TEngDButton* b :
         {d.DStMagHero1, d.DStMagHero2, d.DStMagHero3, d.DStMagHero4, d.DStMagHero5, d.DStMagHero6}) {
        b->Tag = tag++;
        b->OnDirectPaint = [this](engine::TEngDConTrol* sender, int32_t) { DStMagHero1DirectPaint(sender); };
        b->OnClick = [this](engine::TEngDConTrol* sender, int, int) { DStMagHero1Click(sender); };
    }
    d.DSHPageUp->Tag = 3;
    d.DSHPageDown->Tag = 4;
    for (engine::TEngDButton* b : {d.DSHPageUp, d.DSHPageDown})
        b->OnClick = [this](engine::TEngDConTrol* sender, int, int) { DSHPageUpClick(sender); };
}

void THeroMagicPage::FirstMagicPage() { HeroMagicPage = 0; }
void THeroMagicPage::FirstSkillPage() { HeroSkillPage = 0; }

void THeroMagicPage::PaintMagics(int left, int top) {
    DrawPicture(LibSlot::GamePlan, 71, left + 38, top + 52);
    // Page 2 starts at entry 12. DStMagHero1Click reads this value, so it has to be set before the
    // rows are drawn.
    HeroMagicTop = HeroMagicPage * kRows;
    for (int r = 0; r < kRows; ++r) {
        TClientMagic* magic = Entry(HeroMagicLists.MagicList, int64_t(HeroMagicTop) + r);
        if (!magic) break;
        magicrows::PaintRow(*magic, left, top, r, kMagicRows, HeroMagicRowName(*magic), magic->HotKey() == 0 ? kSilver : kGrey,
                            {Hero.Magic68Bar, Hero.Magic68BarMax});
    }
}

void THeroMagicPage::PaintInnerSkills(int left, int top) {
    // Without the page picture no row is drawn and HeroSkillTop keeps its earlier value.
    if (!charwin::Picture(LibSlot::Prguse2, 751)) return;
    charwin::DrawWithoutEdge(LibSlot::Prguse2, 751, left + 38, top + 52);
    HeroSkillTop = HeroSkillPage * kRows;
    for (int r = 0; r < kRows; ++r) {
        TClientMagic* magic = Entry(HeroMagicLists.InnerMagicList, int64_t(HeroSkillTop) + r);
        if (!magic) break;
        magicrows::PaintSkillRow(*magic, left + 38, top + 52, r);
    }
}

void THeroMagicPage::DStMagHero1DirectPaint(engine::TEngDConTrol* sender) {
    const TClientMagic* magic =
        Entry(HeroMagicLists.MagicList, std::max<int64_t>(0, int64_t(HeroMagicPage) * kRows + sender->Tag));
    if (!magic) return;
    auto* button = static_cast<engine::TEngDButton*>(sender);
    const charwin::MagicIconPick icon = charwin::MagicIcon(*magic);
    const int x = sender->AbsoluteX(sender->Left), y = sender->AbsoluteY(sender->Top);
    DrawPicture(icon.library, icon.index + (button->Pressed ? 1 : 0), x, y);
    if (button->Hovered) charwin::ShowMagicHint(*magic, x, y, HeroMagicHintTitle(*magic));
}

void THeroMagicPage::DStMagHero1Click(engine::TEngDConTrol* sender) {
    TClientMagic* magic = Entry(HeroMagicLists.MagicList, int64_t(sender->Tag) + HeroMagicTop);
    if (!magic || AlwaysOn(magic->MagicId())) return;
    // Zero means the hero uses the magic, so any other key goes back to 0 and 0 becomes 1. The
    // local entry changes at once, before any answer, and the next paint shows it.
    const uint8_t key = magic->HotKey() == 0 ? 1 : 0;
    magic->SetHotKey(key);
    if (frmMain) frmMain->HeroArea().SendHeroMagicKeyChange(magic->MagicId(), key);
}

void THeroMagicPage::DSHPageUpClick(engine::TEngDConTrol* sender) {
    const int64_t count = int64_t(HeroMagicLists.MagicList.size());
    if (sender == form_.DSHPageUp && HeroMagicPage > 0) --HeroMagicPage;
    // The count is rounded up to whole pages: 13 magics give 18 / 6 - 1 = 2 as the last page. An
    // empty list gives -1, so the page stays at 0.
    if (sender == form_.DSHPageDown && HeroMagicPage < (count + 5) / kRows - 1) ++HeroMagicPage;
}

}  // namespace vq
