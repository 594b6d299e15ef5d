// The registry of the in-game windows: made and bound once from the form's constructor in the order
// below, reset in that order when play ends, the NPC-bound ones closed when the player leaves the NPC.
#include "dialogs/DialogWindow.h"
#include "dialogs/FState.h"
#include "dialogs/bag/ItemBagWindow.h"
#include "dialogs/chat/ChannelPickerWindow.h"
#include "dialogs/chat/ChatSwitches.h"
#include "dialogs/chat/EmoteWindow.h"
#include "dialogs/chat/FullChatWindow.h"
#include "dialogs/chat/WhisperPickerWindow.h"
#include "dialogs/craft/AddstarWindow.h"
#include "dialogs/craft/GemSocketWindow.h"
#include "dialogs/craft/ItemOptWindow.h"
#include "dialogs/craft/ItemsUpWindow.h"
#include "dialogs/drink/MakeWineDeskWindow.h"
#include "dialogs/drink/PlayDrinkWindow.h"
#include "dialogs/drink/PleaseDrinkWindow.h"
#include "dialogs/hero/GetHeroWindow.h"
#include "dialogs/hero/HeroBagWindow.h"
#include "dialogs/hero/HeroComboPage.h"
#include "dialogs/hero/HeroEquipPage.h"
#include "dialogs/hero/HeroIconWindow.h"
#include "dialogs/hero/HeroMagicPage.h"
#include "dialogs/hero/HeroMent2Window.h"
#include "dialogs/hero/HeroMeridianPage.h"
#include "dialogs/market/ChestWindow.h"
#include "dialogs/market/ExchangeWindow.h"
#include "dialogs/market/SellOffListWindow.h"
#include "dialogs/market/SellOffWindow.h"
#include "dialogs/market/ShopWindow.h"
#include "dialogs/market/StallWindow.h"
#include "dialogs/hero/HeroStateWindow.h"
#include "dialogs/hero/HeroTrainingWindow.h"
#include "dialogs/hero/HeroValuePages.h"
#include "dialogs/hero/MentHeroWindow.h"
#include "dialogs/notice/MessageBoxWindow.h"
#include "dialogs/notice/CheckNumWindow.h"
#include "dialogs/notice/ReviveWindow.h"
#include "dialogs/notice/SighIconWindow.h"
#include "dialogs/notice/StoneWindow.h"
#include "dialogs/login/RecoverChrWindow.h"
#include "dialogs/npc/MerchantWindow.h"
#include "dialogs/options/AssistantWindow.h"
#include "dialogs/options/OptionsWindow.h"
#include "dialogs/social/GroupWindow.h"
#include "dialogs/social/GuildEditorWindow.h"
#include "dialogs/social/GuildStorageWindow.h"
#include "dialogs/social/GuildWindow.h"
#include "dialogs/social/UserStateWindow.h"
#include "dialogs/trade/GoodsMenuWindow.h"
#include "dialogs/trade/SellWindow.h"
#include "dialogs/trade/StorageWindow.h"
#include "dialogs/trade/ChallengeWindow.h"
#include "dialogs/trade/DealNotice.h"
#include "dialogs/trade/DealWindow.h"
#include "dialogs/quest/NotebookWindow.h"
#include "dialogs/quest/QuestWindow.h"
#include "dialogs/npc/LostItemWindow.h"
#include "dialogs/hud/BottomBarWindow.h"
#include "dialogs/ranking/RankingWindow.h"
#include "dialogs/state/StateWindow.h"
#include "dialogs/hud/MiniMapWindow.h"
#include "dialogs/hud/BeltWindow.h"
#include "dialogs/state/AdjustAbilityWindow.h"
#include "dialogs/state/MagicKeyWindow.h"
#include "dialogs/state/MagicWindow.h"

namespace vq {

// The windows are visited in the order of the Register calls in MakeWindows. The method is const
// because the registry itself stays the same, though the windows change.
void TDialogWindows::ResetForPlay() const {
    for (const std::unique_ptr<TDialogWindow>& window : windows_) window->ResetForPlay();
}

void TDialogWindows::CloseNpcBound() const {
    // Each window answers for itself whether it is bound to an NPC, so a new window joins in
    // through NpcBound and no list has to be kept here. Close is called without asking whether the
    // window is open, so a bound window's Close has to cope with one that is already closed.
    for (const std::unique_ptr<TDialogWindow>& window : windows_)
        if (window->NpcBound()) window->Close();
}

// The class to build is deduced from the declared type of the member passed in, so changing that
// type in the form changes the window that is made. Each such class needs a constructor that takes
// the form. Ownership goes to windows_ through the unique_ptr; the member is a plain pointer for
// direct access and must not be deleted.
template <class W>
void TFrmDlg::Register(W*& window) {
    // The member is assigned after the constructor and Add have both finished. A window's
    // constructor therefore cannot reach itself through its own member, nor the windows registered
    // after it.
    window = &windows_.Add(std::make_unique<W>(*this));
}

// To add a window, declare its pointer in the form and register it here; the place of the line
// decides its turn in ResetForPlay and CloseNpcBound. A second call would build a second set and
// point the members at it, while the first set stayed in the registry.
void TFrmDlg::MakeWindows() {
    Register(userState_);
    Register(itemBag_);
    Register(merchant_);
    Register(goodsMenu_);
    Register(sellWindow_);
    Register(storage_);
    Register(options_);
    Register(assistant_);
    Register(group_);
    Register(guild_);
    Register(guildStorage_);
    Register(guildEditor_);
    Register(deal_);
    Register(dealNotice_);
    Register(challenge_);
    Register(challengeNotice_);
    Register(heroEquipPage_);
    Register(heroMagicPage_);
    Register(heroMeridianPage_);
    Register(heroComboPage_);
    Register(quest_);
    Register(notebook_);
    Register(ranking_);
    Register(lostItems_);
    Register(addstar_);
    Register(itemOpt_);
    Register(itemsUp_);
    Register(playDrink_);
    Register(pleaseDrink_);
    Register(makeWineDesk_);
    Register(shop_);
    Register(stall_);
    Register(exchange_);
    Register(sellOff_);
    Register(sellOffList_);
    Register(chest_);
    // The equipment, magic, meridian and combo pages are registered further up, so their members
    // are already set when this constructor runs. heroValuePages_ follows and is not yet set.
    Register(heroState_);
    Register(heroValuePages_);
    Register(getHero_);
    Register(mentHero_);
    Register(heroMent2_);
    Register(heroTraining_);
    Register(heroBag_);
    Register(heroIcon_);
    Register(sighIcon_);
    // magicKey_ and magic_ are registered further down, so this window can use them once
    // MakeWindows has passed them, but not in its constructor.
    Register(stateWindow_);
    Register(messageBox_);
    Register(bottomBar_);
    Register(fullChat_);
    Register(emote_);
    Register(whisperPicker_);
    Register(channelPicker_);
    Register(chatSwitches_);
    Register(miniMap_);
    Register(belt_);
    Register(magicKey_);
    Register(magic_);
    Register(adjustAbility_);
    Register(revive_);
    Register(stone_);
    Register(checkNum_);
    Register(recoverChr_);
    // The last to be built and the last to be reset.
    Register(gemSocket_);
}

}  // namespace vq
