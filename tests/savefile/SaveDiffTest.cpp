/*
 * Checks how two saves are compared: which differences are listed, in which words, and what falls
 * into the count of other bytes. Most saves are built from fixture plans and read back by the real
 * parser, so that each document has the layout the comparison works with. The two parameterized
 * suites change one thing in the sample plan and expect exactly one difference: a modelled field
 * gives a line of its own, any other byte only adds to a single total. The remaining tests change
 * loaded documents directly, and the last one also rebuilds, writes and rereads the save to show
 * that moved bytes are not taken for changed ones.
 */
#include "savefile/SaveDiff.h"

#include "savefile/Container.h"
#include "savefile/Rebuild.h"
#include "savefile/RecordEdits.h"
#include "savefile/Sections.h"
#include "support/SaveFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace savefile;
using Kind = SaveDifference::Kind;

namespace {

// A save as the load reads it: the header block and the body of a file made
// from the plans.
SaveDocument loaded(const fixture::BodyPlan& body, const fixture::HeaderPlan& header = {})
{
    SaveDocument document = ParseSaveFile(fixture::BuildSaveFile(header, fixture::BuildBody(body)));
    // Throws instead of using ASSERT, which cannot be used in a function that returns a value. The
    // exception fails the test that asked for the save.
    if (!ReadSaveBody(document))
        throw std::runtime_error("the fixture body does not read");
    return document;
}

const refdata::TableIndexes& names()
{
    // Both objects are static and the tables come first, so they live at least as long as the
    // indexes made from them.
    static const refdata::ReferenceTables tables = [] {
        refdata::ReferenceTables t;
        // Item 801 of the sample and location 8 have no entry here, so the cases that use them
        // show the texts for unknown ids.
        t.ItemInfo = {{101, "试剑", ""}, {740, "试药", ""}, {999, "新药", ""}};
        t.MapInfo = {{7, "试地", ""}};
        t.SkillInfo = {{1, "天罡", ""}, {9, "九霄", ""}};
        return t;
    }();
    static const refdata::TableIndexes indexes(tables);
    return indexes;
}

// The differences as the player reads them, for the failure messages and for comparing two lists
// by what they say.
std::vector<std::string> lines(const std::vector<SaveDifference>& differences)
{
    std::vector<std::string> out;
    for (const SaveDifference& d : differences)
        out.push_back(DifferenceText(d));
    return out;
}

} // namespace

TEST(SaveDiff, TwoSavesThatHoldTheSameListNothing)
{
    const SaveDocument a = loaded(fixture::SampleBody());
    const SaveDocument b = loaded(fixture::SampleBody());
    EXPECT_TRUE(CompareSaves(a, b, &names()).empty());
    // Without the indexes the comparison still runs; it has no names to look up.
    EXPECT_TRUE(CompareSaves(a, a).empty());
}

// One change of each kind, and the line that says it.
struct KindCase
{
    // Becomes the end of the test's name, so it must be unique and made of letters, digits and
    // underscores only.
    const char* Name;
    std::function<void(fixture::BodyPlan&, fixture::HeaderPlan&)> Change;
    Kind What;
    // Empty when the difference concerns a whole record or a value of the save itself, not one
    // field of a record.
    const char* Field;
    const char* Line;
};

class SaveDiffKinds : public testing::TestWithParam<KindCase>
{
};

TEST_P(SaveDiffKinds, OneChangeIsOneDifferenceInThePlayersWords)
{
    const KindCase& c = GetParam();
    fixture::BodyPlan body = fixture::SampleBody();
    fixture::HeaderPlan header;
    const SaveDocument before = loaded(body, header);
    // The plan already used for the first save is changed and built again, so the two files differ
    // by this change and by what follows from it, such as lengths and shifted bytes.
    c.Change(body, header);
    const SaveDocument after = loaded(body, header);

    const std::vector<SaveDifference> differences = CompareSaves(before, after, &names());
    // Asserted, because the checks below read the first difference. On failure the message prints
    // all the lines, which shows what else was listed.
    ASSERT_EQ(differences.size(), 1u) << testing::PrintToString(lines(differences));
    EXPECT_EQ(differences[0].What, c.What);
    EXPECT_EQ(differences[0].Field, c.Field);
    EXPECT_EQ(DifferenceText(differences[0]), c.Line);
}

