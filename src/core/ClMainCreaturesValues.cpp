// The creature messages that set a creature's values at once: names and name colours, health,
// abilities, the monster values, looks, markers, auras and transformations.
#include "core/ClMainWorld.h"

#include <cstdint>
#include <string>

#include "actors/Actor.h"
#include "actors/ActorClasses.h"
#include "actors/NpcActor.h"
#include "core/BodyCodec.h"
#include "core/ClMain.h"
#include "core/HUtil32.h"
#include "core/MessageRecords.h"
#include "core/ProtocolIds.h"
#include "platform/sys/Clock.h"
#include "platform/text/Gbk.h"
#include "world/Directions.h"
#include "world/MShare.h"
#include "world/MShareCharacter.h"
#include "world/MSharePlay.h"
#include "world/PlayScn.h"

namespace vq {

namespace {

// A name of more lines than this keeps only its first ones.
constexpr size_t kMaxNameLines = 8;
constexpr int32_t kHealthFlashMs = 2000;
// Only this value switches an aura off; 0 switches it on like the rest.
constexpr int32_t kAuraOff = 10;
// A hit taken counts toward the player's recent fighting only while its name shows this colour.
constexpr uint8_t kStruckCountsNameColor = 249;

bool IsHuman(const TActor& actor) { return ActorClassOfRace(actor.Race) == ActorClass::Hum; }

// The text before the first single-byte `c` of a GBK text and the text after it; all of it and ""
// without one.
void CutAt(const std::string& text, char c, std::string& before, std::string& after) {
    // The second byte of a GBK character can equal a backslash or a bar, so a plain byte search
    // could cut a character in half.
    const size_t at = text::GbkFind(text, c);
    // The text is read again after this write, so it must not be the same string as either output;
    // callers that cut a string into itself pass a copy. Without a separator, substr up to npos
    // takes the whole text.
    before = text.substr(0, at);
    after = at == std::string::npos ? std::string() : text.substr(at + 1);
}

}  // namespace

// The text behind the creature record is the name, a slash and the colour. With a level,
// "35|Ann\Guild/255" gives level 35, user name "Ann", suffix "Guild" and colour 255.
// ClientCreatureMessage calls this after passing the message on, so a creature that message
// created can be found here.
void TWorldArea::UpdateCreatureName(const TMessageHeader& msg, const std::string& body, bool withLevel) {
    // A body that ends with the record brings no name, and the creature keeps the one it has.
    if (body.size() <= kCreatureRecordCode) return;
    std::string namePart, colorPart;
    SplitNextField(DecodeBodyText(std::string_view(body).substr(kCreatureRecordCode)), "/", namePart, colorPart);
    TActor* actor = form_.PlayScene().FindActorById(msg.Recog);
    if (!actor) return;
    // Without the level flag a bar is simply part of the name.
    if (withLevel && text::GbkFind(namePart, '|') != std::string::npos) {
        std::string level;
        CutAt(std::string(namePart), '|', level, namePart);
        actor->Abil.Level = static_cast<uint16_t>(StrToIntSafe(level, 0));
    }
    CutAt(namePart, '\\', actor->UserName, actor->NameSuffix);
    // A missing or unreadable colour counts as 0.
    const int32_t color = StrToIntSafe(colorPart, 0);
    actor->NameColor = form_.PaletteColorBGR(color);
    actor->NameColorIndex = static_cast<uint8_t>(color);
}

// A creature whose health was 0 gets its new value without a floating number, so a first value is
// not shown as a gain. From 120 to 95 the number shown is -25. The old value must still be in
// place when the difference is taken.
void TWorldArea::UpdateHealth(TActor& actor, int32_t hp) {
    if (actor.Abil.HP > 0 && hp != actor.Abil.HP) ShowHpChange(actor, ClampToInt32(int64_t{hp} - actor.Abil.HP));
    actor.Abil.HP = hp;
}

void TWorldArea::ShowHpChange(TActor& actor, int32_t change) {
    // The player's own option decides for every creature, and without a player nothing is shown.
    if (!Actors.PlayerActor || !Actors.PlayerActor->Option.ShowBlood) return;
    const uint32_t now = sys::TickMs();
    actor.HpChangeShown = true;
    // A newer change replaces one still on display; the two are not added up.
    actor.HpChange = change;
    actor.HpChangeRise = 0;
    actor.HpChangeStart = now;
    actor.HpChangeStepTick = now;
}

// The value messages; false when the ident is none of them.
bool TWorldArea::ClientCreatureValueMessage(const TMessageHeader& msg, const std::string& body) {
    TPlayScene& scene = form_.PlayScene();
    TActor* found = scene.FindActorById(msg.Recog);
    const uint32_t now = sys::TickMs();
    // These messages are handled whether or not the creature is in view: some create it, some pass
    // the id on, and some concern only the player.
    switch (msg.Ident) {
        case msgid::kSpell:
            QueueSpell(msg.Recog, msg.Series, StrToIntSafe(body, 0), msg.Param, msg.Tag);
            return true;
        case msgid::kSpellTargets:
            SpellTargetsMsg(msg.Recog, msg.Series, StrToIntSafe(body, 0), msg.Param, msg.Tag);
            return true;
        case msgid::kAddSpellTarget:
            AddSpellTarget(msg.Recog, msg.Series, StrToIntSafe(body, 0), msg.Param, msg.Tag);
            return true;
        case msgid::kMagicFire:
            // The target's id comes in the body, since Param and Tag already hold the target cell.
            MagicFireMsg(msg.Recog, msg.Series, BodyRecord<4>(body).I32(0), msg.Param,
                         msg.Tag);
            return true;
        case msgid::kMagicFail:
            MagicFailMsg(msg.Recog);
            return true;
        case msgid::kFeatureChanged:
        case msgid::kFeatureAndState:
            // The new look is too wide for one field and comes in two halves. The plain feature
            // message has only 16 meaningful bits in Series, while the other one uses all of it.
            scene.SendMsg(msg.Ident, msg.Recog, 0, 0, 0, PackLowWords(msg.Param, msg.Tag),
                          msg.Ident == msgid::kFeatureChanged ? (msg.Series & 0xFFFF) : msg.Series,
                          body.empty() ? std::string() : DecodeBodyText(body), 0);
            return true;
        case msgid::kSceneMessage:
            scene.SendMsg(msg.Ident, msg.Recog, msg.Param, msg.Tag, 0, 0, 0, {}, 0);
            return true;
        case msgid::kMonsterAppear: {
            const BodyRecord<16> values(body);
            if (!found) {
                found = scene.CreateActorByRace(msg.Recog, static_cast<uint16_t>(msg.Param),
                                                static_cast<uint16_t>(msg.Tag), static_cast<uint8_t>(msg.Series),
                                                values.I32(0), values.I32(4), 0, 0, 0);
            }
            // Creation can yield no creature; the message still counts as handled.
            if (!found) return true;
            // Set at once, while the appearance itself waits in the creature's queue.
            found->SpecialExtra = values.I32(8);
            found->QueueMsg(msg.Ident, msg.Param, msg.Tag, msg.Series, values.I32(0), values.I32(4), {}, 0);
            return true;
        }
        // The first line is the user name and the rest is kept twice: whole as the suffix, and
        // split into lines without the empty ones. "A\B\\C" gives the name "A", the suffix "B\\C"
        // and the lines "B" and "C". The old lines are cleared first, or they would pile up with
        // each message.
        case msgid::kUserName:
            if (found) {
                std::string rest;
                CutAt(DecodeBodyText(body), '\\', found->UserName, rest);
                found->NameSuffix = rest;
                found->ExtraNameLines.clear();
                while (!rest.empty() && found->ExtraNameLines.size() < kMaxNameLines) {
                    std::string line;
                    // The remainder is both source and output, so a copy is cut. Each turn
                    // shortens it, which ends the loop even when empty lines add nothing to the
                    // count.
                    CutAt(std::string(rest), '\\', line, rest);
                    if (!line.empty()) found->ExtraNameLines.push_back(line);
                }
                found->NameColor = form_.PaletteColorBGR(msg.Param & 0xFF);
                found->NameColorIndex = static_cast<uint8_t>(msg.Param);
            }
            if (Actors.PlayerActor) ReadPlayerOptions(*Actors.PlayerActor);
            return true;
        case msgid::kInputFrozen:
            if (TActor* player = Actors.PlayerActor) player->InputFrozen = true;
            return true;
        case msgid::kAbility:
            // This message is about the player alone: Recog carries the gold here, not a
            // creature's id.
            if (TActor* player = Actors.PlayerActor) {
                player->Gold = msg.Recog;
                player->Job = static_cast<uint8_t>(msg.Param);
                Character.CurrencyAmounts[TCharacterState::kGameGoldAmount] = msg.Tag;
                player->AbilityValueLow = msg.Series & 0xFFFF;
                // Shifted as unsigned, so a negative Series does not smear its sign into the upper
                // half: 131077 (0x20005) splits into 5 and 2.
                player->AbilityValueHigh = static_cast<int32_t>(static_cast<uint32_t>(msg.Series) >> 16);
                // Replaces the whole ability record, health included, without going through
                // UpdateHealth, so no health change is shown.
                player->Abil = TActorAbility::FromBytes(ReadBodyRecord<TActorAbility::kSize>(body));
            }
            return true;
        default:
            break;
    }
    // The rest address a creature in view and do nothing without one.
    switch (msg.Ident) {
        // Each ident handled by the last switch must be listed here too. The list separates a
        // known message for a creature out of view, which is quietly taken, from an unknown ident.
        case msgid::kMonsterValues:
        case msgid::kMonsterFourValues:
        case msgid::kMonsterFourValuesSecond:
        case msgid::kStruck:
        case msgid::kHealthSpell:
        case msgid::kLightValue:
        case msgid::kNameColor:
        case msgid::kObjectEffect:
        case msgid::kHealthBarShow:
        case msgid::kHealthBarHide:
        case msgid::kOverlayEffect:
        case msgid::kHealthFlash:
        case msgid::kTransform:
        case msgid::kMarker:
        case msgid::kActorEffect:
        case msgid::kAura:
        case msgid::kEffectAnimation:
        case msgid::kExplorable:
        case msgid::kCellAndDirection:
            break;
        default:
            // The caller logs the message as unhandled on this answer.
            return false;
    }
    if (!found) return true;
    TActor& actor = *found;
    switch (msg.Ident) {
        case msgid::kMonsterValues: {
            const BodyRecord<8> values(body);
            actor.QueueMsg(msg.Ident, msg.Param, msg.Tag, msg.Series, 0, 0, {}, 0);
            // The target is written to the creature at once and is not part of the queued action;
            // a second such message overwrites it even if the first action has not played yet.
            actor.AttackTargetX = values.U16(0);
            actor.AttackTargetY = values.U16(2);
            actor.AttackTargetId = PackLowWords(values.U16(4), values.U16(6));
            break;
        }
        case msgid::kMonsterFourValues:
        case msgid::kMonsterFourValuesSecond: {
            const BodyRecord<16> values(body);
            actor.QueueMsg(msg.Ident, msg.Param, msg.Tag, msg.Series, 0, 0, {}, 0);
            // The same target values as above in full 32-bit width, with one more behind them.
            actor.AttackTargetX = values.I32(0);
            actor.AttackTargetY = values.I32(4);
            actor.AttackTargetId = values.I32(8);
            actor.AttackExtra = values.I32(12);
            break;
        }
        case msgid::kStruck: {
            const BodyRecord<16> struck(body);
            if (&actor == Actors.PlayerActor) {
                // The player's own action is not cut short by a hit; other creatures end an attack
                // that allows it, before the struck action is placed in the queue.
                if (actor.NameColorIndex == kStruckCountsNameColor) Input.LastStruckTick.Mark(now);
            } else if (actor.AttackCanBeCut()) {
                actor.EndAction();
            }
            actor.ReplaceQueuedMsg(msg.Ident, struck.I32(12), 0, msg.Series, struck.I32(0), struck.I32(4), {},
                                   struck.I32(8));
            // Health changes on arrival, without waiting for the struck action to play.
            UpdateHealth(actor, msg.Param);
            actor.Abil.MaxHP = msg.Tag;
            break;
        }
        case msgid::kHealthSpell:
            // Tag is the mana here and Series the maximum health, whereas the struck and flash
            // messages carry the maximum in Tag.
            UpdateHealth(actor, msg.Param);
            actor.Abil.MP = msg.Tag;
            actor.Abil.MaxHP = msg.Series;
            break;
        case msgid::kLightValue:
            actor.LightLevel = msg.Param;
            break;
        case msgid::kNameColor:
            actor.NameColor = form_.PaletteColorBGR(msg.Param & 0xFF);
            actor.NameColorIndex = static_cast<uint8_t>(msg.Param);
            break;
        case msgid::kObjectEffect:
            // Kind 17 has a table row, so the three zeros are not used.
            ShowObjectEffect(17, actor, 0, 0, 0);
            break;
        case msgid::kHealthBarShow:
            // The player's own health is left as it is. For others it is written directly, so the
            // bar appears without a floating number.
            if (&actor != Actors.PlayerActor) {
                actor.Abil.HP = msg.Param;
                actor.Abil.MaxHP = msg.Tag;
            }
            actor.StateBit0 = true;
            break;
        case msgid::kHealthBarHide:
            actor.StateBit0 = false;
            break;
        case msgid::kOverlayEffect:
            // For other creatures the message is taken and has no effect.
            if (IsHuman(actor)) {
                actor.OverlayEffectOn = true;
                actor.OverlayEffectTick = now;
            }
            break;
        case msgid::kHealthFlash:
            // Unlike UpdateHealth, this shows the number even when the health has not changed, as
            // a change of 0.
            if (actor.Abil.HP > 0) ShowHpChange(actor, ClampToInt32(int64_t{msg.Param} - actor.Abil.HP));
            actor.Abil.HP = msg.Param;
            actor.Abil.MaxHP = msg.Tag;
            actor.FlashOn = true;
            actor.FlashTime = kHealthFlashMs;
            actor.FlashTick = now;
            break;
        case msgid::kTransform: {
            const CreatureRecord record = ReadCreatureRecord(body);
            // The id comes in two halves; the look is stored beside the creature's present one and
            // does not replace it here.
            actor.TransformId = PackLowWords(msg.Param, msg.Tag);
            actor.TransformFeature = record.feature;
            actor.TransformFeatureEx = record.state;
            AddTransformingId(actor.TransformId);
            break;
        }
        case msgid::kMarker: {
            // An empty or unreadable text counts as 0 and turns the marker off; its last value is
            // kept.
            const int32_t value = StrToIntSafe(body, 0);
            actor.MarkerOn = value != 0;
            if (value != 0) actor.MarkerValue = value;
            break;
        }
        case msgid::kActorEffect:
            // Tag is the frame count, Param the first image and Series the library, plus 100 for
            // pictures by direction. Param 930, Tag 10 and Series 51 play images 930 to 939 of
            // library 51 with their sound.
            ShowObjectEffect(11, actor, msg.Tag, msg.Param, msg.Series);
            break;
        case msgid::kAura:
            // An NPC shows it as its head mark; of the rest only humans carry an aura.
            if (auto* npc = dynamic_cast<TNpcActor*>(&actor)) npc->SetHeadMark(msg.Series, msg.Param, msg.Tag);
            if (!IsHuman(actor)) break;
            actor.AuraOn = msg.Series != kAuraOff;
            // Switching off keeps the old position; each message that switches on starts the
            // animation again from its first frame.
            if (actor.AuraOn) {
                actor.AuraX = msg.Param;
                actor.AuraY = msg.Tag;
                actor.AuraFrame = 0;
            }
            break;
        case msgid::kEffectAnimation:
            // Starting from a fresh record drops the cell and the frame left by an earlier effect.
            actor.LoopFx = TLoopFx{};
            actor.LoopFx.Active = true;
            actor.LoopFx.Start = msg.Series;
            actor.LoopFx.Count = msg.Param;
            actor.LoopFx.FrameTime = 100;
            actor.LoopFx.Tick = now;
            actor.LoopFx.Library = ImageLibrary(LibSlot::VqEffect);
            break;
        case msgid::kExplorable: {
            // The mark is a first name line, given once.
            static const std::string mark = GbkText(u8"(可探索)\\");
            // Searching backwards from position 0 only tests the start of the name, so a repeated
            // message adds no second mark. The backslash at the mark's end puts it on a line of
            // its own.
            if (actor.UserName.rfind(mark, 0) != 0) actor.UserName = mark + actor.UserName;
            break;
        }
        case msgid::kCellAndDirection:
            // Applied to the creature directly, not queued as an action.
            actor.SetCellAndDir(static_cast<uint8_t>(msg.Session), static_cast<uint16_t>(msg.Param),
                                static_cast<uint16_t>(msg.Tag), static_cast<uint16_t>(msg.Series));
            break;
        default:
            break;
    }
    return true;
}

}  // namespace vq
