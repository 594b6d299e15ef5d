// Every item field of the shared game records is known to the item ledger: a record that gains a
// place for items cannot pass without the ledger reading it or saying why it holds none of the
// player's items. A place for items is any member whose type holds an item, however it is written.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/ItemLedger.h"
#include "support/MemberScan.h"

namespace vq::test {
namespace {

namespace stdfs = std::filesystem;

std::string ReadText(const stdfs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// "Owner::member" of each member of a scanned header whose type holds one of `holding`.
std::vector<std::string> ItemMembers(const HeaderScan& scan, const std::set<std::string>& holding) {
    std::vector<std::string> found;
    for (const ScannedMember& member : scan.members) {
        const auto& names = member.typeNames;
        if (std::any_of(names.begin(), names.end(), [&](const std::string& n) { return holding.contains(n); }))
            found.push_back(member.owner + "::" + member.name);
    }
    return found;
}

// The item members of the shared records (the world's MShare headers), by the types every header of
// the program defines.
std::vector<std::string> RecordItemFields() {
    const stdfs::path source(VQ_SOURCE_DIR);
    std::vector<HeaderScan> scans;
    std::vector<size_t> records;
    for (const auto& entry : stdfs::recursive_directory_iterator(source)) {
        if (entry.path().extension() != ".h") continue;
        const std::string file = entry.path().filename().string();
        if (entry.path().parent_path() == source / "world" && file.rfind("MShare", 0) == 0) records.push_back(scans.size());
        scans.push_back(ScanHeader(ReadText(entry.path())));
    }
    const std::set<std::string> holding = TypesHolding("TClientItem", scans);
    std::vector<std::string> fields;
    for (size_t i : records) {
        for (std::string& field : ItemMembers(scans[i], holding)) fields.push_back(std::move(field));
    }
    return fields;
}

// A field is known by its owner and name, or by its name alone where the table gives no owner.
bool Known(const std::string& field) {
    const auto& known = ItemLedger::Fields();
    const std::string name = field.substr(field.rfind(':') + 1);
    return std::any_of(known.begin(), known.end(), [&](const ItemLedger::Field& f) { return field == f.name || name == f.name; });
}

TEST(ItemLedgerFieldsTest, EveryItemFieldOfTheSharedRecordsIsKnownToTheLedger) {
    const std::vector<std::string> fields = RecordItemFields();
    ASSERT_GT(fields.size(), 40u) << "the record headers were not read";
    for (const std::string& field : fields) EXPECT_TRUE(Known(field)) << field << " holds items and the ledger does not know it";
}

// The ways a member can hold an item, each found; what holds none is not.
TEST(ItemLedgerFieldsTest, TheScanFindsAnItemHoweverTheMemberIsWritten) {
    const std::string header = R"(
#pragma once
#include <array>
namespace vq {
struct TPart {
    int32_t Count = 0;
    TClientItem Item;  // a member named as the table's parts are
};
using TRow = std::array<TPart, 4>;
struct TRecord {
    static constexpr size_t kCount = 4;
    TClientItem Plain;
    std::optional<TClientItem> Maybe;
    TClientItem Cells[kCount];
    std::deque<TClientItem> Queue;
    TClientItem Braced = {};
    std::vector<TClientItem> Listed{};
    std::array<TClientItem, 2 * kCount> Arrayed{};
    std::map<int32_t, std::vector<TPart>> Nested;
    TRow Row;
    TClientItem First, Second = TClientItem();
    struct TInner : TPart {
        uint32_t Tick = 0;
    } Inner;
    TClientItem* Pointer = nullptr;
    const TClientItem& Reference() const { return Plain; }
    std::function<void(const TClientItem&)> OnItem;
    TClientItem Made(int32_t serial);
    int32_t Serial = 0;  // "TClientItem Text;"
    std::string Name = "TClientItem Quoted;";
};
inline TRecord Record;
}  // namespace vq
)";
    const std::vector<HeaderScan> scans = {ScanHeader(header)};
    const std::set<std::string> holding = TypesHolding("TClientItem", scans);
    EXPECT_EQ(ItemMembers(scans[0], holding),
              (std::vector<std::string>{"TPart::Item", "TRecord::Plain", "TRecord::Maybe", "TRecord::Cells",
                                        "TRecord::Queue", "TRecord::Braced", "TRecord::Listed", "TRecord::Arrayed",
                                        "TRecord::Nested", "TRecord::Row", "TRecord::First", "TRecord::Second",
                                        "TRecord::Inner"}));
    EXPECT_FALSE(Known("TNewRecord::Item")) << "a part's name alone does not cover another record's member";
}

}  // namespace
}  // namespace vq::test
