/*
 * Turns a WalkRecord into lines of text and back, so that records of several processes can be
 * added up. Saving builds the whole text in memory, writes it beside the target and renames it
 * into place. Loading parses each line into a scratch record and merges that into the caller's
 * once the closing "end" line is reached.
 */
#include "dialogs/itemwalk/WalkRecordFile.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace vq::test::itemwalk {

// One fact a line: "<kind> <value>", an action as "action <times> <name>", a rule as "rule <table>
// <index>" in RuleTables (the same in every process of one program); the last line is "end".
bool SaveWalkRecord(const WalkRecord& record, const std::string& path) {
    std::ostringstream out;
    for (uint16_t ident : record.messages) out << "message " << ident << "\n";
    for (const std::string& answer : record.answers) out << "answer " << answer << "\n";
    for (const auto& [name, times] : record.actions) out << "action " << times << " " << name << "\n";
    for (const std::string& name : record.effective) out << "effective " << name << "\n";
    const auto& tables = RuleTables();
    // The record holds rules by address, which means nothing in another process, so each is
    // written as its position in the tables.
    for (size_t t = 0; t < tables.size(); ++t)
        for (size_t r = 0; r < tables[t]->size(); ++r)
            if (record.rules.contains(&(*tables[t])[r])) out << "rule " << t << " " << r << "\n";
    for (uint16_t ident : record.unreadRequests) out << "unread " << ident << "\n";
    out << "end\n";
    const std::string written = path + ".part";
    {
        // The inner block closes the file before the rename below.
        std::ofstream file(written, std::ios::binary | std::ios::trunc);
        if (!(file << out.str()) || !file.flush()) return false;
    }
    return std::rename(written.c_str(), path.c_str()) == 0;
}

namespace {

// Reads one line into the record; false when it is none of the record's lines.
bool ReadRecordLine(const std::string& line, WalkRecord& record) {
    std::istringstream in(line);
    std::string kind;
    in >> kind;
    // Takes what follows one separating space, so names keep their own spaces: "action 3 close the
    // wager" gives 3 and "close the wager".
    auto rest = [&] {
        std::string text;
        in.get();
        std::getline(in, text);
        return text;
    };
    unsigned long number = 0;
    if (kind == "message" && in >> number) return record.messages.insert(uint16_t(number)), true;
    if (kind == "unread" && in >> number) return record.unreadRequests.insert(uint16_t(number)), true;
    if (kind == "answer") return record.answers.insert(rest()), true;
    if (kind == "effective") return record.effective.insert(rest()), true;
    if (kind == "action" && in >> number) return record.actions[rest()] += number, true;
    size_t table = 0, index = 0;
    // Both positions are checked before the address is taken; one out of range rejects the whole
    // file.
    if (kind == "rule" && in >> table >> index && table < RuleTables().size() && index < RuleTables()[table]->size())
        return record.rules.insert(&(*RuleTables()[table])[index]), true;
    return false;
}

}  // namespace

bool AddWalkRecord(const std::string& path, WalkRecord& into) {
    std::ifstream file(path, std::ios::binary);
    WalkRecord read;
    std::string line;
    while (std::getline(file, line)) {
        if (line == "end") {
            into.messages.merge(read.messages);
            into.answers.merge(read.answers);
            // Summed one by one, since a map's merge would leave out the counts of names already
            // present.
            for (const auto& [name, times] : read.actions) into.actions[name] += times;
            into.effective.merge(read.effective);
            into.rules.merge(read.rules);
            into.unreadRequests.merge(read.unreadRequests);
            return true;
        }
        if (!ReadRecordLine(line, read)) return false;
    }
    // Reached when the file cannot be opened or stops before "end".
    return false;
}

}  // namespace vq::test::itemwalk
