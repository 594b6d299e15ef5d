// The message area of groups and guilds: its arm, its per-message helpers and its senders.
#include "core/ClMainGroupGuild.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <string_view>

#include "actors/Actor.h"
#include "core/BodyCodec.h"
#include "core/ClMain.h"
#include "core/DebugLog.h"
#include "core/GuildLog.h"
#include "core/HUtil32.h"
#include "core/HeaderCodec.h"
#include "core/ProtocolIds.h"
#include "core/ReasonText.h"
#include "dialogs/FState.h"
#include "dialogs/TickGuard.h"
#include "dialogs/notice/MessageBoxWindow.h"
#include "dialogs/social/GuildStorageWindow.h"
#include "dialogs/social/GuildWindow.h"
#include "platform/bytes/LittleEndian.h"
#include "platform/sys/Clock.h"
#include "platform/text/Gbk.h"
#include "world/ItemSlots.h"
#include "world/MShare.h"
#include "world/MShareCharacter.h"
#include "world/MShareGroupGuild.h"
#include "world/MShareItems.h"
#include "world/MShareMarket.h"
#include "world/MSharePlay.h"

namespace vq {
namespace {

// Whether the mouse's item came from a guild storage cell: its source index is 200 + the cell of the
// left pane, or 250 + the cell of the right one.
bool FromGuildCell(int32_t source) {
    constexpr int32_t kLeft = 200, kRight = 250, kCells = static_cast<int32_t>(kGuildPaneCells);
    return (source >= kLeft && source < kLeft + kCells) || (source >= kRight && source < kRight + kCells);
}

constexpr ReasonText kGroupCreateRefusals[] = {
    {-1, u8"编组还未成立。"},
    {-2, u8"输入的人物名称不正确。"},
    {-3, u8"您想邀请加入编组的人已经加入了其它组。"},
    {-4, u8"对方不允许编组。"},
};
constexpr ReasonText kGroupAddRefusals[] = {
    {-1, u8"非队长不能操作。"},
    {-2, u8"输入的人物名称不正确。"},
    {-3, u8"已经加入编组。"},
    {-4, u8"对方不允许编组。"},
    {-5, u8"您想邀请加入编组的人已经加入了其它组！"},
};
constexpr ReasonText kGroupRemoveRefusals[] = {
    {-1, u8"编组还未成立."},
    {-2, u8"输入的人物名称不正确."},
    {-3, u8"此人不在本组中."},
};
constexpr ReasonText kGuildAddRefusals[] = {
    {1, u8"你没有权利使用这个命令."},
    {2, u8"想加入行会的应该来面对行会掌门人."},
    {3, u8"对方已经加入行会."},
    {4, u8"对方已经加入其他行会."},
    {5, u8"对方不想加入行会."},
    {6, u8"你的行会人数已达上限."},
};
constexpr ReasonText kGuildRemoveRefusals[] = {
    {1, u8"不能使用命令！"},
    {2, u8"此人非本行会成员！"},
    {3, u8"行会掌门人不能开除自己！"},
    {4, u8"不能使用命令Z！"},
};
constexpr ReasonText kGuildRankRefusals[] = {
    {-2, u8"[提示信息] 掌门人位置不能为空。"},
    {-3, u8"[提示信息] 新的行会掌门人已经被传位。"},
    {-4, u8"[提示信息] 一个行会最多只能有二个掌门人。"},
    {-5, u8"[提示信息] 掌门人位置不能为空。"},
    {-6, u8"[提示信息] 不能添加成员/删除成员。"},
    {-7, u8"[提示信息] 职位重复或者出错。"},
};
constexpr ReasonText kGuildBuildRefusals[] = {
    {-1, u8"您已经加入其它行会。"},
    {-2, u8"缺少创建费用。"},
    {-3, u8"你没有准备好需要的全部物品。"},
};
constexpr ReasonText kAllianceRefusals[] = {
    {-1, u8"您无此权限！"},
    {-2, u8"结盟失败！"},
    {-3, u8"行会结盟必须双方掌门人面对面！"},
    {-4, u8"对方行会掌门人不允许结盟！"},
};
constexpr ReasonText kAllianceEndRefusals[] = {
    {-1, u8"解除结盟！"},
    {-2, u8"此行会不是您行会的结盟行会！"},
    {-3, u8"没有此行会！"},
};

// Message 667: the "/" fields in order, empty ones skipped.
void TakeGroupMembers(const std::string& text, std::vector<std::string>& members) {
    members.clear();
    std::string field, rest = text;
    while (!rest.empty()) {
        SplitNextField(rest, "/", field, rest);
        if (!field.empty()) members.push_back(field);
    }
}

// Message 750: the guild, then the rank after the first "/".
void TakeGuildName(const std::string& text, TCharacterState& character) {
    const size_t slash = text.find('/');
    character.GuildName = text.substr(0, slash);
    character.GuildRankName = slash == std::string::npos ? std::string() : Trim(text.substr(slash + 1));
}

// ---- The guild-log server's address (5073) ----

// A host name or a dotted address: letters, digits, "-" and "." only, at most 253 bytes.
bool IsHostAddress(std::string_view address) {
    constexpr size_t kMaxHostLength = 253;
    if (address.empty() || address.size() > kMaxHostLength) return false;
    return std::all_of(address.begin(), address.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return (u < 0x80 && std::isalnum(u)) || c == '-' || c == '.';
    });
}

// ---- The guild storage's page (213) ----

struct StoragePageHeader {
    int32_t code = 0;   // the request code the page answers
    int32_t count = 0;  // the items of the list (signed 16 bits, a negative count held at 0)
    int32_t funds = 0;  // the funds item's gold (Tag)
    int32_t points = 0; // the contribution item's points (Series)
};

TClientItem PseudoItem(const char8_t* name, uint16_t picture, int32_t serial, uint8_t mark, int32_t value) {
    TClientItem item;
    item.Std.SetName(GbkText(name));
    item.Std.SetPicture(picture);
    item.SetSerial(serial);
    item.SetSpecialCode(mark);
    item.SetSpecialValue(value);
    return item;
}

// The funds item and the contribution item in the first two cells of a first page.
void PutPseudoItems(std::span<TClientItem> cells, const StoragePageHeader& page) {
    constexpr uint16_t kFundsPicture = 115, kPointsPicture = 898;
    cells[0] = PseudoItem(u8"行会资金", kFundsPicture, kGuildFundsSerial, kFundsMark, page.funds);
    cells[1] = PseudoItem(u8"行会贡献度", kPointsPicture, kGuildPointsSerial, kPointsMark, page.points);
}

// The claim mark of an item message (byte 24) and its value (bytes 25..26).
void ApplyClaimMark(std::span<const uint8_t> record, TClientItem& item) {
    struct Mark {
        uint8_t kind;
        uint8_t code;
        bool withValue;
    };
    constexpr Mark kMarks[] = {{1, kClaimByPoints, true},   {2, kClaimByTitle, false}, {3, kClaimDailyLimit, true},
                               {4, kClaimByPlayer, false},  {5, kClaimUnassigned, false}};
    for (const Mark& mark : kMarks) {
        if (record[24] != mark.kind) continue;
        item.SetSpecialCode(mark.code);
        if (mark.withValue) item.SetSpecialValue(bytes::LoadU16(&record[25]));
    }
}

// The storage item of one encoded item message; false when its standard item is unknown.
// The claimed item is the bag's now: it leaves the storage's cells, where the player may have put it
// back while the claim waited.
void ForgetClaimedItem(TGroupGuildState& g) {
    ForgetGuildStorageItem(g.GuildClaimSerial);
    g.GuildClaimSerial = 0;
}

// Whether a guild answer is a claim's that sent nothing carried (a right click's): the record of an
// item waiting on the mouse is another request's.
bool ClaimAnswered(const TGroupGuildState& g, const TItemTables& items) {
    return g.GuildClaimSerial != 0 && items.CarriedSentSerial != g.GuildClaimSerial;
}

bool DecodeStorageItem(std::string_view code, TClientItem& item) {
    constexpr size_t kOwnerAt = 56, kOwnerMax = 30;
    std::array<uint8_t, kItemRecordSize> record{};
    DecodeBodyBytes(code, record);
    if (!ClientItemFromRecord(record, item)) return false;
    ApplyClaimMark(record, item);
    const size_t length = std::min<size_t>(record[kOwnerAt], kOwnerMax);
    item.SetOwnerText(std::string(reinterpret_cast<const char*>(&record[kOwnerAt + 1]), length));
    return true;
}

// Fills the items of the body into the first empty cells of `cells`; an item that finds none is dropped
// with a log line. False when an item names no standard item: the list ends there.
bool FillStorageCells(const std::string& body, std::span<TClientItem> cells) {
    std::string field, rest = body;
    bool dropLogged = false;
    while (!rest.empty()) {
        SplitNextField(rest, "/", field, rest);
        if (field.empty()) break;
        TClientItem item;
        if (!DecodeStorageItem(field, item)) return false;
        const auto free = std::find_if(cells.begin(), cells.end(), [](const TClientItem& c) { return c.IsEmpty(); });
        if (free != cells.end()) {
            *free = item;
        } else if (!dropLogged) {
            WriteDebugLog("guild storage page: a full pane drops the items beyond it");
            dropLogged = true;
        }
    }
    return true;
}

int32_t PagesFor(int32_t count) { return (count + 1) / static_cast<int32_t>(kGuildPaneCells) + 1; }

}  // namespace

