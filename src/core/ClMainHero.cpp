// The message area of the companion hero: its arm, the hero's coming and going, its values and magics,
// and its requests. The item messages are in ClMainHeroItems.cpp, the stored-hero lists in
// ClMainHeroLists.cpp.
#include "core/ClMainHero.h"

#include <string>

#include "actors/Actor.h"
#include "core/BodyCodec.h"
#include "core/ClMain.h"
#include "core/ClMainWorld.h"
#include "core/HeaderCodec.h"
#include "core/MessageRecords.h"
#include "core/ProtocolIds.h"
#include "dialogs/FState.h"
#include "dialogs/hero/HeroIconWindow.h"
#include "dialogs/hero/HeroStateWindow.h"
#include "engine/SoundUtil.h"
#include "platform/text/Gbk.h"
#include "world/DrawScrn.h"
#include "world/MShare.h"
#include "world/MShareAssistant.h"
#include "world/MShareBar.h"
#include "world/MShareHero.h"
#include "world/MShareItems.h"
#include "world/MShareMagic.h"
#include "world/MSharePlay.h"
#include "world/MShareTables.h"
#include "world/PlayScn.h"

namespace vq {
namespace {

// With the experience filter on, gains up to this give no chat line.
constexpr uint32_t kFilteredHeroGain = 2000;
// WearsRageItem tests these together: index 9 counts from 0, so it is the tenth equipment slot,
// and the item there must match both kind 25 and shape 9.
constexpr size_t kRageItemSlot = 9;
constexpr uint8_t kRageItemKind = 25, kRageItemShape = 9;
// The kind drawn for kHeroEffect, which carries none that is read; kHumanEffect brings its own
// kind in Param.
constexpr int32_t kHeroEffectKind = 4;

// The hero's rage bar shows while its slot 9 holds the rage item.
bool WearsRageItem() {
    const TClientItem& item = Slots.HeroEquipSlots[kRageItemSlot];
    // An empty slot answers false before kind and shape are read, so no rage item is found while
    // the hero wears nothing there.
    return !item.IsEmpty() && item.Std.Kind() == kRageItemKind && item.Std.Shape() == kRageItemShape;
}

// What a removed hero, and leaving play, leave behind: its inner force, meridians, loyalty, equipment,
// bag and every magic list.
void ForgetHeroData(THeroState& hero, TMagicLists& magics) {
    // Shared by ResetForPlay and the kHeroDeleted arm. It leaves the pending item, the item on the
    // hero's mouse and the waiting uses alone; ResetForPlay clears those itself.
    hero.InnerForceOn = false;
    hero.InnerForceLevel = 0;
    hero.InnerForceExp = hero.InnerForceNextExp = 0;
    hero.Loyalty = 0;
    hero.MeridianState.fill(0);
    Slots.HeroEquipSlots.fill(TClientItem{});
    Slots.HeroBagSlots.fill(TClientItem{});
    // The inner-force list goes too, so that the next hero does not show this one's inner skills.
    magics.Reset();
}

}  // namespace

// Sorts hero messages by ident to their handlers. An ident not listed falls through to
// HeroItemMessage, then to HeroBagChangeMessage, which logs what it does not know either; so a new
// presence, value, magic or list message needs its case here to reach its handler.
void THeroArea::ClientHeroMessage(const TMessageHeader& msg, const std::string& body) {
    switch (msg.Ident) {
        case msgid::kHeroAppear:
        case msgid::kHeroLook:
        case msgid::kHeroGone:
        case msgid::kHeroDeleted:
        case msgid::kHeroMark:
        case msgid::kHeroEffect:
        case msgid::kHumanEffect:
            HeroPresenceMessage(msg, body);
            return;
        case msgid::kHeroAbility:
        case msgid::kHeroSubAbility:
        case msgid::kHeroWeights:
        case msgid::kHeroExperience:
        case msgid::kHeroLevelUp:
        case msgid::kHeroRage:
            HeroValueMessage(msg, body);
            return;
        case msgid::kHeroAddMagic:
        case msgid::kHeroMagicList:
        case msgid::kHeroDeleteMagic:
        case msgid::kHeroMagicTraining:
            HeroMagicMessage(msg, body);
            return;
        case msgid::kRetrievableHeroes:
        case msgid::kHeroAssessList:
        case msgid::kHeroAssessResult:
        case msgid::kHeroAssessOpen:
        case msgid::kHeroTraining:
            HeroListMessage(msg, body);
            return;
        default:
            HeroItemMessage(msg, body);
            return;
    }
}

// Leaving play forgets the hero: its tables and lists, its carried item, any item request still
// waiting and the mark of its last quick move (the server sends the hero's lists again when it comes),
// and the hero can be called again.
void THeroArea::ResetForPlay() {
    ForgetHeroData(hero_, magics_);
    hero_.RetrievableHeroes = {};
    hero_.HeroPendingItem = TMovingItem{};
    hero_.HeroPendingItemTaken = false;
    hero_.ForgetQuickMove();
    ItemExtras.HeroCarriedItem = TMovingItem{};
    ItemExtras.HeroCarriedActive = false;
    // Use answers name no item and are matched to the front of this queue, so an entry left over
    // would take the answer of a later use.
    ItemWaits.HeroUses.clear();
    // True means a hero can be called. kHeroAppear sets it false; kHeroGone and kHeroDeleted set
    // it true again.
    Bar.CallHeroFlag = true;
}

// The actor is looked up once for all arms and may be null, so each arm that uses it checks it
// first.
void THeroArea::HeroPresenceMessage(const TMessageHeader& msg, const std::string& body) {
    TPlayScene& scene = form_.PlayScene();
    TActor* actor = scene.FindActorById(msg.Recog);
    switch (msg.Ident) {
        case msgid::kHeroAppear: {
            // The player is never its own hero: its removal (20021) would take the player from the scene.
            if (Actors.PlayerActor && static_cast<uint32_t>(msg.Recog) == Actors.PlayerActor->RecogId) return;
            scene.SendMsg(msgid::kHeroAppear, msg.Recog, msg.Param, msg.Tag, msg.Series, 0, 0, {}, 0);
            Bar.CallHeroFlag = false;
            if (TFrmDlg* dialogs = Dialogs()) dialogs->HeroStateWindow().HeroAppeared();
            // Read only after the scene has had the message, since nothing here sets the
            // reference. With none set, sex, job, icon, acknowledgement and defence are skipped,
            // though the call flag and the state window have already changed.
            TActor* hero = Actors.CompanionActor;
            if (!hero) return;
            hero->Sex = static_cast<uint8_t>(msg.Tag & 0xFF);
            hero->Job = static_cast<uint8_t>(msg.Param & 0xFF);
            if (TFrmDlg* dialogs = Dialogs()) dialogs->HeroIcon().Show();
            // ClientGetHeroBagItems sends the same request with its flag plus 15, so a 0 here
            // stands apart from a bag's answer: a bag with flag 0 sends 15.
            link_.SendRequest(reqid::kHeroAcknowledge, 0, 0, 0, 0);
            if (Assistant.HeroAutoShield) SendHeroAutoOpenDefence(1);
            return;
        }
        case msgid::kHeroLook: {
            const CreatureRecord record = ReadCreatureRecord(body);
            scene.SendMsg(msgid::kHeroLook, msg.Recog, msg.Param, msg.Tag, msg.Series, record.feature, record.state,
                          {}, 0);
            // The pointer taken before the switch is older than the scene's handling of this look,
            // so the actor is looked up again.
            actor = scene.FindActorById(msg.Recog);
            if (!actor) return;
            // An id of 0 or below starts no second effect, but the login sound still plays for it.
            if (msg.Recog >= 1) form_.WorldArea().StartSecondHumanEffect(*actor);
            engine::MyPlaySound("wav\\HeroLogin.wav");
            return;
        }
        case msgid::kHeroGone:
            // The actor stays in the scene; only the reference and the windows go.
            if (TFrmDlg* dialogs = Dialogs()) dialogs->HeroStateWindow().HideHeroWindows();
            // Unlike kHeroDeleted, this keeps the hero's equipment, bag, magics and other values.
            Actors.CompanionActor = nullptr;
            Bar.CallHeroFlag = true;
            return;
        case msgid::kHeroDeleted:
            // Only the actor now held as companion is removed. For another id, or one not in the
            // scene, the hero's data and windows stay as they are.
            if (!actor || actor != Actors.CompanionActor) return;
            scene.DeleteActor(msg.Recog);
            // Cleared right after the deletion, so that later messages, which test this reference,
            // do not reach the deleted actor.
            Actors.CompanionActor = nullptr;
            Bar.CallHeroFlag = true;
            ForgetHeroData(hero_, magics_);
            if (TFrmDlg* dialogs = Dialogs()) dialogs->HeroStateWindow().HeroRemoved();
            return;
        case msgid::kHeroMark:
            Guards.HeroCallMark = true;
            return;
        case msgid::kHeroEffect:
            if (actor) form_.WorldArea().SetHumanEffect(*actor, kHeroEffectKind);
            return;
        case msgid::kHumanEffect:
            if (actor) form_.WorldArea().SetHumanEffect(*actor, msg.Param);
            return;
        default:
            return;
    }
}

// Ability, weights, experience and level live on the companion's actor, so those messages are
// dropped while there is none. Secondary values and rage live in shared records and are taken
// either way.
void THeroArea::HeroValueMessage(const TMessageHeader& msg, const std::string& body) {
    TActor* hero = Actors.CompanionActor;
    switch (msg.Ident) {
        case msgid::kHeroAbility:
            if (!hero) return;
            // The fields differ from kHeroAppear: sex comes from Recog and job from Tag here, but
            // from Tag and Param there.
            hero->Sex = static_cast<uint8_t>(msg.Recog & 0xFF);
            hero->Job = static_cast<uint8_t>(msg.Tag & 0xFF);
            hero_.Loyalty = msg.Series;
            // Replaces the whole block, including the weights, experience and level that the other
            // messages update one by one.
            hero->Abil = TActorAbility::FromBytes(ReadBodyRecord<TActorAbility::kSize>(body));
            return;
        case msgid::kHeroSubAbility:
            // Param, Tag and Series each carry two values, the first in the low byte: a Param of
            // 0x0A0F gives accuracy 15 and agility 10. Of Recog only the low byte is used.
            hero_.Accuracy = static_cast<uint8_t>(msg.Param & 0xFF);
            hero_.Agility = static_cast<uint8_t>((msg.Param >> 8) & 0xFF);
            hero_.MagicResist = static_cast<uint8_t>(msg.Recog & 0xFF);
            hero_.PoisonResist = static_cast<uint8_t>(msg.Tag & 0xFF);
            hero_.PoisonRecover = static_cast<uint8_t>((msg.Tag >> 8) & 0xFF);
            hero_.HpRecover = static_cast<uint8_t>(msg.Series & 0xFF);
            hero_.MpRecover = static_cast<uint8_t>((msg.Series >> 8) & 0xFF);
            return;
        case msgid::kHeroWeights:
            if (!hero) return;
            hero->Abil.Weight = static_cast<uint16_t>(msg.Recog);
            hero->Abil.WearWeight = static_cast<uint16_t>(msg.Param);
            hero->Abil.HandWeight = static_cast<uint16_t>(msg.Tag);
            return;
        case msgid::kHeroExperience: {
            if (!hero) return;
            // Recog is the new total, not an amount to add; the gain below serves only the chat
            // line.
            hero->Abil.Exp = static_cast<uint32_t>(msg.Recog);
            const auto gain = static_cast<uint32_t>(PackLowWords(msg.Param, msg.Tag));
            // The total is already stored, so the filter hides only the line: a gain of 2000 is
            // silent, 2001 is shown.
            if (Assistant.ExpFiltrate && gain <= kFilteredHeroGain) return;
            form_.DrawScreen().AddChatLine(std::to_string(gain) + GbkText(u8" 英雄经验值增加."), 0xFFFFFFFF,
                                           0xFFFF0000);
            return;
        }
        case msgid::kHeroLevelUp:
            if (!hero) return;
            hero->Abil.Level = static_cast<uint16_t>(msg.Param);
            form_.DrawScreen().AddSystemLine(GbkText(u8"英雄升级!"));
            return;
        case msgid::kHeroRage:
            Bar.HeroAnger = msg.Recog;
            Bar.HeroAngerMax = msg.Param;
            // Decided from the equipment held when this message comes, so a rage item put on or
            // taken off counts here from the next rage message.
            if (TFrmDlg* dialogs = Dialogs()) dialogs->DHeroSpleen->SetVisible(WearsRageItem());
            return;
        default:
            return;
    }
}

void THeroArea::HeroMagicMessage(const TMessageHeader& msg, const std::string& body) {
    TMagicLists& lists = magics_;
    const uint8_t job = ComboChoicesJob(Actors.CompanionActor);
    switch (msg.Ident) {
        case msgid::kHeroAddMagic:
            // An empty body holds no record to read, so it adds nothing.
            if (!body.empty()) AddMagic(lists, ReadMagicRecord(body), job);
            return;
        case msgid::kHeroMagicList:
            // The combo list is not emptied: a combo sent again replaces its own record.
            lists.MagicList.clear();
            lists.InnerMagicList.clear();
            // Goes through the same AddMagic as a single added magic, so both messages file a
            // record alike. A list without records leaves the two lists above empty.
            for (const TClientMagic& magic : ReadMagicList(body)) AddMagic(lists, magic, job);
            return;
        case msgid::kHeroDeleteMagic:
            DeleteMagic(lists, static_cast<uint16_t>(msg.Recog));
            return;
        case msgid::kHeroMagicTraining:
            // Recog names the magic and the low byte of Param is passed with it; Tag and Series
            // are joined into one number, as a single word could not hold it.
            SetMagicTraining(lists, static_cast<uint16_t>(msg.Recog), static_cast<uint8_t>(msg.Param),
                             PackLowWords(msg.Tag, msg.Series));
            return;
        default:
            return;
    }
}

// Only tells the server; the key in the local magic lists is not changed here.
void THeroArea::SendHeroMagicKeyChange(uint16_t magicId, uint8_t key) {
    link_.SendRequest(reqid::kHeroMagicKeyChange, magicId, key, 0, 0);
}

void THeroArea::SendRetrieveHero(uint8_t selector, const std::string& name) {
    // Sent as a text frame because the name travels in the body; the other requests here carry
    // numbers only.
    link_.SendFrame(TextRequest(reqid::kRetrieveHero, selector, 0, name), 1);
}

void THeroArea::SendHeroAutoOpenDefence(int32_t value) {
    // Called from the kHeroAppear arm with 1, after the acknowledgement.
    link_.SendRequest(reqid::kHeroAutoOpenDefence, value, 0, 0, 0);
}
// The job is read from the hero state at the moment of sending, so DeputyHeroJob must hold the
// choice before this is called.
void THeroArea::SendDeputyHeroJob() { link_.SendRequest(reqid::kDeputyHeroJob, 0, hero_.DeputyHeroJob, 0, 0); }
void THeroArea::SendQueryAssessHero() { link_.SendRequest(reqid::kQueryAssessHero, 0, 0, 0, 0); }
void THeroArea::SendAssessMentHero() { link_.SendRequest(reqid::kAssessHero, 0, 0, 0, 0); }
void THeroArea::SendTrainingHero() { link_.SendRequest(reqid::kTrainingHero, 0, 8, 9, 0); }

}  // namespace vq
