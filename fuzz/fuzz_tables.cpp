// Fuzzes the reference-table parser with each kind of table. Every outcome
// must be one of the stated ones: one entry per line, and at a bad line (a
// line that is not UTF-8 among them) a TableError with the entries before it
// complete, the bad line's entry last.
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
    bool failed = false;
    std::size_t read = 0;
    for (; read < lines.size() && !failed; ++read) {
        TableEntry alone;
        failed = !parseLine(lines[read], kind, alone);
        Check(read < table.size() && table[read] == alone, "an entry is what its line gives");
    }
    Check(table.size() == read, "one entry per line, none after a bad line");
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
