#pragma once
// Figures shown for the fuzz targets that drive play: the libraries with the pictures of the strips, the
// globes, the health bars over the creatures' heads and the group panel's bars open (the game folder
// holds them), the bottom bar and the group panel shown, and an opening that gives the player and a creature of its group small maxima,
// so that every width or height worked out from hit points, experience or weight runs on the extreme
// values later frames bring.
#include <cstdint>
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

// The player at 1 of 1 hit point, magic, experience and weight; the creature named "Orc", in the
// player's group, at 1 of 2 hit points (its bar shows over its head).
inline std::string FigureOpening() {
    using namespace msgid;
    std::vector<uint8_t> ability(TActorAbility::kSize);
    for (size_t at : {22u, 26u, 30u, 34u}) bytes::StoreI32(&ability[at], 1);  // hit points, magic, maxima
    bytes::StoreU32(&ability[38], 1);
    bytes::StoreU32(&ability[42], 1);
    bytes::StoreU16(&ability[46], 1);
    bytes::StoreU16(&ability[48], 1);
    return Frame(kAbility, 0, 0, 0, 0, 0, EncodeBodyBytes(ability)) +
           Frame(kUserName, kFigureCreature, 0, 0, 0, 0, EncodeBodyText("Orc")) +
           Frame(kGroupMembers, 0, 0, 0, 0, 0, EncodeBodyText("Orc/0/0/")) +
           Frame(kHealthSpell, kFigureCreature, 1, 0, 2, 0, {});
}

}  // namespace vq::fuzz
