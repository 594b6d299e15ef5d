#pragma once
// The coverage walks run in parts, each in its own process: a part keeps what its walks did in a file,
// and the test that judges the whole reads every part's file back into one record.
#include <string>

#include "dialogs/itemwalk/ItemWalk.h"

namespace vq::test::itemwalk {

// Writes the record to the file whole (a reader never sees half of it). False when it cannot.
bool SaveWalkRecord(const WalkRecord& record, const std::string& path);
// Adds the file's record to `into` (the sets joined, the actions' counts summed). False when there is
// no such file or it is not a whole record: nothing is added then.
bool AddWalkRecord(const std::string& path, WalkRecord& into);

}  // namespace vq::test::itemwalk
