// The play screen's creature factory, the delivery of creature messages and the removal of creatures.
#include <algorithm>
#include <charconv>
#include <exception>
#include <initializer_list>

#include "actors/Actor.h"
#include "actors/ActorClasses.h"
#include "actors/MagicEff.h"
#include "core/ClMain.h"
#include "core/ClMainMiniMap.h"
#include "core/DebugLog.h"
#include "core/HUtil32.h"
#include "core/ProtocolIds.h"
#include "dialogs/FState.h"
#include "platform/sys/Clock.h"
#include "world/BadInput.h"
#include "world/Directions.h"
#include "world/MShare.h"
#include "world/MSharePlay.h"
#include "world/MShareWorld.h"
#include "world/PlayScn.h"

namespace vq {

namespace {

// The messages that create their creature on first sight.
bool CreatesOnFirstSight(uint16_t ident) {
    for (uint16_t creating : {msgid::kRideRun, msgid::kStepBack, msgid::kTurn, msgid::kWalk, msgid::kRun,
                              msgid::kMonsterAppear, msgid::kMonsterShow, msgid::kDeath, msgid::kCorpse,
                              msgid::kMultiCellMove, msgid::kWalkSecond}) {
        if (ident == creating) return true;
    }
    return false;
}

// A whole text as a decimal number; false when it is not one.
bool ParseNumber(std::string_view text, int32_t& value) {
    // A number followed by anything else, such as "12a", is refused, as are a leading space, a
    // plus sign and a value too large for 32 bits. On a refusal value may already have been
    // overwritten (12 in this example), so callers must use it only after true.
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end && !text.empty();
}

void SwitchOverlay(bool& on, int32_t& code, uint32_t& tick, int32_t& frame, int32_t value, uint32_t now) {
    on = true;
    code = value;
    tick = now;
    frame = 0;
}

}  // namespace

TActor* TPlayScene::CreateActorByRace(int32_t id, uint16_t x, uint16_t y, uint8_t dir, int32_t feature,
                                      int32_t state, int32_t fx1, int32_t fx2, int32_t fx3) {
    // A listed creature comes back unchanged and the other arguments are ignored, which keeps this
    // factory from listing an id twice.
    if (TActor* existing = FindActorById(id)) return existing;
    if (IsTransformingId(id)) return nullptr;
    if (!OnMap(x, y)) {
        ReportBadInput(BadInput::CellOutsideMap, "TPlayScene.CreateActorByRace: cell outside the map");
        return nullptr;
    }
    const uint8_t race = FeatureRace(feature);
    const ActorClass actorClass = ActorClassOfRace(race);
    // A race without its own class is reported but still created, with the base class.
    if (actorClass == ActorClass::Base) {
        ReportBadInput(BadInput::RaceWithoutClass, "TPlayScene.CreateActorByRace: race " + std::to_string(race) +
                                                       " has no class of its own");
    }
    // Room is made only after the id and the cell have been accepted, so a refused creation pushes
    // nobody out.
    MakeRoomForActor();
    std::unique_ptr<TActor> actor = MakeActor(actorClass);
    TActor& a = *actor;
    a.Scene = this;
    a.RecogId = static_cast<uint32_t>(id);
    a.CellX = a.DisplayX = x;
    a.CellY = a.DisplayY = y;
    a.SetDirChecked(dir);
    a.Feature = feature;
    a.Race = race;
    a.HairCode = FeatureHair(feature);
    a.DressCode = FeatureDress(feature);
    a.WeaponCode = FeatureWeapon(feature);
    a.Appearance = FeatureAppearance(feature);
    // Races 100, 101 and 250 are the human races 0, 1 and 150 of the other sex.
    a.Sex = 0;
    // Race 101 is stored as race 1 with Sex 1. The class was chosen above from the race as sent,
    // and later tests of Race see only the reduced number.
    if (race == 100 || race == 101 || race == 250) {
        a.Sex = 1;
        a.Race = static_cast<uint8_t>(race - 100);
    }
    a.State = state;
    a.SayLines[0].clear();
    const uint32_t now = sys::TickMs();
    if (fx1 > 0) SwitchOverlay(a.Overlay1On, a.Overlay1Code, a.Overlay1Tick, a.Overlay1Frame, fx1, now);
    if (fx2 > 0) SwitchOverlay(a.Overlay2On, a.Overlay2Code, a.Overlay2Tick, a.Overlay2Frame, fx2, now);
    if (fx3 > 0) SwitchOverlay(a.Overlay3On, a.Overlay3Code, a.Overlay3Tick, a.Overlay3Frame, fx3, now);
    // The list takes ownership here; the object itself does not move, so the reference a stays
    // valid for the return.
    ActorList.push_back(std::move(actor));
    return &a;
}

void TPlayScene::SendMsg(uint16_t ident, int32_t id, int32_t x, int32_t y, int32_t dir, int32_t feature,
                         int32_t state, const std::string& text, int32_t extra) {
    try {
        // This comes before any lookup, so no creature pointer is held here while removed
        // creatures are freed.
        FreeRemovedActors();
        switch (ident) {
            case msgid::kDisappear: {
                TActor* actor = FindActorById(id);
                // The companion, a creature due to be deleted after its action and one with a
                // transformation pending stay listed, and the message is dropped. An unknown id
                // passes on to DeleteActor, which then finds nothing to do.
                if (actor && (actor == Actors.CompanionActor || actor->DeleteAfterAction || actor->TransformId != 0)) return;
                DeleteActor(id);
                return;
            }
            case msgid::kEnterPlay:
            case msgid::kHeroAppear:
            case msgid::kHeroLook:
                FindOrCreateOwn(ident, id, x, y, dir, feature, state);
                return;
            case msgid::kNewMap:
            case msgid::kMapChange:
                SwitchMap(ident, x, y, text);
                return;
            default:
                DeliverToActor(ident, id, x, y, dir, feature, state, text, extra);
                return;
        }
    } catch (const std::exception&) {
        // What a message changed before the exception stays changed; only the rest of its handling
        // is lost.
        WriteDebugLog("TPlayScene.SendMsg");
    }
}

void TPlayScene::FindOrCreateOwn(uint16_t ident, int32_t id, int32_t x, int32_t y, int32_t dir, int32_t feature,
                                 int32_t state) {
    TActor* actor = FindActorById(id);
    // The hero's creature never becomes the player's: the hero's removal (20021) would take the player
    // along. Such an entry leaves the player's creature as it was.
    if (ident == msgid::kEnterPlay && actor && actor == Actors.CompanionActor) return;
    const bool created = !actor;
    if (created) {
        actor = CreateActorByRace(id, static_cast<uint16_t>(x), static_cast<uint16_t>(y), static_cast<uint8_t>(dir),
                                  feature, state, 0, 0, 0);
        if (!actor) return;
        // The low byte of dir is the direction and the next byte the light: 0x0305 means direction
        // 5 and light 3. A creature that was already listed keeps its light level.
        actor->LightLevel = (dir >> 8) & 0xFF;
    }
    // kHeroLook matches neither branch: it makes sure the creature exists and leaves both
    // references alone.
    if (ident == msgid::kEnterPlay) {
        // Only a creature made just now gets the turn message; one already in view carries on with
        // what it was doing.
        if (created) actor->QueueMsg(msgid::kTurn, x, y, dir & 0xFF, feature, state, {}, 0);
        Actors.PlayerActor = actor;
    } else if (ident == msgid::kHeroAppear) {
        Actors.CompanionActor = actor;
    }
}

void TPlayScene::SwitchMap(uint16_t ident, int32_t x, int32_t y, const std::string& mapName) {
    // The new map's file may not be read yet: its cell is checked against the coordinate range only.
    if (!InCellRange(x, y)) {
        ReportBadInput(BadInput::MapCellOutOfRange, "TPlayScene.SwitchMap: map change to a cell outside the range");
        return;
    }
    if (map_) map_->SwitchMap(mapName, x, y);
    // An open minimap asks for the new map's picture.
    if (FrmDlg && FrmDlg->DWMiniMap->Visible) {
        WorldInfo.MiniMapNumber = -1;
        if (frmMain) frmMain->MiniMapArea().SendMiniMapQuery();
    }
    // After kMapChange the creatures stay as they are; only kNewMap goes on to take out the player
    // and the companion.
    if (ident != msgid::kNewMap || !Actors.PlayerActor) return;
    // The player's object stays referenced after it leaves the list, and the cell conversions keep
    // reading its display cell, so it has to hold the new position already.
    Actors.PlayerActor->CellX = Actors.PlayerActor->DisplayX = x;
    Actors.PlayerActor->CellY = Actors.PlayerActor->DisplayY = y;
    // The server's next player and companion messages create the creatures anew; the references keep
    // the old objects meanwhile.
    DelActor(Actors.PlayerActor);
    if (Actors.CompanionActor) DelActor(Actors.CompanionActor);
}

void TPlayScene::DeliverToActor(uint16_t ident, int32_t id, int32_t x, int32_t y, int32_t dir, int32_t feature,
                                int32_t state, const std::string& text, int32_t extra) {
    TActor* actor = FindActorById(id);
    if (CreatesOnFirstSight(ident)) {
        if (!actor) {
            // The text may carry two overlay codes "fx2/fx1"; the extra value is the third.
            std::string first, rest;
            // The order in the text is reversed: "7/12" gives fx2 = 7 and fx1 = 12. Without a
            // second part all three codes stay 0 and extra is not used.
            SplitNextField(text, "/", first, rest);
            int32_t fx1 = 0, fx2 = 0, fx3 = 0;
            if (!rest.empty()) {
                // One unreadable code drops the whole message, so no creature is made from it.
                if (!ParseNumber(rest, fx1) || !ParseNumber(first, fx2)) {
                    WriteDebugLog("TPlayScene.SendMsg");
                    return;
                }
                fx3 = extra;
            }
            actor = CreateActorByRace(id, static_cast<uint16_t>(x), static_cast<uint16_t>(y),
                                      static_cast<uint8_t>(dir), feature, state, fx1, fx2, fx3);
        }
        if (actor) {
            // Job has to be read before the next line cuts dir down to its low byte: 0x0203 gives
            // Job 2 and direction 3.
            if (ident == msgid::kTurn) actor->Job = static_cast<uint8_t>(dir >> 8);
            dir &= 0xFF;
            if (ident == msgid::kCorpse) actor->Dead = actor->CorpseShown = true;
        }
    }
    // This also catches a creation that was refused, because the cell is off the map or the id is
    // waiting for its transformation.
    if (!actor) {
        ReportBadInput(BadInput::UnknownActorId, "TPlayScene.SendMsg: message for a creature not in view dropped");
        return;
    }
    int32_t number = 0;
    // The named cases write to the creature at once and reuse the general arguments for other
    // values, such as feature for State or x and y for the second bar. Everything else is queued
    // on the creature in arrival order, without its text and extra value.
    switch (ident) {
        case msgid::kFeatureChanged:
            ApplyLooksText(*actor, feature, state, text);
            break;
        case msgid::kFeatureAndState:
            actor->State = feature;
            actor->AttackSpeed = static_cast<uint8_t>(state);
            // A text that is not a number leaves the tint as it was.
            if (ParseNumber(text, number)) actor->BodyTint = static_cast<uint8_t>(number);
            break;
        case msgid::kCreatureSceneMessage:
            actor->FeatureEx2 = static_cast<uint32_t>(state);
            actor->BodyTint = static_cast<uint8_t>(feature);
            actor->DecodeFeature();
            break;
        case msgid::kSceneMessage:
            actor->Bar2Value = static_cast<uint16_t>(x);
            actor->Bar2Max = static_cast<uint16_t>(y);
            break;
        default:
            actor->QueueMsg(ident, x, y, dir, feature, state, {}, 0);
            break;
    }
}

// The text is read from left to right and cut down on the way, hence the copy. Its full form is
// weapon key/effect key#stall name|emblem numbers: "3/8#Shop|100/4/0/0" sets the keys 3 and 8, the
// name Shop and one emblem. A part whose separator is missing keeps its former value.
void TPlayScene::ApplyLooksText(TActor& actor, int32_t feature, int32_t state, std::string text) {
    actor.HasEmblems = false;
    actor.Feature = feature;
    actor.FeatureEx = static_cast<uint32_t>(state);
    actor.DecodeFeature();
    if (const size_t hash = text.find('#'); hash != std::string::npos) {
        if (hash > 0) {
            SplitNextField(std::string_view(text).substr(0, hash), "/", actor.WeaponKey, actor.EffectKey);
            text.erase(0, hash + 1);
            actor.DecodeFeature();
        } else {
            // A leading # means that only keys follow. "#/5" sets the weapon key to 5 and leaves
            // the effect key alone, while "#3/8" sets both. Stall name and emblems are not looked
            // for.
            const std::string keys = text.substr(1);
            if (!keys.empty() && keys[0] == '/') {
                actor.WeaponKey = keys.substr(1);
            } else {
                SplitNextField(keys, "/", actor.WeaponKey, actor.EffectKey);
            }
            actor.DecodeFeature();
            return;
        }
    }
    actor.EmblemFrame = 0;
    if (const size_t bar = text.find('|'); bar != std::string::npos) {
        // A leading bar makes all the rest the stall name, so HasEmblems stays false.
        if (bar == 0) {
            actor.StallName = text.substr(1);
            actor.DecodeFeature();
            return;
        }
        actor.StallName = text.substr(0, bar);
        text.erase(0, bar + 1);
        actor.DecodeFeature();
    }
    if (text.empty()) return;
    actor.HasEmblems = true;
    // Four numbers per emblem; the creature holds five, further groups are not kept.
    std::string field;
    auto next = [&] {
        SplitNextField(text, "/", field, text);
        return StrToIntSafe(field, 0);
    };
    // A number that is missing or unreadable counts as 0, so a group cut short still fills its
    // slot: "100/4" gives start 100, count 4 and the position 0, 0.
    for (size_t i = 0; i < TActor::kEmblemCount && !text.empty(); ++i) {
        actor.EmblemStart[i] = static_cast<uint16_t>(next());
        actor.EmblemCount[i] = static_cast<uint8_t>(next());
        actor.EmblemX[i] = next();
        actor.EmblemY[i] = next();
    }
}

// The player and companion references are left out on purpose of this list: an object they name
// stays in RemovedActors until they point elsewhere.
void TPlayScene::ForgetActor(const TActor* actor) {
    for (TActor** ref : {&Actors.TargetActor, &Actors.FocusedActor, &Actors.MagicTargetActor}) {
        if (*ref == actor) *ref = nullptr;
    }
}

// The effects let go first, then ownership passes to RemovedActors, so pointers to the creature
// remain valid until FreeRemovedActors. The indices behind it move down by one.
void TPlayScene::RemoveAt(size_t index) {
    ForgetEffectActor(ActorList[index].get());
    RemovedActors.push_back(ActorList.Take(index));
}

void TPlayScene::MakeRoomForActor() {
    if (ActorList.size() < kMaxActors) return;
    const TActor* p = Actors.PlayerActor;
    std::ptrdiff_t farthest = -1;
    int64_t farthestDistance = -1;
    for (size_t i = 0; i < ActorList.size(); ++i) {
        const TActor& a = *ActorList[i];
        if (&a == Actors.PlayerActor || &a == Actors.CompanionActor) continue;
        // The distance is the larger of the two axis distances: from (10, 10), a creature at (30,
        // 5) is 20 away. Without a player every distance is 0, and since only a greater one
        // replaces the choice, the first creature that may go is taken.
        const int64_t distance =
            p ? std::max(std::abs(int64_t{a.CellX} - p->CellX), std::abs(int64_t{a.CellY} - p->CellY)) : 0;
        if (distance > farthestDistance) {
            farthest = static_cast<std::ptrdiff_t>(i);
            farthestDistance = distance;
        }
    }
    if (farthest < 0) return;
    // Target, focus and magic target must let go here, or FreeRemovedActors would keep the
    // creature for as long as they name it.
    ForgetActor(ActorList[static_cast<size_t>(farthest)].get());
    RemoveAt(static_cast<size_t>(farthest));
}

void TPlayScene::FreeRemovedActors() {
    std::erase_if(RemovedActors, [this](const std::unique_ptr<TActor>& actor) {
        const TActor* a = actor.get();
        if (a == Actors.PlayerActor || a == Actors.CompanionActor || a == Actors.FocusedActor ||
            a == Actors.TargetActor || a == Actors.MagicTargetActor) {
            // A creature still referenced is kept and looked at again on the next call.
            return false;
        }
        // An effect made after the creature left may name it: it lets go first.
        ForgetEffectActor(a);
        return true;
    });
}

void TPlayScene::ClearActors() {
    try {
        MagicEffects.clear();
        for (const auto& actor : ActorList) ForgetEffectActor(actor.get());
        ActorList.clear();
        // The references are reset before FreeRemovedActors runs, because it keeps every creature
        // they still name.
        Actors.Reset();
        FreeRemovedActors();
    } catch (const std::exception&) {
        WriteDebugLog("TPlayScene.ClearActors");
    }
}

void TPlayScene::ClearOtherActors() {
    MagicEffects.clear();
    // Walking backwards keeps the remaining indices right while entries are taken out.
    for (size_t i = ActorList.size(); i-- > 0;) {
        TActor* actor = ActorList[i].get();
        if (actor == Actors.PlayerActor || actor == Actors.CompanionActor) continue;
        ForgetEffectActor(actor);
        // The returned owner is dropped, so the creature is destroyed at once instead of waiting
        // in RemovedActors. The caller must not be stepping it or hold a pointer to it.
        ActorList.Take(i);
    }
    // All three are cleared without a check, even when one names the player or the companion, who
    // stay listed.
    Actors.TargetActor = Actors.FocusedActor = Actors.MagicTargetActor = nullptr;
}

void TPlayScene::DeleteActor(int32_t id) {
    try {
        // The loop runs until the id is no longer found, so several entries with the same id all
        // go.
        while (TActor* actor = FindActorById(id)) {
            ForgetActor(actor);
            RemoveAt(static_cast<size_t>(IndexOf(actor)));
        }
    } catch (const std::exception&) {
        WriteDebugLog("TPlayScene.DeleteActor");
    }
}

void TPlayScene::DelActor(TActor* actor) {
    // A creature that is no longer listed is left alone, so a second kNewMap before the player is
    // created anew removes nothing twice.
    const std::ptrdiff_t at = IndexOf(actor);
    if (at >= 0) RemoveAt(static_cast<size_t>(at));
}

TActor* TPlayScene::ButchAnimal(int32_t x, int32_t y) const {
    for (const auto& actor : ActorList) {
        // The cell itself and its eight neighbours count, and the first match in list order wins.
        // Race 0 is passed over, and with it race 100, which CreateActorByRace stores as 0.
        if (actor->Dead && actor->Race != 0 && std::abs(actor->CellX - x) <= 1 && std::abs(actor->CellY - y) <= 1) {
            return actor.get();
        }
    }
    return nullptr;
}

}  // namespace vq