bool TGroupGuildArea::ItemRequestWaits() { return ItemTables.CarriedSentSerial != 0 || GroupGuild.GuildClaimSerial != 0; }

bool TGroupGuildArea::Holds(const TClientItem& item) {
    const int32_t serial = item.Serial();
    return !item.IsEmpty() && serial != 0 &&
           (serial == ItemTables.CarriedSentSerial || serial == GroupGuild.GuildClaimSerial);
}

// An item request of the guild storage goes out: it is newer than the exchange window's waiting one.
void TGroupGuildArea::ItemRequestSent() { Stall.ItemWindowAfterGuild = false; }

bool TGroupGuildArea::UncarriedRequestAnswered() {
    TGroupGuildState& g = GroupGuild;
    if (!ClaimAnswered(g, ItemTables)) return false;
    // The contribution item stays in its cell: a share only takes points from it.
    if (g.GuildClaimSerial == kGuildPointsSerial) g.GuildClaimSerial = 0;
    else ForgetClaimedItem(g);
    return true;
}

bool TGroupGuildArea::GiveBackAnswered() {
    TGroupGuildState& g = GroupGuild;
    if (!ClaimAnswered(g, ItemTables)) return false;
    g.GuildClaimSerial = 0;
    return true;
}

void TGroupGuildArea::ShowBox(const std::string& gbkText) const {
    if (!gbkText.empty() && Dialogs()) Dialogs()->MessageBox().Show(gbkText, mbOK);
}
void TGroupGuildArea::ShowReasonBox(std::span<const ReasonText> table, int32_t code) const {
    ShowBox(TextForReason(table, code, u8""));
}

