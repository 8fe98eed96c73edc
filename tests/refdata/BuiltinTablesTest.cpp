/*
 * Pins the literal text of the role labels and grade names, the id ranges that class an item, and
 * the "id.name" text of a table entry. The id rules are checked twice: on single ids, and through
 * BuildSoulItemIds, which filters a whole table by the soul item range. The last test feeds
 * EntryText into IdFromEntryText, so the two must stay inverse as far as the id goes.
 */
#include "refdata/BuiltinTables.h"
#include "refdata/Conversion.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

using refdata::BuildSoulItemIds;
using refdata::EntryText;
using refdata::GradeNames;
using refdata::IsEquipment;
using refdata::IsSoulItem;
using refdata::ReferenceTable;
using refdata::RoleLabels;
using refdata::TableEntry;

namespace {

TEST(RoleLabelsTest, HoldsTheFiveMemberLabels)
{
    EXPECT_EQ(RoleLabels[0], "1.凤天凌 (");
    EXPECT_EQ(RoleLabels[1], "2.迦兰多 (");
    EXPECT_EQ(RoleLabels[2], "3.瑚月 (");
    EXPECT_EQ(RoleLabels[3], "4.容霜 (");
    EXPECT_EQ(RoleLabels[4], "5.姬亭 (");
}

TEST(RoleLabelsTest, UseAsciiFullStopBlankAndParenthesis)
{
    for (std::size_t i = 0; i < RoleLabels.size(); ++i) {
        const std::string_view label = RoleLabels[i];
        // Stops the test before the indexing below: on a label shorter than two bytes, size() - 2
        // would wrap around.
        ASSERT_GE(label.size(), 4u);
        EXPECT_EQ(label[0], static_cast<char>('1' + i));
        EXPECT_EQ(label[1], '.');
        EXPECT_EQ(label.substr(label.size() - 2), " (");
    }
}

// Offset 2 skips the ASCII "1."; the next three bytes are the first character of the name. Escapes
// keep the expected bytes independent of how the compiler reads this source file.
TEST(RoleLabelsTest, AreUtf8Bytes)
{
    // 凤 is U+51E4: E5 87 A4.
    EXPECT_EQ(RoleLabels[0].substr(2, 3), "\xE5\x87\xA4");
}

TEST(GradeNamesTest, HoldsTheSevenGrades)
{
    const std::vector<std::string_view> expected = {"(未强化)", "凡器", "珍品", "精工",
                                                    "名匠",     "秘宝", "神兵"};
    // Must hold before the loop, which indexes GradeNames by the length of the expected list.
    ASSERT_EQ(GradeNames.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(GradeNames[i], expected[i]) << "grade " << i;
}

TEST(GradeNamesTest, GradeZeroUsesAsciiParentheses)
{
    EXPECT_EQ(GradeNames[0].front(), '(');
    EXPECT_EQ(GradeNames[0].back(), ')');
    EXPECT_EQ(GradeNames[6], "神兵");
}

struct ClassCase
{
    // 64 bits wide, because the last row, 4294967295, does not fit a signed 32-bit id.
    std::int64_t Id;
    bool Equipment;
    bool SoulItem;
};

TEST(ItemClassesTest, EquipmentAndSoulItemBounds)
{
    // Equipment is whatever lies below 740, negative ids included; soul items run from 2001 to
    // 2499. Ids from 740 to 2000 and from 2500 up are neither, and no id is both.
    const ClassCase cases[] = {
        {std::numeric_limits<std::int32_t>::min(), true, false},
        {-1, true, false},
        {0, true, false},
        {739, true, false},
        {740, false, false},
        {2000, false, false},
        {2001, false, true},
        {2250, false, true},
        {2499, false, true},
        {2500, false, false},
        {std::numeric_limits<std::uint32_t>::max(), false, false},
    };
    for (const ClassCase& c : cases) {
        EXPECT_EQ(IsEquipment(c.Id), c.Equipment) << "id " << c.Id;
        EXPECT_EQ(IsSoulItem(c.Id), c.SoulItem) << "id " << c.Id;
    }
    // These also need both functions to stay usable in constant expressions, or the build fails.
    static_assert(IsEquipment(739) && !IsEquipment(740));
    static_assert(!IsSoulItem(2000) && IsSoulItem(2001) && IsSoulItem(2499) && !IsSoulItem(2500));
}

// Keeps the order and the duplicates of the ids, which the order test below relies on.
ReferenceTable TableOfIds(const std::vector<std::int32_t>& ids)
{
    ReferenceTable table;
    for (const std::int32_t id : ids)
        table.push_back({id, "n" + std::to_string(id), ""});
    return table;
}

TEST(BuildSoulItemIdsTest, TakesIdsAbove2000AndBelow2500)
{
    EXPECT_EQ(BuildSoulItemIds(TableOfIds({2000, 2001, 2499, 2500})),
              (std::vector<std::int32_t>{2001, 2499}));
}

TEST(BuildSoulItemIdsTest, KeepsTableOrderAndDuplicates)
{
    // 5, 739 and -2100 drop out; 2300 stays both times, and nothing is sorted.
    EXPECT_EQ(BuildSoulItemIds(TableOfIds({2300, 5, 2001, 2300, 739, -2100, 2499})),
              (std::vector<std::int32_t>{2300, 2001, 2300, 2499}));
}

TEST(BuildSoulItemIdsTest, EmptyTableGivesNoIds)
{
    EXPECT_TRUE(BuildSoulItemIds({}).empty());
    EXPECT_TRUE(BuildSoulItemIds(TableOfIds({1, 740, 2000, 2500})).empty());
}

TEST(EntryTextTest, IdFullStopName)
{
    EXPECT_EQ(EntryText({101, "铁剑", "一把剑"}), "101.铁剑");
    EXPECT_EQ(EntryText({-5, "neg", ""}), "-5.neg");
    EXPECT_EQ(EntryText({0, "", ""}), "0.");
    EXPECT_EQ(EntryText({std::numeric_limits<std::int32_t>::min(), "m", ""}), "-2147483648.m");
    // A full stop inside the name is not escaped.
    EXPECT_EQ(EntryText({2147483647, "a.b", ""}), "2147483647.a.b");
}

TEST(EntryTextTest, IdReadsBackFromEntryText)
{
    // Reading back works with full stops in the name because the first one ends the id: "-5.x.y"
    // gives -5.
    for (const TableEntry& entry : {TableEntry{101, "铁剑", ""}, TableEntry{-5, "x.y", ""},
                                    TableEntry{0, "", ""}, TableEntry{2499, " 1.2 ", ""}}) {
        EXPECT_EQ(refdata::IdFromEntryText(EntryText(entry)), entry.ID);
    }
}

} // namespace
