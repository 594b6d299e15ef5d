#pragma once
// What the player's and the hero's combo pages share: the per-job table of combo skills, their
// critical-rate bonus, the three order slots, the skill rows and the pop-up menu that puts a skill,
// "空" or "随机" into a slot. Each page passes its side: its known combo skills and menu entries,
// its order, its meridian levels, the character whose job chooses the skills, its menu control and
// the menu's row under the mouse.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "dialogs/MeridianPage.h"

namespace vq {

class TActor;
class TClientMagic;
class TFrmDlg;

// A combo skill's critical-rate bonus: the value of its meridian's stage, and the bonus of the order
// position it stands at (10, 15, 25; the last position holding it counts).
struct TComboBonus {
    int32_t value = 0;
    int32_t position = 0;
};

namespace combopage {

using Order = std::array<uint16_t, 3>;

struct Side {
    const std::vector<TClientMagic>& known;
    const std::vector<std::string>& choices;
    Order& order;
    const meridianpage::Levels& levels;
    const TActor* owner;
    engine::TEngDButton* menu;
    uint8_t& menuRow;
};

// The bonus of a combo code under an order and meridian levels. The value is 0 at stage 0, where every
// character starts, and at a stage past the bonus table's five, which the table has no value for.
TComboBonus ComboSkillBonus(int32_t code, const Order& order, const meridianpage::Levels& levels);
// The combo code of a menu entry: 0 for "空", 2222 for "随机", a combo skill's magic id for its
// name, -1 for any other text.
int32_t ComboCodeOfName(const std::string& gbkName);
// Takes a known combo skill out of the first order slot holding it, so that it stands in one slot at
// most ("空" and "随机" may stand in several). For the hero's side it is RemoveHeroComboCode.
void RemoveComboCode(int32_t code, const std::vector<TClientMagic>& known, Order& order);
// The picture of a combo skill's icon number in Data\Prguse; -1 when it has none.
int32_t BatterIconIndex(int32_t icon);

// The painters and handlers (sender: the slot with Tag 0..2, the row with Tag 0..3, the menu).
void PaintSlot(const Side& side, engine::TEngDConTrol* sender, TFrmDlg& form);
void PaintRow(const Side& side, engine::TEngDConTrol* sender);
// The bonus line of a row: name, ": ", m, ["%+", s,] "%暴击".
std::string BonusText(const std::string& gbkName, const TComboBonus& bonus);
void OpenMenu(const Side& side, engine::TEngDConTrol* slot);
void PaintMenu(const Side& side, engine::TEngDConTrol* sender);
// y in the window's coordinates.
void MenuMouseMove(const Side& side, int y);
// Applies the row under the mouse to the slot the menu was opened for; true when the order changed.
bool MenuClick(const Side& side);

}  // namespace combopage
}  // namespace vq
