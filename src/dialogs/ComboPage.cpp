/*
 * Draws the combo-skill page and edits its order of three skills. The functions keep no state of
 * their own: a Side hands them the known magics, the order, the meridian levels and the menu.
 * OpenMenu places the menu under a slot and stores the slot's number in the menu's Tag,
 * MenuMouseMove picks the row, and MenuClick writes the choice into the order. PaintSlot and
 * PaintRow then show the result from that same order.
 */
#include "dialogs/ComboPage.h"

#include "actors/Actor.h"
#include "core/HUtil32.h"
#include "dialogs/FState.h"
#include "dialogs/FStateCharDraw.h"
#include "engine/DrawEIImages.h"
#include "engine/EngVorn3QIL.h"
#include "platform/text/Gbk.h"
#include "world/MShare.h"
#include "world/MShareCharacter.h"
#include "world/MShareMagic.h"

namespace vq::combopage {
namespace {

using charwin::DrawPicture;

constexpr size_t kMenuRows = 6;
constexpr int32_t kMenuTop = 97;
constexpr uint32_t kMenuHighlight = 0xFF000167;

// The combo skills by row (also the meridian they belong to) and job: name and magic id.
struct ComboSkill {
    const char8_t* name;
    uint16_t magicId;
};
// Ids run on without gaps, so id = 76 + 3 * row + job; ComboSkillBonus divides by 3 to get the row
// back, and reordering the table would break that.
constexpr std::array<std::array<ComboSkill, 3>, 4> kComboSkills{{
    {{{u8"三绝杀", 76}, {u8"双龙破", 77}, {u8"虎啸诀", 78}}},
    {{{u8"追心刺", 79}, {u8"凤舞祭", 80}, {u8"八卦掌", 81}}},
    {{{u8"断岳斩", 82}, {u8"惊雷爆", 83}, {u8"三焰咒", 84}}},
    {{{u8"横扫千军", 85}, {u8"冰天雪地", 86}, {u8"万剑归宗", 87}}},
}};
constexpr uint16_t kFirstComboId = 76, kLastComboId = 87;
// The critical-rate bonus of each position of the order.
constexpr std::array<int32_t, 3> kPositionBonus{10, 15, 25};

const TClientMagic* Known(const std::vector<TClientMagic>& known, uint16_t magicId) {
    for (const TClientMagic& magic : known)
        if (magic.MagicId() == magicId) return &magic;
    return nullptr;
}

}  // namespace

// For code 80 in order {0, 80, 0} the position bonus is 15. The meridian is (80 - 76) / 3 = 1, so
// the stage comes from levels[3], and stage 2 reads row 1 of the table. Codes outside 76 to 87
// return the bonus untouched.
TComboBonus ComboSkillBonus(int32_t code, const Order& order, const meridianpage::Levels& levels) {
    TComboBonus bonus;
    if (code < kFirstComboId || code > kLastComboId) return bonus;
    for (size_t p = 0; p < order.size(); ++p)
        if (order[p] == code) bonus.position = kPositionBonus[p];
    const size_t meridian = size_t(code - kFirstComboId) / 3;
    const uint8_t stage = levels[2 * meridian + 1];
    // Only the five stages of the table have a value: nothing past it is read.
    if (stage >= 1 && stage <= Character.ComboBonusTable.size()) bonus.value = Character.ComboBonusTable[stage - 1][0];
    return bonus;
}

// 0 is a valid answer, the empty choice, so callers must test for a negative result to catch an
// unknown name.
int32_t ComboCodeOfName(const std::string& gbkName) {
    if (gbkName == GbkText(u8"空")) return 0;
    if (gbkName == GbkText(u8"随机")) return TCharacterState::kComboRandom;
    for (const auto& row : kComboSkills)
        for (const ComboSkill& skill : row)
            if (gbkName == GbkText(skill.name)) return skill.magicId;
    return -1;
}

// Clears one position for each known magic with this id. A code that no known magic has is left
// alone, so it may stand in several positions.
void RemoveComboCode(int32_t code, const std::vector<TClientMagic>& known, Order& order) {
    for (const TClientMagic& magic : known) {
        if (magic.MagicId() != code) continue;
        for (uint16_t& position : order) {
            if (position != 0 && position == code) {
                position = 0;
                break;
            }
        }
    }
}

// Icon 102 gives picture 952 and icon 113 gives 930. Callers take -1 as a sign to keep their
// default picture or draw none.
int32_t BatterIconIndex(int32_t icon) {
    static constexpr std::array<int32_t, 12> kPictures{952, 944, 934, 950, 942, 936, 956, 946, 932, 954, 940, 930};
    return icon >= 102 && icon <= 113 ? kPictures[size_t(icon - 102)] : -1;
}

void PaintSlot(const Side& side, engine::TEngDConTrol* sender, TFrmDlg& form) {
    const int32_t t = sender->Tag;
    if (t < 0 || t >= int32_t(side.order.size())) return;
    const bool pressed = static_cast<engine::TEngDButton*>(sender)->Pressed;
    const uint16_t code = side.order[size_t(t)];
    const bool anyKnown = !side.known.empty();
    // The default is the slot's own picture: slot 1 shows 905, or 906 when pressed. It also stays
    // when the ordered magic is not known or its icon has no picture.
    int32_t picture = (pressed ? 904 : 903) + 2 * t;
    if (!anyKnown) {
        picture = 913 + t;
    } else if (code == TCharacterState::kComboRandom) {
        picture = pressed ? 910 : 909;
    } else if (code != 0) {
        if (const TClientMagic* magic = Known(side.known, code)) {
            const int32_t icon = BatterIconIndex(magic->Icon());
            if (icon >= 0) picture = icon;
        }
    }
    const int x = sender->AbsoluteX(sender->Left), y = sender->AbsoluteY(sender->Top);
    DrawPicture(LibSlot::Prguse, picture, x, y);
    const Order& order = side.order;
    // The cue is drawn by the first slot alone, and only while skills are known but none is
    // ordered.
    if (t != 0 || !anyKnown || order[0] != 0 || order[1] != 0 || order[2] != 0) return;
    form.typeTimeimg();
    // The empty-order cue stands still: its phase is 0.
    constexpr int v = 0;
    DrawPicture(LibSlot::Prguse, 918 + v, x + 6, y + sender->Height);
    DrawPicture(LibSlot::Prguse, 903, x + v, y + v);
}

// Value 12 with position bonus 10 reads "12%+10%" after the name; with no position it is just
// "12%".
std::string BonusText(const std::string& gbkName, const TComboBonus& bonus) {
    std::string line = gbkName + ": " + std::to_string(bonus.value);
    if (bonus.position != 0) line += "%+" + std::to_string(bonus.position);
    return line + GbkText(u8"%暴击");
}

void PaintRow(const Side& side, engine::TEngDConTrol* sender) {
    const int32_t row = sender->Tag;
    // The table has columns for jobs 0 to 2 only, so a higher job must be turned away before it is
    // used as an index.
    if (!side.owner || side.owner->Job > 2 || row < 0 || row >= int32_t(kComboSkills.size())) return;
    const ComboSkill& skill = kComboSkills[size_t(row)][side.owner->Job];
    const TClientMagic* magic = Known(side.known, skill.magicId);
    if (!magic) return;
    const int x = sender->AbsoluteX(sender->Left), y = sender->AbsoluteY(sender->Top);
    if (const int32_t icon = BatterIconIndex(magic->Icon()); icon >= 0) DrawPicture(LibSlot::Prguse, icon, x, y);
    DrawPicture(LibSlot::Prguse, 112, x + 40, y + 18);
    DrawPicture(LibSlot::Prguse, 111, x + 62, y + 18);
    charwin::DrawPlainText(x + 40, y, charwin::kWhite,
                           BonusText(GbkText(skill.name), ComboSkillBonus(skill.magicId, side.order, side.levels)));
    charwin::DrawPlainText(x + 55, y + 18, charwin::kWhite, std::to_string(magic->Level()));
    const std::string training =
        magic->Level() >= 3 ? "-" : charwin::PairText(magic->Training(), magic->TrainingMax(magic->Level()));
    charwin::DrawPlainText(x + 88, y + 18, charwin::kWhite, training);
}

void OpenMenu(const Side& side, engine::TEngDConTrol* slot) {
    if (side.known.empty()) return;
    side.menu->Left = slot->Left;
    side.menu->Top = slot->Top + slot->Height;
    side.menu->Tag = slot->Tag;
    side.menu->Visible = true;
}

void PaintMenu(const Side& side, engine::TEngDConTrol* sender) {
    const int x = sender->AbsoluteX(sender->Left), y = sender->AbsoluteY(sender->Top);
    const int h = sender->Height / int(kMenuRows);
    if (sender->ImageLibrary) DrawPicture(sender->ImageLibrary->ImageAt(sender->ImageIndex), x, y);
    // menuRow counts from 1, with 0 for no row; with rows 20 high, row 2 is lit from y + 21.
    if (side.menuRow != 0 && ImageDraw) ImageDraw->DrawRect(x, y + (side.menuRow - 1) * h + 1, 76, 16, kMenuHighlight, true);
    const std::vector<std::string>& lines = side.choices;
    for (size_t i = 0; i < lines.size() && i < kMenuRows; ++i)
        charwin::DrawPlainText(x + (sender->Width - charwin::TextWidth(lines[i])) / 2, y + h * int(i) + 3,
                               charwin::kWhite, lines[i]);
}

// With rows 20 high, y = 118 is past row 1, which ends at 117, and gives row 2. Above the first
// row or below the last, the earlier row stays chosen.
void MenuMouseMove(const Side& side, int y) {
    const int h = side.menu->Height / int(kMenuRows);
    if (y <= kMenuTop) return;
    for (int k = 1; k <= int(kMenuRows); ++k) {
        if (y < kMenuTop + k * h) {
            side.menuRow = uint8_t(k);
            return;
        }
    }
}

// Returns true only when a choice was written to the order. A valid row closes the menu even if
// its text then proves empty or unknown.
bool MenuClick(const Side& side) {
    const int32_t slot = side.menu->Tag;
    const std::vector<std::string>& lines = side.choices;
    // A row left from an earlier, longer menu does nothing.
    if (side.menuRow == 0 || side.menuRow > lines.size()) return false;
    side.menu->Visible = false;
    if (slot < 0 || slot >= int32_t(side.order.size())) return false;
    const std::string line = Trim(lines[side.menuRow - 1]);
    if (line.empty()) return false;
    const int32_t code = ComboCodeOfName(line);
    if (code < 0) return false;
    // Removal comes first, so a known skill moves rather than doubles: choosing 76 for slot 2
    // turns {76, 77, 0} into {0, 77, 76}. After the write, it could wipe the new entry instead.
    RemoveComboCode(code, side.known, side.order);
    side.order[size_t(slot)] = uint16_t(code);
    return true;
}

}  // namespace vq::combopage