void TGroupGuildArea::ClientGroupGuildMessage(const TMessageHeader& msg, const std::string& body) {
    TGroupGuildState& g = groupGuild_;
    // A group answer frees the allow toggle; a guild answer the guild and dialog queries; the guild-creation
    // answers come from the NPC and free the NPC windows' lock.
    const auto groupAnswered = [&] { g.GroupActionTick.Release(sys::TickMs()); };
    const auto guildAnswered = [&] { guards_.RequestGuardTick.Release(sys::TickMs()); };
    const auto npcAnswered = [&] { merchant_.NpcReplyTick.Release(sys::TickMs()); };
    switch (msg.Ident) {
        case msgid::kGroupAllow:
            g.AllowGroup = msg.Param > 0;
            groupAnswered();
            break;
        case msgid::kGroupCreated:
            groupAnswered();
            g.AllowGroup = true;
            break;
        case msgid::kGroupCreateRefused:
            groupAnswered();
            ShowReasonBox(kGroupCreateRefusals, msg.Recog);
            break;
        case msgid::kGroupMemberAdded:
        case msgid::kGroupMemberRemoved:
            groupAnswered();
            break;
        case msgid::kGroupAddRefused:
            groupAnswered();
            ShowReasonBox(kGroupAddRefusals, msg.Recog);
            break;
        case msgid::kGroupRemoveRefused:
            groupAnswered();
            ShowReasonBox(kGroupRemoveRefusals, msg.Recog);
            break;
        case msgid::kGroupEnded:
            g.GroupMembers.clear();
            break;
        case msgid::kGroupMembers:
            TakeGroupMembers(DecodeBodyText(body), g.GroupMembers);
            break;
        case msgid::kGuildName:
            TakeGuildName(DecodeBodyText(body), character_);
            break;
        case msgid::kGuildDialog:
            guildAnswered();
            g.GuildHonour = static_cast<uint32_t>(msg.Recog);
            g.GuildMemberCount = msg.Param & 0xFFFF;
            g.GuildMemberMax = static_cast<int32_t>(static_cast<uint32_t>(msg.Param) >> 16);
            if (TFrmDlg* dialogs = Dialogs()) dialogs->Guild().ShowHomePage(DecodeBodyText(body));
            break;
        case msgid::kNoGuild:
            guildAnswered();
            ShowBox(GbkText(u8"您还没有加入行会."));
            break;
        case msgid::kGuildMembers:
            guildAnswered();
            if (TFrmDlg* dialogs = Dialogs()) dialogs->Guild().ShowMemberList(DecodeBodyText(body));
            break;
        case msgid::kGuildMemberAdded:
        case msgid::kGuildMemberRemoved:
            SendGuildMemberQuery();
            break;
        case msgid::kGuildAddRefused:
            ShowReasonBox(kGuildAddRefusals, msg.Recog);
            break;
        case msgid::kGuildRemoveRefused:
            ShowReasonBox(kGuildRemoveRefusals, msg.Recog);
            break;
        case msgid::kGuildRankRefused:
            ShowReasonBox(kGuildRankRefusals, msg.Recog);
            break;
        // The answers to guild creation at the NPC; 764 and 765 carry nothing the client shows.
        case msgid::kGuildBuilt:
            npcAnswered();
            ShowBox(GbkText(u8"行会建立成功."));
            break;
        case msgid::kGuildBuildRefused:
            npcAnswered();
            ShowBox(TextForReason(kGuildBuildRefusals, msg.Recog, u8"创建行会失败！！！"));
            break;
        case msgid::kGuildNpcReplyA:
        case msgid::kGuildNpcReplyB:
            npcAnswered();
            break;
        case msgid::kAllianceRefused:
        case msgid::kAllianceRefusedSecond:
            ShowReasonBox(kAllianceRefusals, msg.Recog);
            break;
        case msgid::kAllianceEndRefused:
        case msgid::kAllianceEndRefusedSecond:
            ShowReasonBox(kAllianceEndRefusals, msg.Recog);
            break;
        case msgid::kGuildBox:
            ShowBox(DecodeBodyText(body));
            break;
        case msgid::kGuildStorageList:
            ClientGuildStoragePage(msg, body);
            break;
        case msgid::kGuildStored: {
            // A claim's refusal leaves its item where it shows; a put's settles the item it left on the
            // mouse, or only ends its record when a list has shown the item again meanwhile.
            const bool claims = ClaimAnswered(g, items_);
            g.GuildClaimSerial = 0;
            if (claims) break;
            const bool onMouse = CarriedWaitsForAnswer();
            SettleCarriedAnswer();
            if (!onMouse) break;
            // Kept by the guild (Param 1), an item the mouse took from either pane goes back into its cell,
            // or a free one of its pane; anything else leaves the mouse.
            TMovingItem& carried = items_.CarriedItem;
            if (msg.Param == 1 && items_.CarriedItemActive && !carried.Item.IsEmpty() && FromGuildCell(carried.Index) &&
                Dialogs()) {
                Dialogs()->ReturnCarriedItem();
                break;
            }
            items_.CarriedItemActive = false;
            carried = TMovingItem{};
            break;
        }
        case msgid::kGuildStoragePage: {
            g.GuildStoragePage2 = 1;
            // The mouse lets go of the item the answered request sent only: a right click's claim sent
            // nothing carried, and another request's item waits for its own answer.
            const int32_t claimed = g.GuildClaimSerial;
            const int32_t sent = ClaimAnswered(g, items_) ? 0 : items_.CarriedSentSerial;
            const bool carriedSent = sent != 0 && CarriedWaitsForAnswer();
            if (sent != 0) SettleCarriedAnswer();
            if (carriedSent) {
                items_.CarriedItemActive = false;
                items_.CarriedItem = TMovingItem{};
            } else if (sent != 0 && sent != claimed) {
                // A page list gave the donated item back to the bag meanwhile: the guild has it. (A claim
                // dropped on the bag sent its item carried too: the bag gets it.)
                ForgetBagItemOfSerial(sent);
            }
            g.GuildClaimSerial = claimed;
            ForgetClaimedItem(g);
            break;
        }
        case msgid::kGuildContribution:
            if (actors_.PlayerActor) actors_.PlayerActor->GuildContribution = static_cast<uint16_t>(msg.Recog & 0xFFFF);
            break;
        case msgid::kGuildLogServer:
            ClientGuildLogServer(msg, DecodeBodyText(body));
            break;
        default:
            form_.LogUnhandledMessage(msg);
            break;
    }
}

