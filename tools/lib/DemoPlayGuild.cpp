// The demo world's group and guild: a second player stands near the start, the player may group with
// him, and the player leads a small guild with a home page, a member list, a notice that can be
// edited and a storage page of potions.
#include <string>

#include "core/ProtocolIds.h"
#include "lib/DemoPlay.h"
#include "platform/text/Gbk.h"

namespace vq::tools {
namespace {

constexpr int32_t kGuildHonour = 1200, kGuildMembers = 2, kGuildMaxMembers = 50;
constexpr int32_t kGuildFunds = 50000, kGuildPoints = 120;
// The storage's first page: two potions; its size gives two pages.
constexpr int32_t kStoredPotions = 2;

// A group member's three entries: the name and two numbers the group list does not show.
std::string MemberEntries(const std::string& name) { return name + "/0/0/"; }

}  // namespace

std::string DemoPlay::FriendEnters() const {
    return DemoCreatureFrame(msgid::kTurn, friend_, true) +
           DemoTextFrame(DemoHeader(msgid::kGuildName), GbkText(u8"演示行会/掌门人"));
}

std::string DemoPlay::GroupMembersFrame() const {
    if (groupMembers_.empty()) return DemoTextFrame(DemoHeader(msgid::kGroupEnded), "");
    std::string entries;
    for (const std::string& name : groupMembers_) entries += MemberEntries(name);
    return DemoTextFrame(DemoHeader(msgid::kGroupMembers), entries);
}

std::string DemoPlay::Group(const GateHeader& request, const std::string& body) {
    switch (request.ident) {
        case reqid::kGroupAllow:
            return DemoTextFrame(DemoHeader(msgid::kGroupAllow, 0, request.param), "");
        case reqid::kGroupCreate:
            if (request.recog == 1 || !groupMembers_.empty()) return {};  // the create mark
            groupMembers_ = {player_.name, body};
            Say("a group is made with " + text::GbkToUtf8(body));
            return DemoTextFrame(DemoHeader(msgid::kGroupCreated), "") + GroupMembersFrame();
        case reqid::kGroupAddMember:
            groupMembers_.push_back(body);
            return DemoTextFrame(DemoHeader(msgid::kGroupMemberAdded), "") + GroupMembersFrame();
        default:  // a member leaves; the group ends with its last but one
            std::erase(groupMembers_, body);
            if (groupMembers_.size() < 2) groupMembers_.clear();
            return DemoTextFrame(DemoHeader(msgid::kGroupMemberRemoved), "") + GroupMembersFrame();
    }
}

std::string DemoPlay::Guild(const GateHeader& request, const std::string& body) {
    switch (request.ident) {
        case reqid::kGuildOpen:
        case reqid::kGuildHomePage: {
            Say("the guild's home page is sent");
            const std::string page = GbkText(u8"演示行会\r掌门人\r1\r<Notice>\r") + guildNotice_ +
                                     "<KillGuilds>\r" + GbkText(u8"黑风寨\r<AllyGuilds>\r青龙会\r白虎堂\r<GuildItem>\r金创药\r");
            return DemoTextFrame(DemoHeader(msgid::kGuildDialog, kGuildHonour, kGuildMembers | kGuildMaxMembers << 16),
                                 page);
        }
        case reqid::kGuildMemberQuery:
            Say("the guild's member list is sent");
            return DemoTextFrame(DemoHeader(msgid::kGuildMembers),
                                 "#1/*" + GbkText(u8"掌门人") + "/" + player_.name + "/#2/*" + GbkText(u8"成员") + "/" +
                                     friend_.name + "/");
        case reqid::kGuildNoticeUpdate:
            guildNotice_ = body;
            Say("the guild notice is now " + std::to_string(body.size()) + " bytes");
            return {};
        case reqid::kGuildSubRequest: {
            Say("guild storage list " + std::to_string(request.param) + " page " + std::to_string(request.recog) +
                " is sent");
            std::vector<std::vector<uint8_t>> items;
            for (int i = 0; i < kStoredPotions; ++i) items.push_back(DemoItemRecord(nextSerial_++, kDemoPotionItem, kDemoOneItem));
            GateHeader page = DemoHeader(msgid::kGuildStorageList, 0, request.param | kStoredPotions << 16, kGuildFunds,
                                         kGuildPoints);
            page.session = request.recog | kStoredPotions << 16;
            return DemoListFrame(page, items);
        }
        default:
            return {};
    }
}

}  // namespace vq::tools
