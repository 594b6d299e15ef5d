// The map, world and system messages of the main switch: entering play, the map and its doors,
// title and music, experience, level and money, item and bonus values, timed status marks, the
// server's settings and the window switches. Said texts and chat lines are in ClMainWorldLines.cpp,
// the actions on the local machine in ClMainWorldActions.cpp.
#include "core/ClMainWorld.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "actors/Actor.h"
#include "core/BodyCodec.h"
#include "core/ClMain.h"
#include "core/ClMainHero.h"
#include "core/ClMainItems.h"
#include "core/ClMainInput.h"
#include "core/HUtil32.h"
#include "core/MessageRecords.h"
#include "core/OptionsFile.h"
#include "core/ProtocolIds.h"
#include "dialogs/FState.h"
#include "engine/SoundUtil.h"
#include "platform/bytes/LittleEndian.h"
#include "platform/sys/Clock.h"
#include "platform/text/Gbk.h"
#include "world/BadInput.h"
#include "world/ClEvent.h"
#include "world/DrawScrn.h"
#include "world/MShare.h"
#include "world/MShareAssistant.h"
#include "world/MShareCharacter.h"
#include "world/MShareGroupGuild.h"
#include "world/MShareItems.h"
#include "world/MShareTables.h"
#include "world/MSharePlay.h"
#include "world/MShareWorld.h"
#include "world/PlayScn.h"

