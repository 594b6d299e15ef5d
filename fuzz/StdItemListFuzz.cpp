// Standard item lists and item records from hostile bytes: the list parser, then every record it
// made turned into an item value by a record built from the same input.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "world/MShareItems.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace vq;
    ItemTables.StdItemTable = ParseStdItemList(std::string_view(reinterpret_cast<const char*>(data), size));
    std::span<const uint8_t> record(data, std::min(size, kItemRecordSize));
    TClientItem item;
    if (ClientItemFromRecord(record, item)) {
        auto bytes = item.ToBytes();
        TClientItem again = TClientItem::FromBytes(bytes);
        if (again.ToBytes() != bytes) __builtin_trap();
    }
    for (const TStandardItem& standard : ItemTables.StdItemTable) {
        if (standard.Name().size() > kItemNameMax) __builtin_trap();
    }
    return 0;
}
