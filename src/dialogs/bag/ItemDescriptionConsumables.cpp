// The item hint's families of things that are used up or brewed: potions, scrolls and recorded
// positions, experience stores, books, charged counters, brewing materials, wines, poisons and charms,
// raw materials and treasure boxes.
#include <array>
#include <string>

#include "actors/Actor.h"
#include "dialogs/bag/ItemDescriptionRows.h"

namespace vq::itemhint {
namespace {

// A text chosen by shape from a table that starts at shape `first`; empty outside the table.
template <size_t N>
std::string ByShape(const std::array<std::u8string_view, N>& texts, uint8_t shape, uint8_t first) {
    // A table of 14 starting at shape 1 covers shapes 1 to 14, with shape 14 at index 13; 0 and 15
    // give an empty string, which leaves the row out of the hint.
    if (shape < first || size_t(shape - first) >= N) return {};
    return T(texts[shape - first]);
}

// Grains: two-line descriptions by shape 1..14 (an empty second line adds nothing).
constexpr std::array<std::u8string_view, 14> kGrainLine3 = {
    u8"由高粱籽加工而成的粮食，可作为高粱酒的", u8"由水稻籽加工而成的粮食，可作为稻米烧酒", u8"白酒，带有高原的独特风情，口感醇和",
    u8"白酒，以果味入酒，不经意间催人入醉乡", u8"黄酒，酒性柔和，橙黄清亮，有暖胃之功效", u8"略带甜味，可作为红曲酒的主料或其它酒的",
    u8"香糯粘滑，可做多样点心，可作为花雕酒的", u8"精加工的上好高粱米，可作为高粱酒的主料", u8"精加工的上好稻米，可作为稻米烧酒的主料",
    u8"精加工的上好青稞，可作为青稞酒的主料或", u8"经过过滤提纯的水果浆汁，可作为果露酒的", u8"精加工的上好粟米，可作为粟米黄酒的主料",
    u8"精加工的红曲酒酿，可作为红曲酒的主料或", u8"精加工的上好糯米，可作为花雕酒的主料或"};
// Runs parallel to kGrainLine3: the entry at the same index finishes the sentence begun there, so
// both tables must keep the same order.
constexpr std::array<std::u8string_view, 14> kGrainLine4 = {
    u8"主料或其它酒的辅料", u8"的主料或其它酒的辅料", u8"", u8"", u8"", u8"辅料", u8"主料或其它酒的辅料",
    u8"或其它酒的辅料", u8"或其它酒的辅料", u8"其它酒的辅料", u8"主料或其它酒的辅料", u8"或其它酒的辅料", u8"其它酒的辅料",
    u8"其它酒的辅料"};
// Water and vessels are numbered from shape 0, unlike the grains, yeasts and medicines, which
// start at 1; DescribeBrewingMaterial passes the matching start to ByShape.
constexpr std::array<std::u8string_view, 2> kWater = {u8"Tovel人常用来饮用的水，质地普通", u8"来自地底的泉水，清凉可口，味甘甜"};
constexpr std::array<std::u8string_view, 2> kVessels = {u8"Tovel大陆上多见的普通酿酒器皿", u8"用于配置一般药酒的精致酒瓶"};
constexpr std::array<std::u8string_view, 7> kYeasts = {
    u8"酿造高粱酒时使用，可提高酒的品质", u8"酿造稻米烧酒时使用，可提高酒的品质", u8"酿造青稞酒时使用，可提高酒的品质",
    u8"酿造果露酒时使用，可提高酒的品质", u8"酿造粟米酒时使用，可提高酒的品质", u8"酿造红曲酒时使用，可提高酒的品质",
    u8"酿造花雕酒时使用，可提高酒的品质"};
constexpr std::array<std::u8string_view, 5> kMedicineLine3 = {
    u8"研磨虎骨精华所得，使用品质6以上的酒与", u8"极薄的纯金片，使用品质6以上的酒与其配", u8"传统的上佳滋补品，使用品质6以上的酒与",
    u8"又称地构叶，能入丸、散，使用品质6以上", u8"清热解毒，味苦，使用品质6以上的酒与其"};
// Second halves of the sentences in kMedicineLine3, matched by index.
constexpr std::array<std::u8string_view, 5> kMedicineLine4 = {
    u8"其配制可获得虎骨酒", u8"制可获得金箔酒", u8"其配制可获得玄参酒", u8"的酒与其配制可获得活脉酒", u8"配制可获得蛇胆酒"};
// Wines of shapes 1..7, then the medicinal wines 8..12 whose text names the drinking capacity they need.
constexpr std::array<std::u8string_view, 7> kWines = {
    u8"白酒，酒体醇厚，口感绵长，多为豪侠所喜", u8"白酒，略带甘甜，带有浓厚的乡土气息", u8"白酒，带有高原的独特风情，口感醇和",
    u8"白酒，以果味入酒，不经意间催人入醉乡", u8"黄酒，酒性柔和，橙黄清亮，有暖胃之功效", u8"黄酒，红曲作引，入口甘甜却无粘稠之感",
    u8"黄酒，酒色红褐，盈盅不溢，多流传于民间"};
// Each text breaks off before a number; DescribeWine adds the required capacity and the closing
// words.
constexpr std::array<std::u8string_view, 5> kMedicinalWines = {
    u8"有强筋健骨之用，需酒量", u8"此酒可养心和血，需酒量", u8"可使人身手更为灵活，需酒量", u8"可坚筋骨，耐寒暑，需酒量",
    u8"可益气补肾，需酒量"};

// One use is 1000 units of durability, so 3000 of 5000 reads 3/5.
std::string UsesRow(const TClientItem& item) {
    return T(u8"使用: ") + PairText(item.Durability(), item.MaxDurability(), 1000) + T(u8" 次");
}

// Kind 2 items of shapes that count uses; shape 4 records a position and teleports back to it.
void UseCountRows(THint& h) {
    // Shapes 0, 1, 2 and 4 go on; any other shape keeps the third line the caller may have
    // written. For these shapes the uses row replaces it.
    const uint8_t shape = h.std.Shape();
    if (shape > 2 && shape != 4) return;
    h.l3() = UsesRow(h.item);
    if (shape != 4) return;
    // Special code 10 marks a recorder that already holds a position; until then the row invites
    // the player to record one. With the code set, the owner text is the map's name and the first
    // two item values are X and Y.
    if (h.item.SpecialCode() != 10) {
        h.l4() = T(u8"双击可记录当前坐标!");
        return;
    }
    // The recorded map's name is the server's text: only ever a value in the row, never its form.
    h.l4() = T(u8"地图: ") + WholeCharacters(h.item.OwnerText()) + ", X:" + Num(h.item.ItemValue(1)) +
             ", Y:" + Num(h.item.ItemValue(2)) + "\\" + T(u8"双击传送到记录点");
}

std::string StoreHoursRow(const THint& h) {
    // A zero need kind means the period is given in days by the auxiliary byte, 3 giving 72 hours;
    // otherwise the need kind is itself the number of hours.
    const int64_t hours = h.std.NeedKind() == 0 ? int64_t{h.std.AuxByte()} * 24 : int64_t{h.std.NeedKind()};
    return Num(hours) + T(u8"小时后停止累积经验");
}

}  // namespace

bool DescribePotion(THint& h) {
    h.l2() += T(u8"类型:药品\\");
    // Potions of shape 3 show no health or magic amounts, even when those stats are set.
    if (h.std.Shape() != 3) {
        if (h.std.Stat(1) > 0) h.l2() += T(u8"生命: +") + Num(h.std.Stat(1)) + "\\";
        if (h.std.Stat(2) > 0) h.l2() += T(u8"魔法: +") + Num(h.std.Stat(2)) + "\\";
    }
    WeightRowIfAny(h);
    return true;
}

bool DescribeScrollOrRecorder(THint& h) {
    const uint8_t kind = h.std.Kind(), shape = h.std.Shape();
    // Scrolls of higher shapes get no type row.
    if (kind == ik::kScroll && shape <= 12)
        h.l2() += (shape == 4 || shape == 9 || shape == 12) ? T(u8"类型:特殊药水\\") : T(u8"类型:卷轴\\");
    // A vessel is told from the other position items by its variant alone. It counts capacity in
    // units of 100 instead of 1000 and skips the uses rows below.
    const bool vessel = kind == ik::kPositionItem && h.std.Variant() == 56;
    // The auxiliary byte picks the third line: repair points at 100 units each for 9, a capacity
    // for 21 and 22, nothing otherwise.
    switch (h.std.AuxByte()) {
        case 9:
            WeightRowIfAny(h);
            h.l3() = T(u8"可累计修复持久: ") + Num(RoundHalfEven(h.item.Durability(), 100)) + T(u8"点");
            break;
        case 21:
            if (vessel) {
                WeightRowIfAny(h);
                h.l3() = T(u8"容量: ") + PairText(h.item.Durability(), h.item.MaxDurability(), 100);
            } else {
                WeightRow(h);
                h.l3() = T(u8"容量: ") + PairText(h.item.Durability(), h.item.MaxDurability(), 1000);
            }
            break;
        case 22:
            WeightRowIfAny(h);
            h.l3() = T(u8"容量: ") + PairText(h.item.Durability(), h.item.MaxDurability(), 1000);
            break;
        default: WeightRowIfAny(h); break;
    }
    if (kind != 2 || vessel) return true;
    UseCountRows(h);
    // Refusing the ending matters for a recorder: its second value is a Y coordinate, which
    // MagicPowerRow would read as a magic code and percentage. The refusal holds for every shape
    // of kind 2 except the vessel, so these items show no restriction or description rows either.
    return false;
}

bool DescribeExperienceStore(THint& h) {
    WeightRowIfAny(h);
    const uint8_t shape = h.std.Shape();
    // Shapes above 2 show their weight only.
    if (shape > 2) return true;
    const uint16_t stored = h.item.Durability(), capacity = h.item.MaxDurability();
    // Shape 1 pays in ingots, shown as stored. Shape 2 pays in gold, kept in hundreds, so 500 is
    // shown as 5 ten-thousands. Shape 0 has no fee, and both fee rows below are skipped for it.
    const std::string fee = shape == 1   ? T(u8"提取经验所需元宝: ") + Num(h.std.AuxValue())
                            : shape == 2 ? T(u8"提取经验所需金币: ") + Num(h.std.AuxValue() / 100) + T(u8"万")
                                         : std::string();
    // Full means exactly equal to the capacity. A full store swaps the progress and hours rows for
    // the release prompt.
    if (stored == capacity) {
        h.l3() = T(u8"经验值已蓄满(") + Num(capacity) + T(u8"万)  双击释放");
        if (shape != 0) h.l4() = fee;
        return true;
    }
    // Stores with a need kind add the experience last reported by the server to what the item
    // holds: 40 stored and 3 reported show as 43. The sum is taken in 64 bits, so two 16-bit
    // values can't wrap.
    const int64_t shown = h.std.NeedKind() == 0 ? int64_t{stored} : int64_t{stored} + h.context.storedExpBonus;
    h.l3() = T(u8"累积经验 ") + Num(shown) + "/" + Num(capacity) + T(u8"万");
    h.l4() = StoreHoursRow(h);
    if (shape != 0) h.l4() += "\\" + fee;
    return true;
}

bool DescribeBook(THint& h) {
    h.l2() += T(u8"类型:书籍\\");
    WeightRowIfAny(h);
    // Books with another auxiliary byte show no level and stay usable.
    if (h.std.AuxByte() != 0) return true;
    static constexpr std::array<std::u8string_view, 4> kBooks = {u8"武士秘籍", u8"法师秘籍", u8"道士秘籍", u8"合击技能"};
    const uint8_t shape = h.std.Shape();
    h.l4() = T(u8"需要等级: ") + Num(h.std.BookLevel()) + "\\";
    if (shape < kBooks.size()) h.l3() = T(kBooks[shape]);
    const TActor* actor = h.ModeActor();
    const bool levelMet = actor && actor->Abil.Level >= h.std.BookLevel();
    // Shapes 0 to 2 are the job the book belongs to, and shape 3 suits every job. Higher shapes
    // have no heading and are never usable. levelMet comes first because it is false for an absent
    // actor, which keeps the job from being read through a null pointer.
    h.usable = levelMet && (shape == 3 || (shape <= 2 && actor->Job == shape));
    return true;
}

bool DescribeChargedCounter(THint& h) {
    static constexpr std::array<std::u8string_view, 4> kHeads = {u8"次数: ", u8"HP ", u8"MP ", u8"HP(MP) "};
    static constexpr std::array<std::u8string_view, 4> kTails = {u8" 次", u8" 万", u8" 万", u8" 万"};
    const uint8_t shape = h.std.Shape();
    // Unknown shapes get no rows at all, not even the weight.
    if (shape >= kHeads.size()) return true;
    WeightRow(h);
    // Head and tail share the shape as index: shape 1 with 25000 of 50000 gives HP 25/50 in
    // ten-thousands.
    h.l3() = T(kHeads[shape]) + PairText(h.item.Durability(), h.item.MaxDurability(), 1000) + T(kTails[shape]);
    return true;
}

bool DescribeBrewingMaterial(THint& h) {
    const uint8_t shape = h.std.Shape();
    switch (h.std.Kind()) {
        case ik::kGrain:
            // Grains show quality where the other brewing materials show their weight.
            h.l2() += T(u8"品质: ") + Num(h.std.Stat(1));
            h.l3() = ByShape(kGrainLine3, shape, 1);
            h.l4() = ByShape(kGrainLine4, shape, 1);
            break;
        case ik::kWater:
            WeightRow(h);
            h.l3() = ByShape(kWater, shape, 0);
            break;
        case ik::kVessel:
            WeightRow(h);
            h.l3() = ByShape(kVessels, shape, 0);
            break;
        case ik::kYeast:
            WeightRow(h);
            h.l3() = ByShape(kYeasts, shape, 1);
            break;
        // Relies on the family table sending only the five brewing kinds here.
        default:  // ik::kAdditive
            WeightRow(h);
            h.l3() = ByShape(kMedicineLine3, shape, 1);
            h.l4() = ByShape(kMedicineLine4, shape, 1);
            break;
    }
    return true;
}

bool DescribeWine(THint& h) {
    const uint8_t shape = h.std.Shape();
    // Wine of shape 0 shows nothing but its weight.
    if (shape != 0) {
        h.l2() += T(u8"重量: ") + Num(h.std.Weight()) + T(u8" 容量") +
                  PairText(h.item.Durability(), h.item.MaxDurability(), 1000);
        h.l3() += T(u8"品质") + Num(h.std.Stat(1)) + T(u8" 酒精度") + Num(h.std.Stat(2)) + T(u8"°");
    } else {
        WeightRow(h);
    }
    if (shape >= 1 && shape <= 7) h.l4() = ByShape(kWines, shape, 1);
    // The range test does more than ByShape's own check: without it, other shapes would still
    // print the number and the closing words with no text before them.
    if (shape >= 8 && shape <= 12) h.l4() = ByShape(kMedicinalWines, shape, 8) + Num(h.std.NeedKind()) + T(u8"方可饮用");
    return true;
}

bool DescribePoison(THint& h) {
    h.l2() += T(u8"类型:毒药或符\\");
    WeightRowIfAny(h);
    // Amounts and capacities are shown unscaled; only shapes 10 and 11 count in hundreds, 5000 of
    // 5000 reading 50/50.
    const std::string plain = Num(h.item.Durability()) + "/" + Num(h.item.MaxDurability());
    switch (h.std.Shape()) {
        case 9: h.l3() = T(u8"容量: ") + plain; break;
        case 10:
        case 11: h.l3() = T(u8"持久 ") + PairText(h.item.Durability(), h.item.MaxDurability(), 100); break;
        default: h.l3() = T(u8"数量: ") + plain; break;
    }
    return true;
}

bool DescribeRawMaterial(THint& h) {
    switch (h.std.Kind()) {
        case ik::kRawMaterial:
            h.l2() += T(u8"类型:原料\\");
            WeightRowIfAny(h);
            // The leading break parts this row from the weight, which ends without one. With no
            // weight it leaves an empty row, which the hint box drops.
            h.l2() += T(u8"\\品质") + PairText(h.item.Durability(), h.item.MaxDurability(), 1000);
            break;
        case ik::kHerb:
            h.l2() += T(u8"类型:材料\\");
            WeightRowIfAny(h);
            h.l2() += T(u8"\\药材");
            break;
        default:  // ik::kPureMaterial
            h.l2() += T(u8"类型:原料\\");
            WeightRow(h);
            // Purity is the current durability alone, in thousands; the maximum is not shown.
            h.l2() += T(u8"\\纯度") + Num(RoundHalfEven(h.item.Durability(), 1000));
            break;
    }
    return true;
}

bool DescribeBox(THint& h) {
    WeightRowIfAny(h);
    // The space keeps this row from being empty, so it survives as a blank line above the
    // instruction.
    h.l3() = " \\";
    h.l4() = h.std.Kind() == ik::kBox ? T(u8"双击打开宝箱") : T(u8"开启宝箱钥匙，移动到宝箱内即可");
    return true;
}

}  // namespace vq::itemhint
