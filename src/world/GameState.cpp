/*
 * Puts the shared game state back to its start values by calling one reset after another, with no
 * condition and no early end. The records are globals, so nothing is passed in or handed back. A
 * record without a call here keeps its values across the reset, and they would leak from one test
 * into the next.
 */
#include "world/GameState.h"

#include "core/NativeForms.h"
#include "engine/SoundUtil.h"
#include "world/ClEvent.h"
#include "world/MShare.h"
#include "world/MShareAssistant.h"
#include "world/MShareChallenge.h"
#include "world/MShareCharacter.h"
#include "world/MShareDeal.h"
#include "world/MShareFeature.h"
#include "world/MShareDrink.h"
#include "world/MShareBar.h"
#include "world/MShareGroupGuild.h"
#include "world/MShareHero.h"
#include "world/MShareItems.h"
#include "world/MShareMarket.h"
#include "world/MShareMagic.h"
#include "world/MSharePlay.h"
#include "world/MShareWorld.h"
#include "world/MShareTables.h"
#include "world/MShareUserState.h"

namespace vq {

void ResetGameState() {
    MapState.Reset();
    Screen.Reset();
    Actors.Reset();
    Conn.Reset();
    LoginStage.Reset();
    HitFlags.Reset();
    Walk.Reset();
    Fade.Reset();
    MsgBoxState.Reset();
    ItemAnim.Reset();
    Bonus.Reset();
    ItemTables.Reset();
    Merchant.Reset();
    SellOff.Reset();
    ChestWheel.Reset();
    Shop.Reset();
    Stall.Reset();
    NativeInput.Reset();
    PasswordChange.Reset();
    World.Reset();
    Guards.Reset();
    Darkening.Reset();
    Input.Reset();
    GroupGuild.Reset();
    Slots.Reset();
    Texts.Reset();
    Assistant.Reset();
    ItemWaits.Reset();
    ItemExtras.Reset();
    MagicLists.Reset();
    HeroMagicLists.Reset();
    Hero.Reset();
    engine::Sound.Reset();
    WorldInfo.Reset();
    Chat.Reset();
    Character.Reset();
    // The one entry emptied by ClearAll instead of a Reset; it belongs in this list all the same,
    // or its events would outlive the state around them.
    EventManager.ClearAll();
    Bar.Reset();
    UserStateView.Reset();
    DealState.Reset();
    ChallengeState.Reset();
    Feature.Reset();
    DrinkState.Reset();
}

}  // namespace vq
