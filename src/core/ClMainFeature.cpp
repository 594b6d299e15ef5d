// The message area of the player's small features: secondary values, the door and game notices, the
// gem-socket window's answers, marks over creatures, the item effect list, the countdown, a few player
// values, the notebook, the bar's attack-mode text, the glory level, the game-password window and the
// server's order to end the client. The cell effects of 716 are in ClMainFeatureEffects.cpp, the
// ranking boards in ClMainRanking.cpp.
#include "core/ClMainFeature.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "actors/Actor.h"
#include "core/BodyCodec.h"
#include "core/ClMain.h"
#include "core/ClMainItems.h"
#include "core/DebugLog.h"
#include "core/HUtil32.h"
#include "core/HeaderCodec.h"
#include "core/ProtocolIds.h"
#include "dialogs/FState.h"
#include "dialogs/notice/MessageBoxWindow.h"
#include "dialogs/quest/NotebookWindow.h"
#include "platform/sys/Clock.h"
#include "platform/text/Gbk.h"
#include "world/DrawScrn.h"
#include "world/MShare.h"
#include "world/MShareBar.h"
#include "world/MShareCharacter.h"
#include "world/MShareFeature.h"
#include "world/MShareItems.h"
#include "world/PlayScn.h"

namespace vq {

namespace {

// The marks one creature keeps at most; a further one pushes out the oldest.
constexpr size_t kMaxMarks = 16;
// The entries of the item effect list kept at most.
constexpr size_t kMaxFeatureNames = 256;
// The notice lines of 658 are divided by this character.
constexpr char kNoticeDivider = 27;
constexpr int32_t kNoticeBoxStyle = 2;
// Message 6042's two buttons.
constexpr int32_t kDrillButton = 1, kInlayButton = 2;
// The notebook opens on Param 0; Param 1..5 is the picture of its NPC window.
constexpr int32_t kNotebookNpcFirst = 1, kNotebookNpcLast = 5;

uint8_t Low8(int32_t v) { return static_cast<uint8_t>(v & 0xFF); }
uint8_t High8(int32_t v) { return static_cast<uint8_t>((v >> 8) & 0xFF); }

// A whole decimal number (an optional sign, then digits only) that fits in 32 bits.
std::optional<int32_t> WholeNumber(std::string_view text) {
    std::string_view digits = text;
    if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) digits.remove_prefix(1);
    if (digits.empty() || digits.size() > 10 || !IsAllDigits(digits)) return std::nullopt;
    const int64_t magnitude = std::stoll(std::string(digits));
    const int64_t value = text.front() == '-' ? -magnitude : magnitude;
    if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
    return static_cast<int32_t>(value);
}

// The two offsets "x/y" of a mark; a number that is not whole adds no mark and writes one log line.
std::optional<std::pair<int16_t, int16_t>> MarkOffsets(std::string_view text, uint16_t ident) {
    std::string first, rest;
    SplitNextField(text, "/", first, rest);
    const std::optional<int32_t> x = WholeNumber(first), y = WholeNumber(rest);
    if (!x || !y) {
        WriteDebugLog("Mark " + std::to_string(ident) + ": offsets that are not whole numbers");
        return std::nullopt;
    }
    return std::pair{static_cast<int16_t>(*x & 0xFFFF), static_cast<int16_t>(*y & 0xFFFF)};
}

// A mark over a creature; one of a library the game does not know adds nothing.
void AddMark(TActor& actor, uint8_t library, int32_t first, int32_t last, uint8_t repeats,
             std::pair<int16_t, int16_t> offsets) {
    if (!engine::LibraryById(library)) return;
    std::vector<TAttachedAnim>& marks = actor.AttachedAnims;
    if (marks.size() >= kMaxMarks) marks.erase(marks.begin());
    marks.push_back({0, 0, library, static_cast<uint16_t>(first), static_cast<uint16_t>(last), repeats, offsets.first,
                     offsets.second, sys::TickMs()});
}

// 752: accuracy, agility and the five resistances and recoveries packed into the header's bytes.
void SubAbilities(TCharacterState& character, const TMessageHeader& msg) {
    character.Accuracy = Low8(msg.Param);
    character.Agility = High8(msg.Param);
    character.MagicResist = Low8(msg.Recog);
    character.PoisonResist = Low8(msg.Tag);
    character.PoisonRecover = High8(msg.Tag);
    character.HpRecover = Low8(msg.Series);
    character.MpRecover = High8(msg.Series);
}

// 6064: the item effect list, the fields of the body cut at "|".
void FeatureNames(TCharacterState& character, std::string_view body) {
    std::vector<std::string> list;
    std::string rest(body), field;
    while (!rest.empty() && list.size() < kMaxFeatureNames) {
        const std::string text = rest;
        SplitNextField(text, "|", field, rest);
        list.push_back(field);
    }
    character.ItemEffectList = std::move(list);
}

// 20040: "[" and what follows the first ":" after at least one other character.
std::string AttackModeText(const std::string& text) {
    std::string field, rest;
    SplitNextField(text, ":", field, rest);
    return "[" + rest;
}

// 6041..6044: the gem-socket window's mode, buttons and slots.
void HoleMessage(TFeatureState& f, TFrmDlg* dlg, const TMessageHeader& msg) {
    switch (msg.Ident) {
        case msgid::kHoleMode:
            f.HoleMode = Low8(msg.Recog);
            break;
        case msgid::kHoleButtons:
            if (!dlg) break;
            if (msg.Recog == kDrillButton) dlg->DbtDk->Tag = msg.Param != 0 ? 1 : 0;
            if (msg.Recog == kInlayButton) dlg->Dbtxq->Tag = msg.Param != 0 ? 1 : 0;
            break;
        case msgid::kHoleItemCleared:
            if (msg.Recog >= 0 && size_t(msg.Recog) < f.HoleItemSlots.size()) f.HoleItemSlots[size_t(msg.Recog)] = {};
            break;
        default: {
            const size_t slot = msg.Recog > 1 ? size_t(msg.Recog) - 1 : 0;
            if (slot < f.HoleMaterialSlots.size()) f.HoleMaterialSlots[slot] = {};
            f.HoleFlag = 0;
            break;
        }
    }
}

}  // namespace

