#pragma once
// Figures shown for the fuzz targets that drive play: the libraries with the pictures of the strips,
// the globes, the health bars over the creatures' heads and the group panel's bars open (the game
// folder holds them), the bottom bar and the group panel shown, an opening that gives the player and a
// creature of its group small maxima, and frames that bring figures far beyond such maxima, so that
// every width or height worked out from hit points, experience or weight runs on extreme ratios.
#include <fuzzer/FuzzedDataProvider.h>

#include <climits>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "FuzzClient.h"
#include "actors/Actor.h"
#include "core/BodyCodec.h"
#include "core/ProtocolIds.h"
#include "dialogs/FState.h"
#include "dialogs/hud/BottomBarWindow.h"
#include "platform/bytes/LittleEndian.h"
#include "world/ImageLibraries.h"
#include "world/MSharePlay.h"

namespace vq::fuzz {

inline constexpr int32_t kFigurePlayer = 1;    // the player, where play made it from the wire
inline constexpr int32_t kFigureCreature = 2;  // the creature in the player's group

// Once the form is shown: the libraries open and the game's windows take their places.
inline void OpenFigureLibraries(TFrmDlg& dialogs) {
    OpenImageLibraries();
    dialogs.LayoutGameDialogs();
}

// For each input: the login window the way into play leaves behind hidden, the bottom bar and the group
// panel shown.
inline void ShowFigures(TFrmDlg& dialogs) {
    dialogs.DLogIn->SetVisible(false);
    dialogs.BottomBar().Show(true);
    World.ServerSettings[WorldState::kGroupPanelSwitch] = 1;
}

// The player's ability record (52): hit points and magic, their maxima, experience, its maximum, weight
// and its maximum.
struct AbilityFigures {
    int32_t hp, mp, maxHp, maxMp, exp, maxExp;
    uint16_t weight, maxWeight;
};
inline std::string AbilityRecord(const AbilityFigures& f) {
    std::vector<uint8_t> ability(TActorAbility::kSize);
    bytes::StoreI32(&ability[22], f.hp);
    bytes::StoreI32(&ability[26], f.mp);
    bytes::StoreI32(&ability[30], f.maxHp);
    bytes::StoreI32(&ability[34], f.maxMp);
    bytes::StoreI32(&ability[38], f.exp);
    bytes::StoreI32(&ability[42], f.maxExp);
    bytes::StoreU16(&ability[46], f.weight);
    bytes::StoreU16(&ability[48], f.maxWeight);
    return EncodeBodyBytes(ability);
}

// The player at 1 of 1 hit point, magic, experience and weight; the creature named "Orc", in the
// player's group, at 1 of 2 hit points (its bar shows over its head).
inline std::string FigureOpening() {
    using namespace msgid;
    return Frame(kAbility, 0, 0, 0, 0, 0, AbilityRecord({1, 1, 1, 1, 1, 1, 1, 1})) +
           Frame(kUserName, kFigureCreature, 0, 0, 0, 0, EncodeBodyText("Orc")) +
           Frame(kGroupMembers, 0, 0, 0, 0, 0, EncodeBodyText("Orc/0/0/")) +
           Frame(kHealthSpell, kFigureCreature, 1, 0, 2, 0, {});
}

// A frame giving the player or the creature figures (experience 44, the ability record 52, a health
// change 53 or 31, a flash 1103) whose values are often the 32-bit limits and whose maxima are often
// small, so that every width drawn from them meets such a ratio.
inline std::string FigureFrame(FuzzedDataProvider& input) {
    using namespace msgid;
    constexpr uint16_t kIdents[] = {kExperience, kAbility, kHealthSpell, kStruck, kHealthFlash};
    // A value from the table, or any; an input that has run out takes the table's first (so even the
    // shortest inputs bring the largest value against the smallest maximum).
    constexpr int32_t kValues[] = {INT32_MAX, INT32_MIN, -1, 0, 1, 2};
    constexpr int32_t kMaxima[] = {1, 2, 0, -1};
    const auto pick = [&](std::span<const int32_t> from) {
        return input.ConsumeBool() ? input.ConsumeIntegral<int32_t>()
                                   : from[input.ConsumeIntegralInRange<size_t>(0, from.size() - 1)];
    };
    const auto value = [&] { return pick(kValues); };
    const auto maximum = [&] { return pick(kMaxima); };
    const uint16_t ident = kIdents[input.ConsumeIntegralInRange<size_t>(0, std::size(kIdents) - 1)];
    const int32_t named = input.ConsumeBool() ? kFigurePlayer : kFigureCreature;
    switch (ident) {
        case kExperience: return Frame(ident, value(), 0, 0, 0, 0, {});
        case kAbility: {
            const auto word = [&] { return static_cast<uint16_t>(maximum()); };
            const AbilityFigures f{value(), value(), maximum(), maximum(), value(), maximum(), word(), word()};
            return Frame(ident, 0, 0, 0, 0, 0, AbilityRecord(f));
        }
        case kHealthSpell: {
            const int32_t hp = value();
            return Frame(ident, named, hp, value(), maximum(), 0, {});
        }
        case kStruck: {
            const int32_t hp = value();
            return Frame(ident, named, hp, maximum(), 0, 0, EncodeBodyBytes(std::vector<uint8_t>(16)));
        }
        default: {
            const int32_t hp = value();
            return Frame(ident, named, hp, maximum(), 0, 0, {});
        }
    }
}

}  // namespace vq::fuzz
