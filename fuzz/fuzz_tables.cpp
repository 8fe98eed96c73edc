// Fuzzes the reference-table parser with each kind of table. Every outcome
// must be one of the stated ones: one entry per line, and after a bad line
// (a line that is not UTF-8 among them) a TableError with the entries before
// it complete and those after it empty.
#include "FuzzChecks.h"

#include "refdata/ReferenceTables.h"

#include <cstdint>
#include <string>
#include <string_view>

using namespace refdata;
using fuzzcheck::Check;

namespace {

// The entry that one line gives on its own, and whether the line is bad.
bool parseLine(std::string_view line, TableKind kind, TableEntry& entry)
{
    if (line.empty()) { // a text of nothing has no line at all
        entry = {};
        return false;
    }
    // The byte-order mark in front is dropped again, so that a line that
    // begins with one keeps it.
    const std::string text = "\xEF\xBB\xBF" + std::string(line);
    ReferenceTable single;
    bool good = true;
    try {
        ParseTable(text, kind, single);
    } catch (const TableError&) {
        good = false;
    }
    Check(single.size() == 1, "a line on its own gives one entry");
    entry = single[0];
    return good;
}

void checkKind(std::string_view bytes, TableKind kind)
{
    ReferenceTable table{{1, "stale", "stale"}};
    bool threw = false;
    try {
        ParseTable(bytes, kind, table);
    } catch (const TableError&) {
        threw = true;
    }

    std::string_view text = bytes;
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);

    const std::vector<std::string_view> lines = SplitLines(text);
    Check(table.size() == lines.size(), "one entry per line");
    bool failed = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (failed) {
            Check(table[i] == TableEntry{}, "entries after a bad line stay empty");
            continue;
        }
        TableEntry alone;
        const bool good = parseLine(lines[i], kind, alone);
        Check(table[i] == alone, "an entry is what its line gives");
        failed = !good;
    }
    Check(threw == failed, "an error exactly when a line is bad");
    if (kind == TableKind::MapInfo)
        for (const TableEntry& entry : table)
            Check(entry.Description.empty(), "MapInfo has no descriptions");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    for (const TableKind kind : {TableKind::ItemInfo, TableKind::MapInfo, TableKind::SkillInfo})
        checkKind(bytes, kind);
    return 0;
}