void TGroupGuildArea::ClientGuildLogServer(const TMessageHeader& msg, const std::string& address) {
    // The game server names the guild-log server (the port in Recog's low 16 bits); the log window
    // connects to it anew. Only a host name or a dotted address and a port other than 0 are taken.
    const auto port = static_cast<uint16_t>(msg.Recog & 0xFFFF);
    if (!IsHostAddress(address) || port == 0) {
        WriteDebugLog("guild-log server address refused");
        return;
    }
    GuildLogAddress = address;
    GuildLogPort = port;
    if (Form3) Form3->ConnectLogServer(GuildLogAddress, GuildLogPort);
}

void TGroupGuildArea::ClientGuildStoragePage(const TMessageHeader& msg, const std::string& body) {
    TGroupGuildState& g = groupGuild_;
    g.GuildStorageListed = true;
    // The list replaces the panes: an item a waiting request left on the mouse goes back with the rest,
    // and that request's late answer leaves the mouse alone.
    if (items_.CarriedItemActive && Dialogs()) Dialogs()->ReturnCarriedItem();
    const auto session = static_cast<uint32_t>(msg.Session);
    if ((session & 0xFFFF) == 0 && !g.GuildManager) g.GuildStoragePage = 1;
    g.GuildStorageLastPage = std::max<int32_t>(2, 2 * static_cast<int32_t>(((session >> 16) + 2) / 96));
    g.GuildStorageOwner = msg.Recog;
    StoragePageHeader page;
    page.code = msg.Param & 0xFFFF;
    // Below 0 the count would make page counts below 1.
    page.count = std::max<int32_t>(0, static_cast<int16_t>(static_cast<uint32_t>(msg.Param) >> 16));
    page.funds = msg.Tag;
    page.points = msg.Series;
    const std::span<TClientItem> slots(g.GuildStorageSlots);
    const std::span<TClientItem> left = slots.first(kGuildPaneCells), right = slots.subspan(kGuildPaneCells);
    if (page.code < 5 && g.GuildManager) {
        g.GuildStorageSlots.fill(TClientItem{});
        g.GuildStoragePages = PagesFor(page.count);
        FillStorageCells(body, left);
    } else if (page.code < 5) {
        const bool odd = g.GuildStoragePage % 2 != 0;
        if (odd) g.GuildStorageSlots.fill(TClientItem{});
        if (g.GuildStoragePage == 1) PutPseudoItems(left, page);
        if (FillStorageCells(body, odd ? left : right) && odd && g.GuildStoragePage < g.GuildStorageLastPage) {
            ++g.GuildStoragePage;
            SendGuildSubRequest(g.GuildStoragePage - 1, page.code);
        }
    } else if (page.code == 5) {
        g.GuildStoragePages2 = PagesFor(page.count);
        g.GuildStorageSlots2.fill(TClientItem{});
        if (g.GuildStoragePage2 == 1) PutPseudoItems(g.GuildStorageSlots2, page);
        FillStorageCells(body, g.GuildStorageSlots2);
    } else if (page.code == 6 && g.GuildManager && Dialogs()) {
        TGuildStorageWindow& storage = Dialogs()->GuildStorage();
        if (!storage.TempTabShown() && page.count >= 1) {
            storage.ShowTempTab(true);
        } else if (page.count == 0) {
            storage.ShowTempTab(false);
        } else {
            g.GuildStoragePages = (page.count - 1) / static_cast<int32_t>(kGuildPaneCells) + 1;
            std::fill(left.begin(), left.end(), TClientItem{});
            FillStorageCells(body, left);
        }
    }
}

