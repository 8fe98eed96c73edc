// The check of suspicious values: one save with a case of each kind, each
// found at its place with its values, a clean save with nothing to say, and
// tables without entries that check no ids.
#include "savefile/SaveCheck.h"

#include "savefile/AddRules.h"
#include "savefile/RecordEdits.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace savefile;
using Page = WarningPlace::Page;

// Small tables for the id checks: items are looked up in ItemInfo, AoYi in SkillInfo. Ids 999 and
// 77 are left out on purpose, as the tests use them as unknown ones.
refdata::ReferenceTables tables()
{
    refdata::ReferenceTables t;
    t.ItemInfo = {{101, "剑", ""}, {740, "药", ""}, {2001, "魂", ""}};
    t.SkillInfo = {{1, "招一", ""}, {2, "招二", ""}};
    return t;
}

// Full pools, a count of one, named members, known ids: nothing to warn of.
SaveDocument cleanSave()
{
    SaveDocument document;
    for (int member = 0; member < PartySize; ++member) {
        document.RoleNames[member] = "天凌";
        for (const PoolRule& pool : PoolRules())
            SetRoleField(document.Roles[member], pool.Maximum.Offset, 1000);
        // The maxima have to be set first, because this copies each of them into its current pool.
        // Every pool then stands at 1000 of 1000, and a test needs to raise only one value to get
        // a warning.
        document.Roles[member] = WithFullPools(document.Roles[member]);
    }
    document.Items.push_back(NewItem(101, 1, 1));
    document.Items.push_back(NewItem(740, 3, 2));
    InsertAoYi(document, 0, 0, MakeAoYi(1, "破军"));
    return document;
}

} // namespace

TEST(SaveCheck, ACleanSaveHasNothingToSay)
{
    EXPECT_TRUE(CheckSave(cleanSave(), tables()).empty());
}

TEST(SaveCheck, FindsEachKindAtItsPlace)
{
    SaveDocument document = cleanSave();
    SetRoleField(document.Roles[1], FindRoleField("HP")->Offset, 1234);
    // A pool below its maximum, also a negative one, is no warning.
    SetRoleField(document.Roles[1], FindRoleField("MP")->Offset, static_cast<std::uint32_t>(-5));
    // A zero-width space in the middle of the name. The expected text repeats the name with that
    // character still in it.
    document.RoleNames[2] = "天\u200b凌";
    document.Items[1].Count = 0;
    // A sword with one soul slot but a soul in the third. Soul 2001 is in the item table, so only
    // its place is wrong.
    savefile::ItemData sword = NewItem(101, 1, 3);
    SetEquipment(sword, {1, {0, 0, 2001}, 0, 0});
    document.Items.push_back(sword);
    document.Items.push_back(NewItem(999, 1, 4));
    // Member 0 already has id 1 from the clean save. The names differ, so it is the id alone that
    // makes the two the same.
    InsertAoYi(document, 0, 1, MakeAoYi(1, "又一"));
    // This one record has two faults, an unknown id and a direction override character in its
    // name. That is why seven faulty edits give eight warnings.
    InsertAoYi(document, 3, 0, MakeAoYi(77, "招\u202e"));

    struct Expected
    {
        WarningKind kind;
        Page page;
        // Member and row are counted from 0, with -1 where the place has none; the texts count
        // from 1, so member 1 reads as "2." and row 3 as item 4.
        int member;
        int row;
        std::string text; // in Simplified Chinese
    };
    // Compared position by position, so the order counts too: first the characters, then the
    // items, then the AoYi, each page by member or row.
    const Expected expected[] = {
        {WarningKind::PoolAboveMaximum, Page::Character, 1, -1, "2.天凌 的生命为 1234，高于生命上限 1000。"},
        {WarningKind::HiddenRoleName, Page::Character, 2, -1,
         "3.天\u200b凌 的姓名含有不可见的字符，或只由组合附加符号组成。"},
        {WarningKind::ZeroCount, Page::Items, -1, 1, "第 2 件物品（编号 740）的数量为 0。"},
        {WarningKind::SoulBeyondSlots, Page::Items, -1, 2,
         "第 3 件物品（编号 101）只有 1 个魂槽，第 3 个魂槽上却附有魂。"},
        {WarningKind::UnknownItem, Page::Items, -1, 3, "第 4 件物品的编号 999 不在物品表中。"},
        {WarningKind::AoYiTwice, Page::AoYi, 0, 1, "1.天凌 的第 2 个奥义（编号 1）与第 1 个重复。"},
        {WarningKind::UnknownAoYi, Page::AoYi, 3, 0, "4.天凌 的第 1 个奥义的编号 77 不在奥义表中。"},
        {WarningKind::HiddenAoYiName, Page::AoYi, 3, 0,
         "4.天凌 的第 1 个奥义（编号 77）的名称含有不可见的字符，或只由组合附加符号组成。"},
    };
    const std::vector<SaveWarning> warnings = CheckSave(document, tables());
    // The sizes must agree before the loop uses the same index for both lists.
    ASSERT_EQ(warnings.size(), std::size(expected));
    for (std::size_t i = 0; i < warnings.size(); ++i) {
        const SaveWarning& warning = warnings[i];
        EXPECT_EQ(warning.Kind, expected[i].kind) << i;
        EXPECT_EQ(warning.Place.Where, expected[i].page) << i;
        EXPECT_EQ(warning.Place.Member, expected[i].member) << i;
        EXPECT_EQ(warning.Place.Row, expected[i].row) << i;
        EXPECT_EQ(WarningText(warning, Language::SimplifiedChinese), expected[i].text) << i;
    }
    // The pool's warning names the field to focus, and its captions follow
    // the language.
    EXPECT_EQ(warnings[0].Place.Field, FindRoleField("HP"));
    EXPECT_EQ(warnings[1].Place.Field, nullptr);
    EXPECT_EQ(WarningText(warnings[0], Language::English), "2.天凌: HP is 1234, above Max HP 1000.");
    EXPECT_EQ(WarningText(warnings[0], Language::TraditionalChinese),
              "2.天凌 的生命為 1234，高於生命上限 1000。");
}

