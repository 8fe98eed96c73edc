#include "refdata/TableIndex.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

using refdata::ReferenceTable;
using refdata::TableIndex;

namespace {

constexpr std::int32_t Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t Max = std::numeric_limits<std::int32_t>::max();

// Ids out of order, repeated (the first must win), negative and at both ends
// of the range, as a table file may hold them.
const ReferenceTable Table = {{7, "seven", ""},       {-1, "minus one", ""},   {5, "five", ""},
                              {7, "seven again", ""}, {Min, "min", ""},        {0, "zero", ""},
                              {Max, "max", ""},       {-1, "minus again", ""}, {5, "five again", ""}};

TEST(TableIndexTest, FindsWhatTheLinearLookupsFind)
{
    const TableIndex index(Table);
    const std::vector<std::int32_t> ids = {Min, Min + 1, -2, -1, 0, 1, 4, 5, 6, 7, 8, Max - 1, Max};
    for (const std::int32_t id : ids) {
        EXPECT_EQ(index.find(id), refdata::FindEntry(Table, id)) << id;
        const auto recordId = static_cast<std::uint32_t>(id);
        EXPECT_EQ(index.findForRecordId(recordId), refdata::FindEntryForRecordId(Table, recordId))
            << recordId;
    }
    EXPECT_EQ(index.find(7), &Table[0]);
    EXPECT_EQ(index.find(-1), &Table[1]);
    EXPECT_EQ(index.findForRecordId(0xFFFFFFFFu), nullptr); // the pattern of -1
    EXPECT_EQ(index.findForRecordId(0x80000000u), nullptr); // the pattern of the minimum
}

TEST(TableIndexTest, EmptyTableAndDefaultIndexFindNothing)
{
    const ReferenceTable empty;
    for (const TableIndex& index : {TableIndex(), TableIndex(empty)}) {
        EXPECT_EQ(index.find(0), nullptr);
        EXPECT_EQ(index.findForRecordId(0), nullptr);
    }
}

} // namespace
