#pragma once
// What the item hint's family builders share: the hint under construction, number and text pieces,
// the weight row, and the family builders of consumables and equipment that the head dispatches to.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "dialogs/bag/ItemDescription.h"
#include "dialogs/bag/ItemKinds.h"
#include "world/MShareItems.h"

namespace vq::itemhint {

namespace ik = itemkind;


// The hint being built: the item, its four lines, the usable flag, the mode and the context.
struct THint {
    const TClientItem& item;
    const TStandardItem& std;
    int mode;
    const TItemHintContext& context;
    std::array<std::string, 4>& lines;
    bool& usable;

    std::string& l1() { return lines[0]; }
    std::string& l2() { return lines[1]; }
    std::string& l3() { return lines[2]; }
    std::string& l4() { return lines[3]; }
    // The actor the mode names (the player in mode 1, the hero in mode 2); nullptr in other modes
    // and when that actor is absent.
    const TActor* ModeActor() const;
};

// A Chinese literal as GBK.
std::string T(std::u8string_view utf8);
std::string Num(int64_t n);
// The halves of a 32-bit value, read unsigned.
inline uint16_t Lo(int32_t v) { return static_cast<uint16_t>(static_cast<uint32_t>(v) & 0xFFFF); }
inline uint16_t Hi(int32_t v) { return static_cast<uint16_t>(static_cast<uint32_t>(v) >> 16); }
// A short text field as whole characters: a double-byte character cut in half at the field's end is
// dropped, so it cannot swallow the "\" or "|" that follows it.
std::string WholeCharacters(std::string_view gbk);

// line2 += "重量: " + weight.
void WeightRow(THint& h);
// The weight row only when the weight is above 0.
void WeightRowIfAny(THint& h);
// "持久: " and the durability pair at scale 1000.
std::string DurabilityRow(const TClientItem& item);

// The families of consumables, books and materials; each answers whether the common ending follows.
bool DescribePotion(THint& h);
bool DescribeScrollOrRecorder(THint& h);
bool DescribeExperienceStore(THint& h);
bool DescribeBook(THint& h);
bool DescribeChargedCounter(THint& h);
bool DescribeBrewingMaterial(THint& h);
bool DescribeWine(THint& h);
bool DescribePoison(THint& h);
bool DescribeRawMaterial(THint& h);
bool DescribeBox(THint& h);

// The worn families; their requirement rows use the column of their family.
enum class WornFamily { Weapon, Clothes, Worn };
void DescribeWeapon(THint& h);
void DescribeClothes(THint& h);
void DescribeWornItem(THint& h);
// The bonus block of worn items (line4).
void BonusBlock(THint& h);
// The requirement rows of NeedKind (line4) and the usable flag they decide.
void RequirementRows(THint& h, WornFamily family);

}  // namespace vq::itemhint