TEST(SaveCheck, TablesWithoutEntriesCheckNoIds)
{
    SaveDocument document = cleanSave();
    document.Items.push_back(NewItem(999, 1, 3));
    InsertAoYi(document, 1, 0, MakeAoYi(77, "招"));
    // With the tables of the tests above, 999 and 77 would each give a warning. Empty tables mean
    // that nothing is known about ids, not that every id is wrong.
    EXPECT_TRUE(CheckSave(document, {}).empty());
}

TEST(SaveCheck, AnUnnamedSlotIsNamedAsTheGameNamesIt)
{
    SaveDocument document = cleanSave();
    // The empty name is no warning in itself, since the pool is the only one expected; the text
    // falls back on the slot's default name.
    document.RoleNames[4].clear();
    SetRoleField(document.Roles[4], FindRoleField("AP")->Offset, 2000);
    const std::vector<SaveWarning> warnings = CheckSave(document, tables());
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(WarningText(warnings[0], Language::SimplifiedChinese),
              "5.姬亭 的内息为 2000，高于内息上限 1000。");
}

TEST(StackedCount, AddsUpToTheCountBoxsLimit)
{
    struct Case
    {
        std::uint32_t held, added;
        // Empty when the stack must not be changed: 1 + 999999999 is one more than the limit, so
        // nothing is added, not even a part.
        std::optional<std::uint32_t> sum;
    };
    const Case cases[] = {
        {3, 4, 7u},
        {0, MaxItemCount, MaxItemCount},
        {1, MaxItemCount, std::nullopt},
        {MaxItemCount, 1, std::nullopt},
        // A stored count above what the box takes (2^31 and more) is left alone.
        {0x80000000u, 0, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StackedCount(c.held, c.added), c.sum) << c.held << " + " << c.added;
    EXPECT_EQ(MaxItemCount, 999999999u);
    EXPECT_EQ(MaxMoney, 999999999);
}

TEST(GoodsRow, FindsTheRowOfGoodsNeverOfEquipment)
{
    SaveDocument document;
    document.Items.push_back(NewItem(101, 1, 1));
    document.Items.push_back(NewItem(740, 1, 2));
    EXPECT_EQ(GoodsRow(document, 740), 1u);
    // Item 101 is in the list at row 0, but as equipment it is not a row to stack on, so the
    // answer is the same as for an id the save does not hold.
    EXPECT_EQ(GoodsRow(document, 101), std::nullopt);
    EXPECT_EQ(GoodsRow(document, 741), std::nullopt);
}

TEST(WithFullPools, SetsEachCurrentPoolToItsMaximumAndNothingElse)
{
    RoleData role{};
    SetRoleField(role, FindRoleField("MaxHP")->Offset, 500);
    SetRoleField(role, FindRoleField("HP")->Offset, 20);
    SetRoleField(role, FindRoleField("MaxMP")->Offset, 300);
    SetRoleField(role, FindRoleField("MP")->Offset, 900); // above: comes down to its maximum
    // AP itself is left at 0, so the three pools cover one that rises from a value, one that comes
    // down and one that starts empty.
    SetRoleField(role, FindRoleField("MaxAP")->Offset, 100);
    SetRoleField(role, FindRoleField("Exp")->Offset, 77);
    const RoleData full = WithFullPools(role);
    EXPECT_EQ(RoleField(full, FindRoleField("HP")->Offset), 500u);
    EXPECT_EQ(RoleField(full, FindRoleField("MP")->Offset), 300u);
    EXPECT_EQ(RoleField(full, FindRoleField("AP")->Offset), 100u);
    // Exp is no pool and stands for the fields that must stay as they are.
    EXPECT_EQ(RoleField(full, FindRoleField("Exp")->Offset), 77u);
    EXPECT_EQ(RoleField(full, FindRoleField("MaxHP")->Offset), 500u);
}