INSTANTIATE_TEST_SUITE_P(
    Each, SaveDiffKinds,
    testing::Values(
        KindCase{"Money", [](auto&, auto& h) { h.Money = 99; }, Kind::Money, "", "金钱 12345 → 99"},
        KindCase{"Location", [](auto&, auto& h) { h.LocationId = 8; }, Kind::Location, "",
                 "地点 7 试地 → 8 未知地点"},
        KindCase{"Date",
                 [](auto&, auto& h) {
                     h.SaveDate = {2014, 1, 2};
                 },
                 Kind::Date, "", "存档日期 2013-9-6 → 2014-1-2"},
        KindCase{"Level", [](auto& b, auto&) { b.Roles[0].Data.Level = 15; }, Kind::Member, "Level",
                 "人物 1 凤天凌：等级 20 → 15"},
        KindCase{"Flag", [](auto& b, auto&) { b.Roles[1].Data.isFight = 1; }, Kind::Member, "isFight",
                 "人物 2 迦兰多：是否参战 0 → 1"},
        KindCase{"Name", [](auto& b, auto&) { b.Roles[2].GivenName = "月儿"; }, Kind::Member, "name",
                 "人物 3 瑚月儿：姓名 瑚月 → 瑚月儿"},
        KindCase{"ItemCount", [](auto& b, auto&) { b.Items[1].Count = 9; }, Kind::Item, "Count",
                 "物品 740 试药：数量 5 → 9"},
        KindCase{"ItemGrade", [](auto& b, auto&) { b.Items[0].QHGrade = 4; }, Kind::Item, "QHGrade",
                 "物品 101 试剑：强化级别 精工 → 名匠"},
        KindCase{"ItemSoul", [](auto& b, auto&) { b.Items[0].soulB = 0; }, Kind::Item, "soulB",
                 "物品 101 试剑：魂 2 2002 → (无)"},
        KindCase{"ItemAdded",
                 [](auto& b, auto&) {
                     b.Items.push_back(fixture::MakeItem(5, 999, 3));
                     // The item just added has order 5, so the body's counter moves on to 6. One
                     // difference is still expected: the counter must not appear as other bytes
                     // beside the new item.
                     b.NextOrder = 6;
                 },
                 Kind::Item, "", "新增物品 999 新药，数量 3"},
        KindCase{"ItemRemoved", [](auto& b, auto&) { b.Items.erase(b.Items.begin() + 2); }, Kind::Item, "",
                 "移除物品 801 (未知物品)，数量 12"},
        KindCase{"AoYiAdded", [](auto& b, auto&) { b.AoYi[3].push_back(fixture::MakeAoYi(9, "九天")); },
                 Kind::AoYi, "", "人物 4 新增奥义 9 九霄：九天"},
        KindCase{"AoYiRemoved", [](auto& b, auto&) { b.AoYi[0].erase(b.AoYi[0].begin()); }, Kind::AoYi, "",
                 "人物 1 移除奥义 1 天罡：天罡剑"},
        KindCase{"AoYiRenamed", [](auto& b, auto&) { b.AoYi[4][0] = fixture::MakeAoYi(1, "天罡剑法"); },
                 Kind::AoYi, "", "人物 5 奥义 1 天罡 改名：天罡剑 → 天罡剑法"}),
    [](const testing::TestParamInfo<KindCase>& info) { return std::string(info.param.Name); });

// Bytes the editor does not model: each change counts as many bytes as it
// touches, wherever in the header, the body or a record it lies.
struct OtherCase
{
    const char* Name;
    std::function<void(fixture::BodyPlan&)> Change;
    // How many bytes differ, not how many places: an edit that touches two bytes counts as 2.
    std::uint64_t Bytes;
};

class SaveDiffOtherBytes : public testing::TestWithParam<OtherCase>
{
};

TEST_P(SaveDiffOtherBytes, AreCountedInOneLine)
{
    fixture::BodyPlan body = fixture::SampleBody();
    const SaveDocument before = loaded(body);
    GetParam().Change(body);
    const SaveDocument after = loaded(body);

    const std::vector<SaveDifference> differences = CompareSaves(before, after);
    ASSERT_EQ(differences.size(), 1u) << testing::PrintToString(lines(differences));
    EXPECT_EQ(differences[0].What, Kind::Other);
    EXPECT_EQ(differences[0].Bytes, GetParam().Bytes);
    EXPECT_EQ(DifferenceText(differences[0]),
              "游戏的其他数据有 " + std::to_string(GetParam().Bytes) + " 个字节不同");
}