namespace vq {

namespace {

// Writes what the server sends into the shared play state and the dialogs, and gives the scene,
// the items area and the hero area their share. Control enters at ClientMapWorldMessage, which
// picks a handler by Ident; whatever it doesn't list falls through to ClientWorldValueMessage, and
// what that doesn't know either is logged. The player's creature, the map and the dialogs may not
// exist yet when a message comes, so the handlers test them before use and still store the values
// that don't depend on them. Several handlers compare with the old value before they overwrite it,
// so their order matters.
constexpr int32_t kGoldSound = 106;
// With the filter on, a gain must be above this to get a chat line: 2000 stays silent, 2001 is
// shown.
constexpr uint32_t kFilteredExperienceGain = 2000;
constexpr size_t kEntryRecordSize = 16;
// Counts GBK bytes, not characters, and covers the item name together with the words after it.
constexpr size_t kBagValueLineBytes = 39;
// The one equipment slot whose durability kEquipDurability sets.
constexpr size_t kDurabilitySlot = 2;
constexpr int32_t kAutoZhuriHitOn = 3;
// The longest status mark, about 24 days. A negative time ends the mark at once.
constexpr int32_t kMaxMarkSeconds = INT32_MAX / 1000;

// The first fee counter that is not zero names how the account was paid.
void AddFeeLine(TDrawScreen& screen) {
    // The order of the rows is the order of preference. With the counters 0, 5, 0, 9 the second
    // row is told and the fourth is never reached; with all four zero no line is added.
    const struct {
        uint16_t count;
        const char8_t* text;
    } fees[] = {
        {LoginStage.FeeDaysId, u8"您当前通过包月帐号充值."},
        {LoginStage.FeeDaysIp, u8"您当前通过包月IP 充值."},
        {LoginStage.FeeHoursIp, u8"您当前通过计时IP 充值."},
        {LoginStage.FeeHoursId, u8"您当前通过计时帐号充值."},
    };
    for (const auto& fee : fees) {
        if (fee.count == 0) continue;
        screen.AddChatLine(GbkText(fee.text), 0x008000, 0xFFFFFF);
        return;
    }
}

// The sound of a ground event as it appears, by its kind range; nullptr for none.
struct EventSoundRange {
    // Both ends belong to the range, so a single kind is written with first equal to last.
    int32_t first;
    int32_t last;
    const char* file;
};
// The ranges don't overlap, so their order is free. Kind 10 falls in the first row and 5003
// matches only the last.
constexpr EventSoundRange kEventSounds[] = {
    {7, 14, "wav\\newysound-mix.wav"},
    {15, 15, "wav\\spring.wav"},
    {16, 16, "wav\\powerup.wav"},
    {5003, 5003, "wav\\HeroLogout.wav"},
};

// The result points to a string literal, so it stays valid and the caller frees nothing.
const char* EventSound(int32_t kind) {
    for (const EventSoundRange& range : kEventSounds) {
        if (kind >= range.first && kind <= range.last) return range.file;
    }
    return nullptr;
}

}  // namespace

// Said texts and chat lines are decoded here, because their handlers take plain text. The other
// handlers get the raw body, since its layout differs by message: a record, an encoded text or
// encoded fields between slashes.
void TWorldArea::ClientMapWorldMessage(const TMessageHeader& msg, const std::string& body) {
    switch (msg.Ident) {
        case msgid::kEnterPlay:
            ClientEnterPlay(msg, body);
            break;
        case msgid::kNewMap:
            ClientNewMap(msg, body);
            break;
        case msgid::kSaid:
            ClientSaid(msg, DecodeBodyText(body));
            break;
        // These idents share a handler that looks at Ident again, so a new chat ident must be
        // added here and, if it behaves differently, there too.
        case msgid::kCenterOrScrollLine:
        case msgid::kChatLineFirst:
        case msgid::kChatLineFirst + 1:
        case msgid::kChatLineFirst + 2:
        case msgid::kSellerLine:
        case msgid::kChatLineLast:
        case msgid::kChatLineExtra:
            ClientChatLine(msg, DecodeBodyText(body));
            break;
        case msgid::kPlaySoundFile:
        case msgid::kOpenText:
        case msgid::kTextFile:
        case msgid::kOpenWebPage:
            ClientServerAction(msg, body);
            break;
        case msgid::kPathTarget:
            form_.PlayerInput().ClientPathTarget(msg.Param, msg.Tag);
            break;
        default:
            ClientWorldValueMessage(msg, body);
            break;
    }
}

// The scene gets the message before the play scene is entered and before the player's creature is
// touched, so the lines below work with the creature of this entry.
void TWorldArea::ClientEnterPlay(const TMessageHeader& msg, const std::string& body) {
    const BodyRecord<kEntryRecordSize> r(body);
    form_.PlayScene().SendMsg(msgid::kEnterPlay, msg.Recog, msg.Param, msg.Tag, msg.Series, r.I32(0), r.I32(4), {}, 0);
    form_.EnterPlayScene();
    link_.SendRequest(reqid::kClearPending, 0, 0, 0, 0);
    // Only a 1 counts as on here, while ApplyServerSettings takes a byte other than 0 as on and
    // overwrites this value.
    GroupGuild.AllowGroup = r.U8(8) == 1;
    // The player's creature of a 50 is a new one, even where an earlier one of the same id was kept: it
    // takes input until the server freezes it.
    if (TActor* player = Actors.PlayerActor) player->InputFrozen = false;
    AddFeeLine(form_.DrawScreen());
}

// The old title is cleared at once and stays empty until kMapMusic brings the new one, so the new
// map is not shown under the old name.
void TWorldArea::ClientNewMap(const TMessageHeader& msg, const std::string& body) {
    info_.MapTitle.clear();
    form_.PlayScene().SendMsg(msgid::kNewMap, 0, msg.Param, msg.Tag, msg.Series, 0, 0, DecodeBodyText(body), 0);
}

// The player's creature is looked up once for all arms and may be null; the arms that need it
// leave early.
void TWorldArea::ClientWorldValueMessage(const TMessageHeader& msg, const std::string& body) {
    TActor* player = Actors.PlayerActor;
    switch (msg.Ident) {
        // The body is the title, a carriage return and the music file: "Town\ra.mp3" gives the
        // title "Town" and the file "a.mp3". Without a carriage return the whole text is the title
        // and the file name is cleared. File and number are stored before PlayMapMusic, which
        // isn't given them as arguments.
        case msgid::kMapMusic: {
            const std::string text = DecodeBodyText(body);
            const size_t cr = text.find('\r');
            info_.MapTitle = text.substr(0, cr);
            engine::Sound.MapMusicFile = cr == std::string::npos ? std::string() : text.substr(cr + 1);
            engine::Sound.MapMusicNumber = msg.Recog;
            engine::PlayMapMusic(true);
            break;
        }
        // Once the scene is made it judges the cell itself; before that only the general cell
        // range can be tested. A refused cell leaves before an event is made or a sound is played.
        case msgid::kEventShow: {
            const TPlayScene* scene = form_.PlaySceneIfMade();
            if (scene ? !scene->AcceptsCell(msg.Tag, msg.Series) : !TPlayScene::InCellRange(msg.Tag, msg.Series)) {
                ReportBadInput(BadInput::EventCellOutOfRange, "Ground event at a cell outside the map dropped");
                break;
            }
            auto event = std::make_unique<TClEvent>(msg.Recog, msg.Tag, msg.Series, msg.Param);
            event->FastCounter = 0;
            event->Level = BodyRecord<4>(body).U16(0);
            // The list takes over the event and the local pointer is empty afterwards, which is
            // why the sound is chosen from msg.Param.
            EventManager.AddUnique(std::move(event));
            if (const char* sound = EventSound(msg.Param)) engine::MyPlaySound(sound);
            break;
        }
        case msgid::kEventHide:
            EventManager.RemoveById(msg.Recog);
            break;
        case msgid::kDoorOpen:
            if (Map) Map->OpenDoor(msg.Param, msg.Tag);
            break;
        case msgid::kDoorClose:
            if (Map) Map->CloseDoor(msg.Param, msg.Tag);
            break;
        // Recog is the new total, not the gain. It is read as unsigned, so a total beyond the
        // signed range survives: -1294967296 stands for 3000000000. The gain comes in two halves,
        // in Param and Tag.
        case msgid::kExperience: {
            if (!player) break;
            player->Abil.Exp = static_cast<uint32_t>(msg.Recog);
            const uint32_t gain = static_cast<uint32_t>(PackLowWords(msg.Param, msg.Tag));
            if (!Assistant.ExpFiltrate || gain > kFilteredExperienceGain) {
                form_.DrawScreen().AddChatLine(std::to_string(gain) + GbkText(u8" 经验值增加."), 0xFFFFFFFF,
                                               0xFFFF0000);
            }
            break;
        }
        case msgid::kLevelUp:
            if (!player) break;
            player->Abil.Level = static_cast<uint16_t>(msg.Param);
            form_.DrawScreen().AddSystemLine(GbkText(u8"升级!"));
            break;
        case msgid::kGoldChanged:
            // The sound comes before the test for the player, so it plays even without a creature.
            engine::PlaySound(kGoldSound);
            if (!player) break;
            // Must run before player->Gold is overwritten, as it needs the old amount: from 300 to
            // 500 the line says 200. A smaller or equal amount changes silently. The difference is
            // taken in 64 bits so that it can't overflow.
            if (msg.Recog >= 0 && msg.Recog > player->Gold) {
                form_.DrawScreen().AddSystemLine(std::to_string(int64_t{msg.Recog} - player->Gold) + " " +
                                           Texts.CurrencyNames[0] + GbkText(u8"增加."));
            }
            player->Gold = msg.Recog;
            Character.CurrencyAmounts[TCharacterState::kGameGoldAmount] =
                static_cast<uint32_t>(PackLowWords(msg.Param, msg.Tag));
            break;
        // An empty body keeps the names and changes only the amounts.
        case msgid::kCurrencyNames:
            if (!body.empty()) {
                // The four changeable names follow the fixed gold name, one a line.
                std::string rest = DecodeBodyText(body);
                // Each pass cuts one line off the front. With fewer lines than names the rest runs
                // empty, so "A\rB" sets the first two changeable names and blanks the others.
                for (size_t i = 1; i < Texts.CurrencyNames.size(); ++i) {
                    const size_t cr = rest.find('\r');
                    Texts.CurrencyNames[i] = rest.substr(0, cr);
                    rest = cr == std::string::npos ? std::string() : rest.substr(cr + 1);
                }
            }
            // Replaces the whole set, including the game gold amount that kGoldChanged writes.
            Character.CurrencyAmounts = {static_cast<uint32_t>(msg.Recog), static_cast<uint32_t>(msg.Param),
                                         static_cast<uint32_t>(msg.Tag), static_cast<uint32_t>(msg.Series)};
            break;
        case msgid::kEquipDurability:
            if (TClientItem& item = ItemTables.EquipSlots[kDurabilitySlot]; !item.IsEmpty()) {
                item.SetDurability(static_cast<uint16_t>(msg.Recog));
            }
            break;
        case msgid::kBagValue: {
            // The stack as it showed before the server grew it (in the bag, on the mouse, in a waiting
            // request's copy or a window's slot) may have taken in the hero's quick-moved item.
            const TClientItem* shown = TItemsArea::ShownStack(ItemTables.BagSlots, msg.Recog);
            // A copy, not the pointer: BagStackValue changes the shown stacks, and the old count
            // is still needed for the growth below. A stack going from 5 to 8 reports 3. If no
            // stack shows the serial, the copy is an empty item.
            const TClientItem was = shown ? *shown : TClientItem{};
            if (!was.IsEmpty()) BagStackValue(was, msg.Param);
            form_.HeroArea().BagStackGrew(was, static_cast<uint16_t>(int64_t{msg.Param} - was.ItemValue(1)));
            break;
        }
        case msgid::kHeroBagValue: {
            // The count is held between 0 and the number of slots, so the span never reaches past
            // the array.
            const size_t count = static_cast<size_t>(std::clamp<int32_t>(Slots.HeroBagCount, 0, Slots.HeroBagSlots.size()));
            auto& uses = ItemWaits.HeroUses;
            const auto use = std::find_if(uses.begin(), uses.end(), [&](const auto& u) { return u.Item.Serial() == msg.Recog; });
            // An empty item to pass when no waiting use has the serial; UpdateBagValue writes
            // nothing into an empty one. Otherwise the waiting use's own item is passed by
            // reference and changed in place.
            TClientItem none;
            UpdateBagValue(std::span(Slots.HeroBagSlots).first(count), use == uses.end() ? none : use->Item, msg.Recog,
                           msg.Param);
            break;
        }
        // Each field between the slashes is encoded on its own, so the body is split first and
        // decoded field by field. The points shared out so far are reset, since the total is new.
        case msgid::kBonusPoints: {
            Bonus.BonusPoints = msg.Recog;
            std::string rest = body;
            for (auto& record : info_.BonusRecords) {
                std::string field;
                SplitNextField(std::string(rest), "/", field, rest);
                DecodeBodyBytes(field, record);
            }
            Bonus.BonusDistribution = {};
            break;
        }
        case msgid::kBuffList:
            UpdateBuff(static_cast<uint16_t>(msg.Param), msg.Tag, body);
            break;
        case msgid::kServerSettings:
            ApplyServerSettings(body);
            break;
        case msgid::kAreaState:
            world_.AreaState = static_cast<uint32_t>(msg.Recog);
            break;
        case msgid::kBottomBarValue:
            info_.BottomBarValue = msg.Param;
            break;
        // Only switches the option on; other values of Recog change nothing.
        case msgid::kAssistantOption:
            if (msg.Recog == kAutoZhuriHitOn) Assistant.AutoZhuriHit = true;
            break;
        case msgid::kInternetFlag:
            info_.InternetFlag = 1;
            break;
        // Showing also resets the window's state, even while there are no dialogs; hiding leaves
        // the state alone.
        case msgid::kStoneWindowShow:
        case msgid::kStoneWindowHide:
            if (TFrmDlg* dialogs = Dialogs()) dialogs->DWinStone->Visible = msg.Ident == msgid::kStoneWindowShow;
            if (msg.Ident == msgid::kStoneWindowShow) info_.StoneWindowState = 0;
            break;
        default:
            form_.LogUnhandledMessage(msg);
            break;
    }
}

void TWorldArea::UpdateBagValue(std::span<TClientItem> slots, TClientItem& inUse, int32_t serial, int32_t value) {
    const auto shown = std::find_if(slots.begin(), slots.end(),
                                    [&](const TClientItem& item) { return !item.IsEmpty() && item.Serial() == serial; });
    if (shown == slots.end()) {
        if (!inUse.IsEmpty() && inUse.Serial() == serial) inUse.SetItemValue(1, value);
        return;
    }
    shown->SetItemValue(1, value);
}

void TWorldArea::BagStackValue(const TClientItem& shown, int32_t value) {
    // Compared as 16-bit counts and before the new value is spread. An equal or lower count gives
    // no line but is still passed on.
    if (static_cast<uint16_t>(shown.ItemValue(1)) < static_cast<uint16_t>(value)) {
        form_.DrawScreen().AddSystemLine(text::GbkSafeCut(shown.Std.Name() + GbkText(u8"\t 被增加。"), kBagValueLineBytes));
    }
    // The shown item is read-only here, so a copy carries its serial and the new count to the
    // items area.
    TClientItem grown = shown;
    grown.SetItemValue(1, value);
    form_.ItemsArea().ItemValuesChanged(grown);
}

bool TWorldArea::UpdateBuff(uint16_t kind, int32_t seconds, const std::string& rawBody, bool setText) {
    const uint32_t now = sys::TickMs();
    // The limit keeps the product within a signed 32-bit number: 5000000 seconds become 2147483,
    // which is 2147483000 ms.
    const uint32_t lengthMs = static_cast<uint32_t>(std::clamp(seconds, 0, kMaxMarkSeconds)) * 1000u;
    // A kind stands in the list at most once, because a mark is added only after this search has
    // failed. A listed one starts again from now with the new length; the time left is not added.
    for (TBuff& buff : info_.BuffList) {
        if (buff.Kind != kind) continue;
        buff.StartTick = now;
        buff.LengthMs = lengthMs;
        if (setText) buff.Text = rawBody;
        return false;
    }
    // A full list takes no further mark. The result is true then as well, since it says only that
    // the kind was not listed.
    if (info_.BuffList.size() < TWorldInfo::kMaxBuffs) info_.BuffList.push_back({kind, now, lengthMs, rawBody});
    return true;
}

void TWorldArea::ApplyServerSettings(const std::string& body) {
    // A reference into the world state: the bytes are stored first and stay readable there, even
    // if the player or the dialogs don't exist yet.
    auto& settings = world_.ServerSettings;
    settings = ReadBodyRecord<WorldState::kServerSettingsSize>(DecodeBodyText(body));
    GroupGuild.AllowGroup = settings[39] != 0;
    const bytes::ByteReader paces{std::span<const uint8_t>(settings)};
    Input.SpellBaseInterval = paces.U16(6);
    Input.AttackBaseInterval = paces.U16(8);
    Input.AttackSpeedStep = paces.U8(12);
    // Without a player's creature these four bytes are kept only in the stored settings.
    if (TActor* player = Actors.PlayerActor) {
        player->Option.AllowUnion = settings[40];
        player->Option.AllowGuildUnion = settings[41];
        player->Option.HasLockPassword = settings[42];
        player->Option.LoginLockOn = settings[43];
    }
    TFrmDlg* dialogs = Dialogs();
    if (!dialogs) return;
    // A zero byte hides its buttons for good.
    const struct {
        size_t at;
        std::initializer_list<engine::TEngDButton*> buttons;
    } switches[] = {
        {WorldState::kHeroSwitch, {dialogs->CallHero, dialogs->HeroState, dialogs->HeroPackage, dialogs->DCallFHero}},
        {22, {dialogs->DInternet}},
        {23, {dialogs->DGlory}},
        {24, {dialogs->DbtMessage}},
        {35, {dialogs->DHelp}},
    };
    // Only hiding happens here. A byte other than 0 leaves the buttons as they are, so a later
    // settings message can't bring them back.
    for (const auto& entry : switches) {
        if (settings[entry.at] != 0) continue;
        for (engine::TEngDButton* button : entry.buttons) button->Visible = false;
    }
}

// Runs once for each creature; the flag is set first, and later calls return at once.
void TWorldArea::ReadPlayerOptions(TActor& player) {
    if (player.OptionsLoaded) return;
    player.OptionsLoaded = true;
    ReadDisplayOptions(player.Option);
    // Comes after the read on purpose: these four permissions start at 1 whatever the read put
    // there.
    for (uint8_t TActor::Options::*allowed : {&TActor::Options::AllowWhisper, &TActor::Options::AllowGuildChat,
                                              &TActor::Options::AllowGroupChat, &TActor::Options::AllowTrade})
        player.Option.*allowed = 1;
    // Either of the two options is enough to show the belt.
    if (TFrmDlg* dialogs = Dialogs())
        dialogs->DBeltDlg->Visible = player.Option.ShowSixItem || player.Option.ZnShowSixItem;
}

}  // namespace vq
