// Lookup of a reference table's entries by id in logarithmic time, for code
// that looks up many ids in one table (a list row per record, say).
#pragma once

#include "ReferenceTables.h"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace refdata {

// The first entry of each id of one table, as FindEntry and
// FindEntryForRecordId find it. The table must outlive the index and stay
// unchanged while the index is in use.
class TableIndex
{
public:
    TableIndex() = default;
    explicit TableIndex(const ReferenceTable& table);

    // The first entry whose id equals the given one, or nullptr.
    const TableEntry* find(std::int32_t id) const;
    // The same for an id read from a save record: a negative table id never
    // matches.
    const TableEntry* findForRecordId(std::uint32_t id) const;

private:
    const ReferenceTable* m_table = nullptr;
    // (id, position of its first entry), sorted by id, one per id.
    std::vector<std::pair<std::int32_t, std::size_t>> m_first;
};

// The indexes of the three tables, for code that looks up the records of a
// whole save. The tables must outlive the indexes and stay unchanged while
// they are in use.
struct TableIndexes
{
    TableIndexes() = default;
    explicit TableIndexes(const ReferenceTables& tables)
        : ItemInfo(tables.ItemInfo), MapInfo(tables.MapInfo), SkillInfo(tables.SkillInfo)
    {
    }

    TableIndex ItemInfo;
    TableIndex MapInfo;
    TableIndex SkillInfo;
};

} // namespace refdata
