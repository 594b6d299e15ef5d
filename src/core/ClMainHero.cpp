// The message area of the companion hero: its arm, the hero's coming and going, its values and magics,
// and its requests. The item messages are in ClMainHeroItems.cpp, the stored-hero lists in
// ClMainHeroLists.cpp.
#include <string>

#include "actors/Actor.h"
#include "core/BodyCodec.h"
#include "core/ClMain.h"
#include "core/HUtil32.h"
#include "core/HeaderCodec.h"
#include "core/MessageRecords.h"
#include "core/ProtocolIds.h"
#include "dialogs/FState.h"
#include "dialogs/hero/HeroStateWindow.h"
#include "engine/SoundUtil.h"
#include "platform/text/Gbk.h"
#include "world/DrawScrn.h"
#include "world/MShare.h"
#include "world/MShareAssistant.h"
#include "world/MShareBar.h"
#include "world/MShareHero.h"
#include "world/MShareMagic.h"
#include "world/MSharePlay.h"
#include "world/MShareTables.h"
#include "world/PlayScn.h"

namespace vq {
namespace {

// With the experience filter on, gains up to this give no chat line.
constexpr uint32_t kFilteredHeroGain = 2000;
constexpr size_t kRageItemSlot = 9;
constexpr uint8_t kRageItemKind = 25, kRageItemShape = 9;
constexpr int32_t kHeroEffectKind = 4;

TClientMagic MagicOf(std::string_view code) {
    return TClientMagic::FromBytes(ReadBodyRecord<TClientMagic::kSize>(code));
}

// The hero's rage bar shows while its slot 9 holds the rage item.
bool WearsRageItem() {
    const TClientItem& item = Slots.HeroEquipSlots[kRageItemSlot];
    return !item.IsEmpty() && item.Std.Kind() == kRageItemKind && item.Std.Shape() == kRageItemShape;
}

// What a removed hero leaves behind: its inner force, meridians, loyalty, equipment, bag and every magic
// list.
void ForgetHeroData() {
    Hero.InnerForceOn = false;
    Hero.InnerForceLevel = 0;
    Hero.InnerForceExp = Hero.InnerForceNextExp = 0;
    Hero.Loyalty = 0;
    Hero.MeridianState.fill(0);
    Slots.HeroEquipSlots.fill(TClientItem{});
    Slots.HeroBagSlots.fill(TClientItem{});
    // The inner-force list goes too, so that the next hero does not show this one's inner skills.
    HeroMagicLists.Reset();
}

}  // namespace

void TfrmMain::ClientHeroMessage(const TMessageHeader& msg, const std::string& body) {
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

void TfrmMain::HeroPresenceMessage(const TMessageHeader& msg, const std::string& body) {
    TActor* actor = playScene_->FindActorById(msg.Recog);
    switch (msg.Ident) {
        case msgid::kHeroAppear: {
            playScene_->SendMsg(msgid::kHeroAppear, msg.Recog, msg.Param, msg.Tag, msg.Series, 0, 0, {}, 0);
            Bar.CallHeroFlag = false;
            if (FrmDlg) FrmDlg->HeroStateWindow().HeroAppeared();
            TActor* hero = Actors.CompanionActor;
            if (!hero) return;
            hero->Sex = static_cast<uint8_t>(msg.Tag & 0xFF);
            hero->Job = static_cast<uint8_t>(msg.Param & 0xFF);
            if (FrmDlg) FrmDlg->DHeroIcon->SetVisible(true);
            SendRequest(reqid::kHeroAcknowledge, 0, 0, 0, 0);
            if (Assistant.HeroAutoShield) SendHeroAutoOpenDefence(1);
            return;
        }
        case msgid::kHeroLook: {
            const CreatureRecord record = ReadCreatureRecord(body);
            playScene_->SendMsg(msgid::kHeroLook, msg.Recog, msg.Param, msg.Tag, msg.Series, record.feature,
                                record.state, {}, 0);
            actor = playScene_->FindActorById(msg.Recog);
            if (!actor) return;
            if (msg.Recog >= 1) StartSecondHumanEffect(*actor);
            engine::MyPlaySound("wav\\HeroLogin.wav");
            return;
        }
        case msgid::kHeroGone:
            // The actor stays in the scene; only the reference and the windows go.
            if (FrmDlg) FrmDlg->HeroStateWindow().HideHeroWindows();
            Actors.CompanionActor = nullptr;
            Bar.CallHeroFlag = true;
            return;
        case msgid::kHeroDeleted:
            if (!actor || actor != Actors.CompanionActor) return;
            playScene_->DeleteActor(msg.Recog);
            Actors.CompanionActor = nullptr;
            Bar.CallHeroFlag = true;
            ForgetHeroData();
            if (FrmDlg) FrmDlg->HeroStateWindow().HeroRemoved();
            return;
        case msgid::kHeroMark:
            Guards.HeroCallMark = true;
            return;
        case msgid::kHeroEffect:
            if (actor) SetHumanEffect(*actor, kHeroEffectKind);
            return;
        case msgid::kHumanEffect:
            if (actor) SetHumanEffect(*actor, msg.Param);
            return;
        default:
            return;
    }
}

void TfrmMain::HeroValueMessage(const TMessageHeader& msg, const std::string& body) {
    TActor* hero = Actors.CompanionActor;
    switch (msg.Ident) {
        case msgid::kHeroAbility:
            if (!hero) return;
            hero->Sex = static_cast<uint8_t>(msg.Recog & 0xFF);
            hero->Job = static_cast<uint8_t>(msg.Tag & 0xFF);
            Hero.Loyalty = msg.Series;
            hero->Abil = TActorAbility::FromBytes(ReadBodyRecord<TActorAbility::kSize>(body));
            return;
        case msgid::kHeroSubAbility:
            Hero.Accuracy = static_cast<uint8_t>(msg.Param & 0xFF);
            Hero.Agility = static_cast<uint8_t>((msg.Param >> 8) & 0xFF);
            Hero.MagicResist = static_cast<uint8_t>(msg.Recog & 0xFF);
            Hero.PoisonResist = static_cast<uint8_t>(msg.Tag & 0xFF);
            Hero.PoisonRecover = static_cast<uint8_t>((msg.Tag >> 8) & 0xFF);
            Hero.HpRecover = static_cast<uint8_t>(msg.Series & 0xFF);
            Hero.MpRecover = static_cast<uint8_t>((msg.Series >> 8) & 0xFF);
            return;
        case msgid::kHeroWeights:
            if (!hero) return;
            hero->Abil.Weight = static_cast<uint16_t>(msg.Recog);
            hero->Abil.WearWeight = static_cast<uint16_t>(msg.Param);
            hero->Abil.HandWeight = static_cast<uint16_t>(msg.Tag);
            return;
        case msgid::kHeroExperience: {
            if (!hero) return;
            hero->Abil.Exp = static_cast<uint32_t>(msg.Recog);
            const auto gain = static_cast<uint32_t>(PackLowWords(msg.Param, msg.Tag));
            if (Assistant.ExpFiltrate && gain <= kFilteredHeroGain) return;
            drawScreen_->AddChatLine(std::to_string(gain) + GbkText(u8" 英雄经验值增加."), 0xFFFFFFFF, 0xFFFF0000);
            return;
        }
        case msgid::kHeroLevelUp:
            if (!hero) return;
            hero->Abil.Level = static_cast<uint16_t>(msg.Param);
            drawScreen_->AddSystemLine(GbkText(u8"英雄升级!"));
            return;
        case msgid::kHeroRage:
            Bar.HeroAnger = msg.Recog;
            Bar.HeroAngerMax = msg.Param;
            if (FrmDlg) FrmDlg->DHeroSpleen->SetVisible(WearsRageItem());
            return;
        default:
            return;
    }
}

void TfrmMain::HeroMagicMessage(const TMessageHeader& msg, const std::string& body) {
    TMagicLists& lists = HeroMagicLists;
    const uint8_t job = ComboChoicesJob(Actors.CompanionActor);
    switch (msg.Ident) {
        case msgid::kHeroAddMagic:
            if (!body.empty()) AddMagic(lists, MagicOf(body), job);
            return;
        case msgid::kHeroMagicList:
            // The combo list is not emptied: a combo sent again replaces its own record.
            lists.MagicList.clear();
            lists.InnerMagicList.clear();
            for (const std::string& field : SplitAllFields(body, "/")) AddMagic(lists, MagicOf(field), job);
            return;
        case msgid::kHeroDeleteMagic:
            DeleteMagic(lists, static_cast<uint16_t>(msg.Recog));
            return;
        case msgid::kHeroMagicTraining:
            SetMagicTraining(lists, static_cast<uint16_t>(msg.Recog), static_cast<uint8_t>(msg.Param),
                             PackLowWords(msg.Tag, msg.Series));
            return;
        default:
            return;
    }
}

void TfrmMain::SendHeroMagicKeyChange(uint16_t magicId, uint8_t key) {
    SendRequest(reqid::kHeroMagicKeyChange, magicId, key, 0, 0);
}

void TfrmMain::SendRetrieveHero(uint8_t selector, const std::string& name) {
    SendItemRequest(reqid::kRetrieveHero, selector, 0, name);
}

void TfrmMain::SendHeroAutoOpenDefence(int32_t value) { SendRequest(reqid::kHeroAutoOpenDefence, value, 0, 0, 0); }
void TfrmMain::SendDeputyHeroJob() { SendRequest(reqid::kDeputyHeroJob, 0, Hero.DeputyHeroJob, 0, 0); }
void TfrmMain::SendQueryAssessHero() { SendRequest(reqid::kQueryAssessHero, 0, 0, 0, 0); }
void TfrmMain::SendAssessMentHero() { SendRequest(reqid::kAssessHero, 0, 0, 0, 0); }
void TfrmMain::SendTrainingHero() { SendRequest(reqid::kTrainingHero, 0, 8, 9, 0); }

}  // namespace vq
