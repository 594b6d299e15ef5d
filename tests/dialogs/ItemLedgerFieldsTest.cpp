// Every item field of the shared game records is known to the item ledger: a record that gains a
// place for items cannot pass without the ledger reading it or saying why it holds none of the
// player's items.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/ItemLedger.h"

namespace vq::test {
namespace {

// The names of the item fields (an item, a carried item, or an array or list of items) the record
// headers declare.
std::vector<std::string> RecordItemFields() {
    const std::regex field(R"(^\s+(?:TClientItem|TMovingItem|std::(?:array|vector)<(?:TClientItem|TChatItem)[^>]*>)\s+(\w+)\s*(?:\{\})?;)");
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(VQ_SOURCE_DIR) / "world")) {
        const std::string file = entry.path().filename().string();
        if (file.rfind("MShare", 0) != 0 || entry.path().extension() != ".h") continue;
        std::ifstream in(entry.path());
        for (std::string line; std::getline(in, line);) {
            std::smatch m;
            if (std::regex_search(line, m, field)) names.push_back(m[1]);
        }
    }
    return names;
}

TEST(ItemLedgerFieldsTest, EveryItemFieldOfTheSharedRecordsIsKnownToTheLedger) {
    const std::vector<std::string> fields = RecordItemFields();
    ASSERT_GT(fields.size(), 40u) << "the record headers were not read";
    const auto& known = ItemLedger::Fields();
    for (const std::string& name : fields) {
        EXPECT_TRUE(std::any_of(known.begin(), known.end(), [&](const ItemLedger::Field& f) { return name == f.name; }))
            << name << " holds items and the ledger does not know it";
    }
}

}  // namespace
}  // namespace vq::test