// ---- Senders ----

void TGroupGuildArea::SendGroupAllow(bool allow) { link_.SendRequest(reqid::kGroupAllow, 0, allow ? 1 : 0, 0, 0); }
void TGroupGuildArea::SendGroupCreateMark() { link_.SendRequest(reqid::kGroupCreate, 1, 0, 0, 0); }
void TGroupGuildArea::SendGroupCreate(const std::string& name) { SendNamedIfAny(reqid::kGroupCreate, name); }
void TGroupGuildArea::SendGroupAddMember(const std::string& name) { SendNamedIfAny(reqid::kGroupAddMember, name); }
void TGroupGuildArea::SendGroupRemoveMember(const std::string& name) {
    SendNamedIfAny(reqid::kGroupRemoveMember, name);
}
void TGroupGuildArea::SendGuildHomePage() { link_.SendRequest(reqid::kGuildHomePage, 0, 0, 0, 0); }
void TGroupGuildArea::SendGuildMemberQuery() { link_.SendRequest(reqid::kGuildMemberQuery, 0, 0, 0, 0); }
void TGroupGuildArea::SendGuildMemberAdd(const std::string& name) {
    SendNamedIfAny(reqid::kGuildMemberAdd, Trim(name));
}
void TGroupGuildArea::SendGuildMemberRemove(const std::string& name) {
    SendNamedIfAny(reqid::kGuildMemberRemove, Trim(name));
}
void TGroupGuildArea::SendGuildNoticeUpdate(const std::string& text) {
    link_.SendFrame(TextRequest(reqid::kGuildNoticeUpdate, text), 1);
}
void TGroupGuildArea::SendGuildGradeUpdate(const std::string& text) {
    link_.SendFrame(TextRequest(reqid::kGuildGradeUpdate, text), 1);
}
void TGroupGuildArea::SendGuildSubRequest(int32_t page, int32_t kind) {
    link_.SendRequest(reqid::kGuildSubRequest, page, kind, 0, 0);
}

