// The record edits keep each AoYi's head, name and bNameSize together and a
// member's heads and names parallel, and put items where they are asked to.
#include "savefile/RecordEdits.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using namespace savefile;

SaveDocument withAoYi()
{
    SaveDocument document;
    for (std::uint32_t id : {7u, 8u, 9u})
        InsertAoYi(document, 1, document.AoYiHeads[1].size(), MakeAoYi(id, "名" + std::to_string(id)));
    return document;
}

void expectParallel(const SaveDocument& document)
{
    for (int member = 0; member < PartySize; ++member) {
        ASSERT_EQ(document.AoYiHeads[member].size(), document.AoYiNames[member].size());
        for (std::size_t i = 0; i < document.AoYiHeads[member].size(); ++i)
            EXPECT_EQ(document.AoYiHeads[member][i].bNameSize, document.AoYiNames[member][i].size());
    }
}

TEST(RecordEdits, AoYiHeadNameAndLengthChangeTogether)
{
    SaveDocument document = withAoYi();
    RenameAoYi(document, 1, 1, "两字");
    EXPECT_EQ(document.AoYiNames[1][1], "两字");
    EXPECT_EQ(document.AoYiHeads[1][1].bNameSize, 6);
    expectParallel(document);

    const AoYiRecord removed = RemoveAoYi(document, 1, 0);
    EXPECT_EQ(removed.Head.ID, 7u);
    EXPECT_EQ(removed.Name, "名7");
    EXPECT_EQ(document.AoYiHeads[1][0].ID, 8u);
    EXPECT_EQ(document.AoYiNames[1][0], "两字");
    expectParallel(document);

    // Put back where it was, the list is as before the removal.
    InsertAoYi(document, 1, 0, removed);
    EXPECT_EQ(document.AoYiHeads[1][0].ID, 7u);
    EXPECT_EQ(document.AoYiNames[1], (std::vector<std::string>{"名7", "两字", "名9"}));
    EXPECT_TRUE(MemberHasAoYi(document, 1, 9));
    EXPECT_FALSE(MemberHasAoYi(document, 0, 9));
    expectParallel(document);
}

TEST(RecordEdits, RefusesWhatTheRecordsCannotHold)
{
    SaveDocument document = withAoYi();
    const SaveDocument before = document;
    EXPECT_THROW(RenameAoYi(document, 1, 0, std::string(256, 'a')), std::length_error);
    EXPECT_THROW(MakeAoYi(1, std::string(256, 'a')), std::length_error);
    EXPECT_NO_THROW(MakeAoYi(1, std::string(255, 'a')));
    EXPECT_THROW(RemoveAoYi(document, 1, 3), std::out_of_range);
    EXPECT_THROW(RenameAoYi(document, 5, 0, "a"), std::out_of_range);
    EXPECT_THROW(InsertAoYi(document, 1, 4, MakeAoYi(1, "a")), std::out_of_range);
    EXPECT_EQ(document.AoYiNames, before.AoYiNames);
    expectParallel(document);
}

TEST(RecordEdits, ItemsGoWhereAskedAndOrdersFollowTheHighest)
{
    // Packed fields are compared as copies: a reference to one is misaligned.
    SaveDocument document;
    EXPECT_EQ(NextItemOrder(document), 1u);
    for (std::uint32_t order : {5u, 9u, 7u}) {
        ItemData item = NewItemFromTemplate();
        item.Order = order;
        InsertItem(document, document.Items.size(), item);
    }
    EXPECT_EQ(NextItemOrder(document), 10u);

    const ItemData removed = RemoveItem(document, 1);
    EXPECT_EQ(std::uint32_t{removed.Order}, 9u);
    EXPECT_EQ(std::uint32_t{document.Items[1].Order}, 7u);
    InsertItem(document, 1, removed);
    EXPECT_EQ(std::uint32_t{document.Items[1].Order}, 9u);

    ItemData changed = document.Items[2];
    changed.Count = 3;
    EXPECT_EQ(std::uint32_t{ReplaceItem(document, 2, changed).Count}, 0u);
    EXPECT_EQ(std::uint32_t{document.Items[2].Count}, 3u);
    EXPECT_THROW(RemoveItem(document, 3), std::out_of_range);
    EXPECT_THROW(InsertItem(document, 4, changed), std::out_of_range);
}

} // namespace
