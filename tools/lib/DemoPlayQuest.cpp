// The demo's quest, ranking board and lost items. The quest button asks the village elder for the
// player's quests ("QMission" say texts): one quest, whose details and description follow its links;
// taking it starts a countdown and lights the elder's cell. The description leads to the lost
// equipment the elder keeps, a page for every four records. The ranking boards answer every board
// with a page of the village's heroes.
#include <algorithm>
#include <ctime>

#include "core/ProtocolIds.h"
#include "lib/ByteWriter.h"
#include "lib/DemoPlay.h"
#include "platform/text/Gbk.h"

namespace vq::tools {
namespace {

constexpr int32_t kQuestSeconds = 600;
constexpr int32_t kCellEffectKind = 12;  // a golden light on a cell
constexpr int32_t kRankingPages = 2, kRankingRows = 8;
constexpr size_t kLostItemBytes = 112, kOwnerAt = 48, kFinderAt = 69, kLossTimeAt = 90;

std::string QuestText(const char8_t* text) { return "QMission/" + GbkText(text); }

// A length byte and GBK text at a place of a record.
void PutShortText(std::vector<uint8_t>& record, size_t at, const std::string& gbk) {
    record[at] = static_cast<uint8_t>(gbk.size());
    std::copy(gbk.begin(), gbk.end(), record.begin() + static_cast<std::ptrdiff_t>(at + 1));
}

// "yyyy-MM-dd hh:mm:ss" of the local time `hoursAgo` hours ago.
std::string LocalTimeText(int hoursAgo) {
    const std::time_t when = std::time(nullptr) - std::time_t(hoursAgo) * 3600;
    std::tm local{};
    localtime_r(&when, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

struct LostItem {
    int32_t serial;
    int stdIndex;
    const char8_t* owner;  // nullptr: the player
    const char8_t* finder;  // nullptr: the player
    int hoursAgo;
};

constexpr LostItem kLostItems[] = {
    {9001, kDemoSwordItem, u8"阿福", nullptr, 3},      {9002, kDemoRobeItem, nullptr, u8"小米", 30},
    {9003, kDemoRingItem, u8"铁匠", u8"阿福", 50},     {9004, kDemoSwordItem, u8"小米", nullptr, 10},
    {9005, kDemoRingItem, u8"猎户", u8"铁匠", 70},
};
constexpr size_t kLostItemsPerPage = 4;

struct Ranked {
    const char8_t* name;
    const char8_t* second;  // a hero's owner
    int level;
};
constexpr Ranked kRanked[] = {
    {u8"剑圣", u8"老村长", 52}, {u8"烈焰", u8"阿福", 47}, {u8"青衣", u8"小米", 45}, {u8"疾风", u8"铁匠", 41},
    {u8"霜月", u8"猎户", 38},   {u8"山鹰", u8"樵夫", 33}, {u8"碧水", u8"渔夫", 30}, {u8"流云", u8"货郎", 26},
};

}  // namespace

std::string DemoPlay::QuestList() {
    Say("the elder tells the player's quests");
    return DemoTextFrame(DemoHeader(msgid::kNpcSay, npc_.id), QuestText(u8"<寻找遗失的装备/@quest1>"));
}

std::string DemoPlay::QuestChoice(const std::string& command) {
    if (command == "@quest1") {
        Say("the player takes the quest");
        return DemoTextFrame(DemoHeader(msgid::kNpcSay, npc_.id), QuestText(u8"<询问老村长/@questinfo>")) +
               DemoTextFrame(DemoHeader(msgid::kCountdown, kQuestSeconds), {}) +
               DemoTextFrame(DemoHeader(msgid::kCellEffect, 0, npc_.cell.x, npc_.cell.y, kCellEffectKind), {});
    }
    if (command == "@questinfo") {
        Say("the elder describes the quest");
        return DemoTextFrame(DemoHeader(msgid::kNpcSay, npc_.id),
                             QuestText(u8"{quest  250}村民们在野外遗失了不少装备，\\被人拾到后都交到了我这里。"
                                       u8"\\请在十分钟内替他们看一看：\\<查看遗失的装备/@lostitems>"));
    }
    if (command == "@lostitems") return LostItems(1);
    return {};
}

std::string DemoPlay::LostItems(int32_t page) {
    std::vector<const LostItem*> shown;
    for (const LostItem& item : kLostItems)
        if (std::find(redeemed_.begin(), redeemed_.end(), item.serial) == redeemed_.end()) shown.push_back(&item);
    // As many pages as the records still kept fill, and one when none is left; a page past the last
    // (the last record of a page redeemed) shows the last.
    const auto pages = static_cast<int32_t>(std::max<size_t>(1, (shown.size() + kLostItemsPerPage - 1) / kLostItemsPerPage));
    page = std::clamp(page, 1, pages);
    const size_t first = size_t(page - 1) * kLostItemsPerPage;
    std::string body;
    for (size_t i = first; i < std::min(shown.size(), first + kLostItemsPerPage); ++i) {
        const LostItem& item = *shown[i];
        std::vector<uint8_t> record(kLostItemBytes, 0);
        ByteWriter head;
        head.I32(item.serial);
        head.U16(static_cast<uint16_t>(item.stdIndex));
        head.U16(0);
        head.U16(4000);
        const std::vector<uint8_t> bytes = head.Take();
        std::copy(bytes.begin(), bytes.end(), record.begin());
        PutShortText(record, kOwnerAt, item.owner ? GbkText(item.owner) : player_.name);
        PutShortText(record, kFinderAt, item.finder ? GbkText(item.finder) : player_.name);
        PutShortText(record, kLossTimeAt, LocalTimeText(item.hoursAgo));
        body += GateSixBitEncode(std::string_view(reinterpret_cast<const char*>(record.data()), record.size())) + "/";
    }
    Say("the elder shows page " + std::to_string(page) + " of the lost items");
    return DemoTextFrame(DemoHeader(msgid::kLostItems, npc_.id, page, pages), body);
}

// The player's own record is redeemed: its item comes into the bag and the record leaves the list.
// Another's record (the player may have found it) and one already redeemed stay as they are.
std::string DemoPlay::RedeemLostItem(const GateHeader& request) {
    const int32_t serial = request.param;
    const auto* item = std::find_if(std::begin(kLostItems), std::end(kLostItems),
                                    [&](const LostItem& lost) { return lost.serial == serial; });
    const bool kept = item != std::end(kLostItems) && std::find(redeemed_.begin(), redeemed_.end(), serial) == redeemed_.end();
    if (!kept || item->owner) {
        Say("lost item " + std::to_string(serial) + " is not the player's to redeem");
        return SystemLine(GbkText(u8"只能赎回自己遗失的装备。"));
    }
    redeemed_.push_back(serial);
    Say("the player redeems lost item " + std::to_string(serial) + " into the bag");
    return IntoBag({nextSerial_++, item->stdIndex}) + LostItems(1);
}

std::string DemoPlay::Ranking(const GateHeader& request) {
    const int32_t group = request.param, kind = request.tag;
    const int32_t page = request.recog < 0 ? 0 : std::min(request.recog, kRankingPages - 1);
    std::vector<std::vector<uint8_t>> records;
    for (int32_t row = 0; row < kRankingRows; ++row) {
        const Ranked& who = kRanked[size_t(row)];
        const int32_t rank = page * kRankingRows + row + 1;
        ByteWriter record;
        record.I32(rank);
        const auto name = [&](const char8_t* text, size_t field) {
            const std::string gbk = text == kRanked[0].name && group == 0 ? player_.name : GbkText(text);
            const std::string cut = gbk.substr(0, field - 1);
            record.U8(static_cast<uint8_t>(cut.size()));
            record.Bytes(std::span(reinterpret_cast<const uint8_t*>(cut.data()), cut.size()));
            record.Zeros(field - 1 - cut.size());
        };
        if (group == 2) {
            record.I32(who.level * 100 - page * 1000);
            name(who.name, 16);
        } else {
            record.U16(static_cast<uint16_t>(who.level - page * 10));
            name(who.name, group == 1 ? 15 : 18);
            if (group == 1) name(who.second, 15);
        }
        records.push_back(record.Take());
    }
    Say("the ranking board shows group " + std::to_string(group) + " kind " + std::to_string(kind) + " page " +
        std::to_string(page));
    return DemoListFrame(DemoHeader(msgid::kRanking, group, page, kind, kRankingPages), records);
}

}  // namespace vq::tools