void TGroupGuildArea::SendGuildStoragePut(int32_t kind, int32_t serial, int32_t value, const std::string& text) {
    ItemRequestSent();
    const TMessageHeader header = BuildHeader(reqid::kGuildStoragePut, kind, serial, value, 0, link_.SessionNumber());
    link_.SendFrame(EncodeHeader(header) + (text.empty() ? std::string() : EncodeBodyText(text)), 1);
}

void TGroupGuildArea::SendGuildStorageClaim(int32_t serial) {
    ItemRequestSent();
    groupGuild_.GuildClaimSerial = serial;
    link_.SendRequest(reqid::kGuildStorageClaim, 0, serial, 0, 0);
}
void TGroupGuildArea::SendGuildStorageClaimToBag(int32_t serial) {
    ItemRequestSent();
    groupGuild_.GuildClaimSerial = serial;
    link_.SendRequest(reqid::kGuildStorageClaim, 0, serial, 1, 1);
}
void TGroupGuildArea::SendGuildDonate(int32_t serial, int32_t mode) {
    ItemRequestSent();
    link_.SendRequest(reqid::kGuildDonate, 0, serial, mode, 0);
}
void TGroupGuildArea::SendGuildStorageCount(int32_t amount) {
    link_.SendRequest(reqid::kGuildStorageCount, 0, amount, 0, 0);
}
void TGroupGuildArea::SendGuildContribution(int32_t points) {
    link_.SendRequest(reqid::kGuildContribution, 0, points, 0, 0);
}
void TGroupGuildArea::SendGuildStorageSettings() { link_.SendRequest(reqid::kAddstarItem, 0, 32, 0, 0); }

void TGroupGuildArea::SendNamedIfAny(uint16_t ident, const std::string& name) {
    if (!name.empty()) link_.SendFrame(TextRequest(ident, name), 1);
}

}  // namespace vq