// Flipping a bit with XOR changes the byte whatever it held before, so the counts do not depend on
// the sample's contents. In the OpaqueList case 0x00010001 flips one bit in each of two bytes,
// hence 2.
INSTANTIATE_TEST_SUITE_P(
    Each, SaveDiffOtherBytes,
    testing::Values(OtherCase{"BeforeFirstRole", [](auto& b) { b.Roles[0].Before[3] ^= 0x01; }, 1},
                    OtherCase{"BetweenRoles", [](auto& b) { b.Roles[3].Before[0] ^= 0x01; }, 1},
                    OtherCase{"RoleRecordOpaque", [](auto& b) { b.Roles[4].Data.unknownA[7] ^= 0x01; }, 1},
                    OtherCase{"InsertedBeforeItems",
                              [](auto& b) {
                                  // Three bytes put into the middle of the block push everything
                                  // behind them along. The count must be 3, so the comparison has
                                  // to line up the unchanged bytes after the insertion instead of
                                  // comparing position by position.
                                  const fixture::Bytes more = fixture::OpaqueBytes(3, 9);
                                  b.BeforeItems.insert(b.BeforeItems.begin() + 10, more.begin(), more.end());
                              },
                              3},
                    OtherCase{"ItemOpaque", [](auto& b) { b.Items[2].unknownB[0] ^= 0x01; }, 1},
                    OtherCase{"ItemEquipFlags",
                              [](auto& b) {
                                  // These two fields belong to the item record but have no line of
                                  // their own, so they count as two other bytes.
                                  b.Items[0].whoEquip ^= 0x01;
                                  b.Items[0].isEquiped ^= 0x01;
                              },
                              2},
                    OtherCase{"OpaqueList", [](auto& b) { b.OpaqueLists[4][0] ^= 0x00010001; }, 2},
                    OtherCase{"AoYiHeadOpaque", [](auto& b) { b.AoYi[2][1].Head.Header[10] ^= 0x01; }, 1},
                    OtherCase{"AfterAoYi", [](auto& b) { b.After.back() ^= 0x01; }, 1}),
    [](const testing::TestParamInfo<OtherCase>& info) { return std::string(info.param.Name); });

TEST(SaveDiff, HeaderBytesOutsideTheShownFieldsAndTheRoleValueAreOther)
{
    const SaveDocument before = loaded(fixture::SampleBody());
    // A copy keeps the same layout, so the offsets below point at the same places in both
    // documents.
    SaveDocument after = before;
    after.SaveHeader[100] ^= 0x01;
    // The byte right before the money, which shows that the shown field's range does not begin too
    // early.
    after.SaveHeader[MoneyOffset - 1] ^= 0x01;
    after.SaveBody[after.Layout.Roles[1].valueAt() + 1] ^= 0x01;
    // The gap between the surname and the given name's length.
    after.SaveBody[after.Layout.Roles[2].GivenNameAt - 2] ^= 0x01;
    const std::vector<SaveDifference> differences = CompareSaves(before, after);
    ASSERT_EQ(differences.size(), 1u);
    // Two bytes of the header and two of the body add up in the one difference.
    EXPECT_EQ(differences[0].Bytes, 4u);
}

// The editor's edits change modelled fields only, in memory and once saved:
// names of another length, records added and removed move the rest of the
// body, which must not count as other bytes.
TEST(SaveDiff, EditsOfModelledFieldsNeverCountAsOther)
{
    const SaveDocument before = loaded(fixture::SampleBody());
    SaveDocument edited = before;
    edited.Money = 1;
    edited.RoleNames[0] = "凤天凌云";
    edited.RoleNames[3] = "容";
    SetRoleField(edited.Roles[1], offsetof(RoleData, HP), 4242);
    // The sample's first item goes, so Items[0] further down is the former second one, and its new
    // count is a change to an item that both saves hold.
    edited.Items.erase(edited.Items.begin());
    ItemData added = NewItemFromTemplate();
    added.Order = 9;
    added.ID = 999;
    added.Count = 2;
    edited.Items.push_back(added);
    edited.Items[0].Count = 77;
    // The lists are edited directly here, so heads and names must be erased and added at the same
    // places by hand.
    edited.AoYiHeads[2].erase(edited.AoYiHeads[2].begin());
    edited.AoYiNames[2].erase(edited.AoYiNames[2].begin());
    AoYiHeadData aoYi = NewAoYiFromTemplate();
    aoYi.ID = 9;
    // The length in bytes of the name added below: two characters of three bytes each. It has to
    // be set by hand to match.
    aoYi.bNameSize = 6;
    edited.AoYiHeads[3].push_back(aoYi);
    edited.AoYiNames[3].push_back("九天");

    // Taken before the rebuild, while the edits exist only in the modelled fields and SaveBody
    // still holds the old bytes.
    const auto inMemory = CompareSaves(before, edited);
    EXPECT_EQ(OtherBytesDiffering(before, edited), 0u);

    // The rebuild works on a copy and the result is read back from complete file bytes, so the
    // second comparison sees what a later load would see.
    SaveDocument saved = edited;
    RebuildBody(saved);
    SaveDocument reread = ParseSaveFile(SaveFileBytes(saved));
    ASSERT_TRUE(ReadSaveBody(reread));
    EXPECT_EQ(OtherBytesDiffering(before, reread), 0u);
    // The saved file says what the edits said, new item and AoYi with their
    // template bytes included.
    EXPECT_EQ(lines(CompareSaves(before, reread)), lines(inMemory));
    // Money, two names and HP make four; one item removed, one added and one with a new count make
    // seven; one AoYi removed and one added make nine.
    EXPECT_EQ(inMemory.size(), 9u) << testing::PrintToString(lines(inMemory));
}
