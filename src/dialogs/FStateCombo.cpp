// The combo-skill page: the job's four combo skills with their critical-rate bonus, level and
// training, the three positions of the combo order, and the pop-up that changes a position and sends
// the whole order (request 26003).
#include <array>

#include "actors/Actor.h"
#include "core/ClMain.h"
#include "dialogs/FState.h"
#include "dialogs/FStateCharDraw.h"
#include "engine/DrawEIImages.h"
#include "platform/text/Gbk.h"
#include "world/DrawScrn.h"
#include "world/MShare.h"
#include "world/MShareCharacter.h"
#include "world/MShareMagic.h"

namespace vq {
namespace {

using charwin::DrawPicture;

// The pop-up's height is divided by this for both painting and the mouse; choices past the sixth
// are not drawn.
constexpr size_t kMenuRows = 6;
constexpr int32_t kMenuTop = 97;
constexpr uint32_t kMenuHighlight = 0xFF000167;

// The combo skills by row (also the meridian they belong to) and job: name and magic id.
struct ComboSkill {
    // UTF-8; it goes through GbkText before it is drawn or compared with a menu line.
    const char8_t* name;
    uint16_t magicId;
};
// The ids run on without gaps, id = 76 + row * 3 + job. ComboSkillBonus gets the row back by
// division, so a reordered table would break its meridian lookup: 82 is row 2, job 0.
constexpr std::array<std::array<ComboSkill, 3>, 4> kComboSkills{{
    {{{u8"三绝杀", 76}, {u8"双龙破", 77}, {u8"虎啸诀", 78}}},
    {{{u8"追心刺", 79}, {u8"凤舞祭", 80}, {u8"八卦掌", 81}}},
    {{{u8"断岳斩", 82}, {u8"惊雷爆", 83}, {u8"三焰咒", 84}}},
    {{{u8"横扫千军", 85}, {u8"冰天雪地", 86}, {u8"万剑归宗", 87}}},
}};
constexpr uint16_t kFirstComboId = 76, kLastComboId = 87;
// The critical-rate bonus of each position of the order.
constexpr std::array<int32_t, 3> kPositionBonus{10, 15, 25};

// Null when the skill is not in ComboMagicList. The pointer leads into that list, so use it at
// once and do not keep it across a change of the list.
const TClientMagic* ComboSkillRecord(uint16_t magicId) {
    for (const TClientMagic& magic : MagicLists.ComboMagicList)
        if (magic.MagicId() == magicId) return &magic;
    return nullptr;
}

// The percentages are written out here and repeat kPositionBonus; change both together.
const std::array<const char8_t*, 3> kPositionHints{
    u8"连击第1招，\\可增加暴击率10%\\点击可编辑连击招式",
    u8"连击第2招，\\可增加暴击率15%\\点击可编辑连击招式",
    u8"连击第3招，\\可增加暴击率25%\\点击可编辑连击招式",
};

}  // namespace

// Two independent parts: `position` comes from where the skill stands in the order, `value` from
// the stage of its meridian. For id 80 in the second position with its meridian at stage 2,
// `position` is 15, the meridian is (80 - 76) / 3 = 1, and `value` is the first entry of the
// table's second row.
TComboBonus ComboSkillBonus(int32_t magicId) {
    TComboBonus bonus;
    // Code 0 means an empty position; without this return it would match the empty places of the
    // order and collect their bonus.
    if (magicId < 1) return bonus;
    const auto& order = Character.ComboOrder;
    for (size_t p = 0; p < order.size(); ++p)
        if (order[p] == magicId) bonus.position = kPositionBonus[p];
    // Ids outside the table have no meridian; the test also keeps the subtraction below from going
    // negative.
    if (magicId < kFirstComboId || magicId > kLastComboId) return bonus;
    const size_t meridian = size_t(magicId - kFirstComboId) / 3;
    const uint8_t stage = Character.MeridianStage(meridian);
    // Stages beyond the table's five have no value of their own.
    if (stage > 0 && stage <= Character.ComboBonusTable.size()) bonus.value = Character.ComboBonusTable[stage - 1][0];
    return bonus;
}

// Gives 0 for the empty choice, kComboRandom for the random one, a magic id for a skill and -1 for
// an unknown name. The comparison is exact, so the caller must trim blanks first.
int32_t ComboCodeOfName(const std::string& gbkName) {
    if (gbkName == GbkText(u8"空")) return 0;
    if (gbkName == GbkText(u8"随机")) return TCharacterState::kComboRandom;
    for (const auto& row : kComboSkills)
        for (const ComboSkill& skill : row)
            if (gbkName == GbkText(skill.name)) return skill.magicId;
    return -1;
}

// Empties the place a skill holds, so that it does not stand twice when it is set anew. Only codes
// found in ComboMagicList are looked for; the empty choice passes through without effect, since
// places holding 0 are skipped.
void RemoveFromComboOrder(int32_t code) {
    auto& order = Character.ComboOrder;
    for (const TClientMagic& magic : MagicLists.ComboMagicList) {
        if (magic.MagicId() != code) continue;
        for (uint16_t& position : order) {
            if (position != 0 && position == code) {
                position = 0;
                break;
            }
        }
    }
}

int32_t TFrmDlg::BatterIconIndex(int32_t icon) {
    static constexpr std::array<int32_t, 12> kPictures{952, 944, 934, 950, 942, 936, 956, 946, 932, 954, 940, 930};
    // Icons 102 to 113 map to the table's twelve pictures, 102 to 952 and 113 to 930; others give
    // -1, which BatterSkill1DirectPaint takes as a sign to keep its default picture.
    return icon >= 102 && icon <= 113 ? kPictures[size_t(icon - 102)] : -1;
}

// One handler serves several buttons and tells them apart by Tag, which therefore must be set here
// before a paint or click arrives.
void TFrmDlg::BindComboPage() {
    int32_t tag = 0;
    for (engine::TEngDButton* b : {BatterSkill1, BatterSkill2, BatterSkill3}) {
        b->Tag = tag++;
        b->OnClick = [this](engine::TEngDConTrol* sender, int, int) { BatterSkill1Click(sender); };
        b->OnMouseMove = [](engine::TEngDConTrol* sender, engine::ShiftState, int, int) {
            TDrawScreen* screen = charwin::Screen();
            // The Tag indexes kPositionHints, so it is checked before use.
            if (!screen || sender->Tag < 0 || sender->Tag > 2) return;
            screen->ShowHintBox(sender->AbsoluteX(sender->Left) - 120, sender->AbsoluteY(sender->Top),
                                GbkText(kPositionHints[size_t(sender->Tag)]), charwin::kYellow, false);
        };
    }
    for (engine::TEngDButton* b : {BatterSkill1, BatterSkill2, BatterSkill3})
        b->OnDirectPaint = [this](engine::TEngDConTrol* sender, int32_t) { BatterSkill1DirectPaint(sender); };
    // Counting starts again: for these four buttons the Tag is the row in kComboSkills, not a
    // position of the order.
    tag = 0;
    for (engine::TEngDButton* b : {BatterSkill5, BatterSkill6, BatterSkill7, BatterSkill8}) {
        b->Tag = tag++;
        b->OnDirectPaint = [this](engine::TEngDConTrol* sender, int32_t) { BatterSkill5DirectPaint(sender); };
    }
    // Hidden until BatterSkill1Click places and shows it.
    DBatterPopMenu->Visible = false;
    DBatterPopMenu->OnDirectPaint = [this](engine::TEngDConTrol* sender, int32_t) { DBatterPopMenuDirectPaint(sender); };
    DBatterPopMenu->OnMouseMove = [this](engine::TEngDConTrol*, engine::ShiftState, int, int y) {
        DBatterPopMenuMouseMove(y);
    };
    DBatterPopMenu->OnClick = [this](engine::TEngDConTrol*, int, int) { DBatterPopMenuClick(); };
}

void TFrmDlg::PaintComboPage(int L, int T) {
    DrawPicture(LibSlot::Prguse, 900, L + 38, T + 52);
    DrawPicture(LibSlot::Prguse, 805, L, T + 62);
    charwin::DrawSecondTabLabels(L, T, 3, false);
    DrawPicture(LibSlot::Prguse, 912, L + 155, T + 58);
    charwin::DrawText(L + 37, T + 310, charwin::kWhite, GbkText(u8"鼠标左键改变连击次序"));
    charwin::DrawText(L + 37, T + 323, charwin::kWhite, GbkText(u8"鼠标右键设置为空"));
}

// Chooses the picture by what the position holds: a locked one when no combo skill is known, the
// random one, the skill's icon, or the numbered default when the place is empty or its skill or
// icon is not found.
void TFrmDlg::BatterSkill1DirectPaint(engine::TEngDConTrol* sender) {
    const int32_t t = sender->Tag;
    if (t < 0 || t >= int32_t(TCharacterState::kComboPositions)) return;
    const bool pressed = static_cast<engine::TEngDButton*>(sender)->Pressed;
    const uint16_t code = Character.ComboOrder[size_t(t)];
    const bool known = !MagicLists.ComboMagicList.empty();
    // Each position has a pair of pictures, the pressed one next to the plain one: position 1 uses
    // 905, or 906 while pressed.
    int32_t picture = (pressed ? 904 : 903) + 2 * t;
    if (!known) {
        picture = 913 + t;
    } else if (code == TCharacterState::kComboRandom) {
        picture = pressed ? 910 : 909;
    } else if (code != 0) {
        if (const TClientMagic* magic = ComboSkillRecord(code)) {
            const int32_t icon = BatterIconIndex(magic->Icon());
            if (icon >= 0) picture = icon;
        }
    }
    const int x = sender->AbsoluteX(sender->Left), y = sender->AbsoluteY(sender->Top);
    DrawPicture(LibSlot::Prguse, picture, x, y);
    const auto& order = Character.ComboOrder;
    // The hint belongs to the first button only, and only while skills are known and all three
    // places are empty.
    if (t != 0 || !known || order[0] != 0 || order[1] != 0 || order[2] != 0) return;
    typeTimeimg();
    // The empty-order hint stands still: its blink offset is 0.
    constexpr int b = 0;
    DrawPicture(LibSlot::Prguse, 918 + b, x + 6, y + sender->Height);
    DrawPicture(LibSlot::Prguse, 903, x + b, y + b);
}

void TFrmDlg::BatterSkill5DirectPaint(engine::TEngDConTrol* sender) {
    const TActor* player = Actors.PlayerActor;
    const int32_t row = sender->Tag;
    // The table has three jobs and four rows; both indexes are checked here because the lookup
    // below does not check them.
    if (!player || player->Job > 2 || row < 0 || row >= int32_t(kComboSkills.size())) return;
    const ComboSkill& skill = kComboSkills[size_t(row)][player->Job];
    const TClientMagic* magic = ComboSkillRecord(skill.magicId);
    // A skill the player does not have leaves its row blank.
    if (!magic) return;
    const int x = sender->AbsoluteX(sender->Left), y = sender->AbsoluteY(sender->Top);
    DrawPicture(LibSlot::Prguse, BatterIconIndex(magic->Icon()), x, y);
    DrawPicture(LibSlot::Prguse, 112, x + 40, y + 18);
    DrawPicture(LibSlot::Prguse, 111, x + 62, y + 18);
    const TComboBonus bonus = ComboSkillBonus(skill.magicId);
    // With value 8 and position bonus 15 the numbers read "8%+15%"; a skill outside the order
    // shows only "8%". The closing percent sign comes with the last text, which is why the middle
    // part begins with one.
    std::string line = GbkText(skill.name) + ": " + std::to_string(bonus.value);
    if (bonus.position != 0) line += "%+" + std::to_string(bonus.position);
    line += GbkText(u8"%暴击");
    charwin::DrawPlainText(x + 40, y, charwin::kWhite, line);
    charwin::DrawPlainText(x + 55, y + 18, charwin::kWhite, std::to_string(magic->Level()));
    const std::string training =
        magic->Level() >= 3 ? "-" : charwin::PairText(magic->Training(), magic->TrainingMax(magic->Level()));
    charwin::DrawPlainText(x + 88, y + 18, charwin::kWhite, training);
}

void TFrmDlg::BatterSkill1Click(engine::TEngDConTrol* sender) {
    if (MagicLists.ComboMagicList.empty()) return;
    // The pop-up opens right below the clicked button and takes over its Tag; DBatterPopMenuClick
    // reads from it which position to change.
    DBatterPopMenu->Left = sender->Left;
    DBatterPopMenu->Top = sender->Top + sender->Height;
    DBatterPopMenu->Tag = sender->Tag;
    DBatterPopMenu->Visible = true;
}

void TFrmDlg::DBatterPopMenuDirectPaint(engine::TEngDConTrol* sender) {
    const int x = sender->AbsoluteX(sender->Left), y = sender->AbsoluteY(sender->Top);
    const int h = sender->Height / int(kMenuRows);
    if (sender->ImageLibrary) DrawPicture(sender->ImageLibrary->ImageAt(sender->ImageIndex), x, y);
    // ComboMenuRow counts from 1, with 0 for no row, hence the subtraction. The bar is painted
    // before the lines so that the text stays readable on it.
    if (ComboMenuRow != 0 && ImageDraw) ImageDraw->DrawRect(x, y + (ComboMenuRow - 1) * h + 1, 76, 16, kMenuHighlight, true);
    const auto& lines = MagicLists.ComboChoices;
    for (size_t i = 0; i < lines.size() && i < kMenuRows; ++i)
        charwin::DrawPlainText(x + (sender->Width - charwin::TextWidth(lines[i])) / 2, y + h * int(i) + 3,
                               charwin::kWhite, lines[i]);
}

void TFrmDlg::DBatterPopMenuMouseMove(int y) {
    const int h = DBatterPopMenu->Height / int(kMenuRows);
    if (y <= kMenuTop) return;
    for (int k = 1; k <= int(kMenuRows); ++k) {
        // The first row whose lower edge lies below the mouse wins: with a row height of 20, y 130
        // is not under 117 but under 137, so row 2. Above the first row or below the last, the
        // earlier row stays chosen.
        if (y < kMenuTop + k * h) {
            ComboMenuRow = uint8_t(k);
            return;
        }
    }
}

// Turns the highlighted row into a code and stores it at the position in the menu's Tag. A bad row
// leaves the menu open; the later checks come after it is hidden, so an unknown name closes it
// without changing the order.
void TFrmDlg::DBatterPopMenuClick() {
    const int32_t p = DBatterPopMenu->Tag;
    const auto& lines = MagicLists.ComboChoices;
    // The row comes from the mouse position alone and may lie past a list shorter than six.
    if (ComboMenuRow == 0 || ComboMenuRow > lines.size()) return;
    DBatterPopMenu->Visible = false;
    if (p < 0 || p >= int32_t(TCharacterState::kComboPositions)) return;
    std::string line = lines[ComboMenuRow - 1];
    const size_t first = line.find_first_not_of(" \t");
    // Blanks at both ends are cut because ComboCodeOfName compares whole names; a line of blanks
    // becomes empty and changes nothing.
    line = first == std::string::npos ? std::string{} : line.substr(first, line.find_last_not_of(" \t") - first + 1);
    if (line.empty()) return;
    const int32_t code = ComboCodeOfName(line);
    if (code < 0) return;
    // Removal must come before the store, or it could wipe the place just set. With the order 76,
    // 79, 0 and 79 chosen for the first position, it becomes 76, 0, 0 and then 79, 0, 0.
    RemoveFromComboOrder(code);
    Character.ComboOrder[size_t(p)] = uint16_t(code);
    if (frmMain) frmMain->SendSetBatterOrder();
}

}  // namespace vq