TFeatureArea::TFeatureArea(const AreaContext& context, TFeatureState& feature, TCharacterState& character,
                           TBarState& bar, TMerchantState& merchant, TActorRefs& actors)
    : TMessageArea(context), StopClient([&form = context.form] { form.StopClientOrderly(); }), feature_(feature),
      character_(character), bar_(bar), merchant_(merchant), actors_(actors) {}

void TFeatureArea::ResetForPlay() {
    feature_.CountdownSeconds = 0;
    feature_.CountdownShown = false;
    feature_.CountdownTick = 0;
    bar_.AttackModeText.clear();
}

void TFeatureArea::ClientFeatureMessage(const TMessageHeader& msg, const std::string& body) {
    TFrmDlg* const dialogs = Dialogs();
    switch (msg.Ident) {
        case msgid::kSubAbility:
            SubAbilities(character_, msg);
            break;
        case msgid::kDoorLocked:
            if (TDrawScreen* screen = form_.DrawScreenIfMade()) screen->AddSystemLine(GbkText(u8"此门被锁定."));
            break;
        case msgid::kNotice: {
            std::string text;
            for (const std::string& line : SplitAllFields(DecodeBodyText(body), std::string(1, kNoticeDivider)))
                text += line + "\\";
            if (!dialogs) break;
            dialogs->MessageBox().MsgDlgStyle = kNoticeBoxStyle;
            if (dialogs->MessageBox().Show(text, mbOK) == mrOk) link_.SendRequest(reqid::kMachineIdentity, 0, 0, 0, 0);
            break;
        }
        case msgid::kCellEffect:
            ShowCellEffect(msg.Series, msg.Param, msg.Tag);
            break;
        case msgid::kHoleMode:
        case msgid::kHoleButtons:
        case msgid::kHoleItemCleared:
        case msgid::kHoleMaterialCleared:
            HoleMessage(feature_, dialogs, msg);
            break;
        case msgid::kCreatureSceneMessage:
            if (TPlayScene* scene = form_.PlaySceneIfMade())
                scene->SendMsg(msgid::kCreatureSceneMessage, msg.Recog, 0, 0, 0, msg.Param, msg.Series & 0xFFFF, "", 0);
            break;
        case msgid::kMark:
            if (!actors_.PlayerActor) break;
            if (const auto offsets = MarkOffsets(DecodeBodyText(body), msg.Ident))
                AddMark(*actors_.PlayerActor, Low8(msg.Tag), msg.Recog, msg.Param, Low8(msg.Series), *offsets);
            break;
        case msgid::kCreatureMark: {
            TPlayScene* scene = form_.PlaySceneIfMade();
            TActor* actor = scene ? scene->FindActorById(msg.Recog) : nullptr;
            if (!actor) break;
            if (const auto offsets = MarkOffsets(body, msg.Ident))
                AddMark(*actor, Low8(msg.Series), msg.Param, msg.Tag, High8(msg.Series), *offsets);
            break;
        }
        case msgid::kFeatureNames:
            FeatureNames(character_, body);
            break;
        case msgid::kCountdown:
            feature_.CountdownSeconds = msg.Recog;
            feature_.CountdownShown = true;
            feature_.CountdownTick = sys::TickMs();
            break;
        case msgid::kAbilityValueLow:
            if (actors_.PlayerActor) actors_.PlayerActor->AbilityValueLow = msg.Recog;
            break;
        case msgid::kAbilityValueHigh:
            if (actors_.PlayerActor) actors_.PlayerActor->AbilityValueHigh = msg.Recog;
            break;
        case msgid::kTerminate:
            if (StopClient) StopClient();
            break;
        case msgid::kGamePassword:
            // The body is not used.
            if (dialogs) dialogs->DChgGamePwd->SetVisible(true);
            break;
        case msgid::kNotebook:
            merchant_.CurrentNpcId = msg.Recog;
            if (!dialogs) break;
            if (msg.Param == 0) dialogs->Notebook().Open();
            if (msg.Param >= kNotebookNpcFirst && msg.Param <= kNotebookNpcLast) dialogs->Notebook().ShowNpc(msg.Param);
            break;
        case msgid::kBottomBarText:
            bar_.AttackModeText = AttackModeText(DecodeBodyText(body));
            break;
        case msgid::kGloryLevel:
            bar_.GloryLevel = static_cast<uint8_t>(std::max(0, msg.Recog) & 0xFF);
            break;
        default:
            form_.LogUnhandledMessage(msg);
            break;
    }
}

}  // namespace vq
