#pragma once
// Stacks in play for the fuzz targets that drive play messages: the bag and the hero's bag show stacks,
// a merge and the hero's quick move wait, and frames name those stacks at counts that are often the
// 32-bit limits, so that every reading of a count (a growth, a merged sum) runs on extreme values.
#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzClient.h"
#include "core/BodyCodec.h"
#include "core/ClMain.h"
#include "core/ClMainItems.h"
#include "core/ProtocolIds.h"
#include "dialogs/FState.h"
#include "dialogs/hero/HeroBagWindow.h"
#include "platform/bytes/LittleEndian.h"
#include "world/MShareItems.h"

namespace vq::fuzz {

// The bag's stacks (the first shown at 20, the others at 3 to merge onto it) and the hero's stack.
inline constexpr int32_t kShownStack = 20, kMergedStack = 21, kSpareStack = 22, kHeroStack = 9;
inline constexpr int32_t kStackHero = 7;  // the hero's creature
inline constexpr int32_t kStackExtremes[] = {INT32_MIN, INT32_MAX, INT32_MIN + 1, INT32_MAX - 1, -1, 0, 1};

// A stack as the bag's messages send it (88 bytes, encoded): its serial, standard item 1, its count.
inline std::string StackRecord(int32_t serial, int32_t count) {
    std::array<uint8_t, kItemRecordSize> record{};
    bytes::StoreI32(&record[0], serial);
    bytes::StoreU16(&record[4], 1);
    bytes::StoreI32(&record[32], count);
    return EncodeBodyBytes(record);
}

// The hero's stack as the hero's messages send it (the whole item image, encoded).
inline std::string HeroStackImage(int32_t serial, int32_t count) {
    TClientItem item;
    item.Std.SetName("ore");
    item.Std.SetStackLimit(100);
    item.SetSerial(serial);
    item.SetItemValue(1, count);
    return EncodeBodyBytes(item.ToBytes());
}

// The bag list with the three stacks, the hero called with a bag of 10 holding its stack.
inline std::string StackOpening() {
    using namespace msgid;
    return Frame(kBagItems, 0, 0, 0, 0, 0,
                 StackRecord(kShownStack, 20) + "/" + StackRecord(kMergedStack, 3) + "/" +
                     StackRecord(kSpareStack, 3) + "/") +
           Frame(kHeroAppear, kStackHero, 1, 1, 0, 0, {}) + Frame(kHeroBagCount, 10, 0, 0, 0, 0, {}) +
           Frame(kHeroBagItems, 0, 0, 0, 0, 0, HeroStackImage(kHeroStack, 3) + "/");
}

// The player's merge of a stack onto the shown one and the hero's quick move of its stack, both waiting
// for their answers (a request the state does not allow stays unsent).
inline void StackRequestsInFlight(TfrmMain& form, TFrmDlg& dialogs) {
    const auto shown = [](int32_t serial) -> const TClientItem* {
        for (const TClientItem& slot : ItemTables.BagSlots)
            if (!slot.IsEmpty() && slot.Serial() == serial) return &slot;
        return nullptr;
    };
    if (shown(kMergedStack) && shown(kShownStack))
        form.ItemsArea().SendItemStackMerge(*shown(kMergedStack), *shown(kShownStack));
    dialogs.HeroBag().QuickMoveHeroItem(0, 0);
}

// A frame naming one of the stacks at a count: a new count (6031, the hero's 6032), a stack added, taken
// or listed (200, 202, 201), the hero's list, added and changed item (5033, 5034, 5036).
inline std::string StackCountFrame(FuzzedDataProvider& input) {
    using namespace msgid;
    constexpr uint16_t kIdents[] = {kBagValue,     kHeroBagValue, kAddItem,     kDeleteItem,
                                    kBagItems,     kHeroBagItems, kHeroAddItem, kHeroUpdateItem};
    constexpr int32_t kSerials[] = {kShownStack, kMergedStack, kSpareStack, kHeroStack};
    const uint16_t ident = kIdents[input.ConsumeIntegralInRange<size_t>(0, std::size(kIdents) - 1)];
    const auto serial = [&] { return kSerials[input.ConsumeIntegralInRange<size_t>(0, std::size(kSerials) - 1)]; };
    const auto count = [&] {
        return input.ConsumeBool()
                   ? kStackExtremes[input.ConsumeIntegralInRange<size_t>(0, std::size(kStackExtremes) - 1)]
                   : input.ConsumeIntegral<int32_t>();
    };
    switch (ident) {
        case kBagValue:
        case kHeroBagValue: {
            const int32_t named = serial();
            return Frame(ident, named, count(), 0, 0, 0, {});
        }
        case kAddItem:
        case kDeleteItem: {
            const int32_t named = serial();
            return Frame(ident, 0, 0, 0, 0, 0, StackRecord(named, count()));
        }
        case kBagItems: {
            std::string list;
            for (int n = input.ConsumeIntegralInRange(1, 3); n > 0; --n) {
                const int32_t named = serial();
                list += StackRecord(named, count()) + "/";
            }
            return Frame(ident, 0, 0, 0, input.ConsumeBool() ? 0 : 1, 0, list);
        }
        default: {
            const int32_t named = serial();
            const std::string image = HeroStackImage(named, count());
            return Frame(ident, 0, 0, 0, 0, 0, ident == kHeroBagItems ? image + "/" : image);
        }
    }
}

}  // namespace vq::fuzz
