// The record edits keep each AoYi's head, name and bNameSize together and a
// member's heads and names parallel, put items where they are asked to, and
// reach a RoleData's fields by byte offset within the record only.
#include "savefile/RecordEdits.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <stdexcept>

namespace {

using namespace savefile;

// Gives member 1 three AoYi with ids 7, 8 and 9 at rows 0 to 2. Inserting at the current size
// appends. Each name takes four bytes: three for 名 in UTF-8 and one for the digit.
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
        // The sizes are asserted first because the loop below counts by the heads and would read
        // past a shorter list of names. A failed ASSERT leaves only this helper; the calling test
        // goes on.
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
    // bNameSize counts UTF-8 bytes, not characters: two characters of three bytes each give 6,
    // where the old name had 4.
    EXPECT_EQ(document.AoYiHeads[1][1].bNameSize, 6);
    expectParallel(document);

    const AoYiRecord removed = RemoveAoYi(document, 1, 0);
    EXPECT_EQ(removed.Head.ID, 7u);
    EXPECT_EQ(removed.Name, "名7");
    // The later rows close the gap, so id 8 with its new name is now at row 0.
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
    // 255 bytes is the longest name taken; one more throws, both when renaming and when making a
    // record.
    EXPECT_THROW(RenameAoYi(document, 1, 0, std::string(256, 'a')), std::length_error);
    EXPECT_THROW(MakeAoYi(1, std::string(256, 'a')), std::length_error);
    EXPECT_NO_THROW(MakeAoYi(1, std::string(255, 'a')));
    EXPECT_THROW(RemoveAoYi(document, 1, 3), std::out_of_range);
    EXPECT_THROW(RenameAoYi(document, 5, 0, "a"), std::out_of_range);
    EXPECT_THROW(CheckMember(-1), std::out_of_range);
    EXPECT_THROW(CheckMember(PartySize), std::out_of_range);
    EXPECT_NO_THROW(CheckMember(PartySize - 1));
    // An insert may go at row 3, right after the last of the three, but not at row 4, which would
    // leave a gap. Removal needs an existing row, so it already refuses 3.
    EXPECT_THROW(InsertAoYi(document, 1, 4, MakeAoYi(1, "a")), std::out_of_range);
    EXPECT_EQ(document.AoYiNames, before.AoYiNames);
    expectParallel(document);
}

TEST(RecordEdits, ItemsGoWhereAskedAndOrdersFollowTheHighest)
{
    // Packed fields are compared as copies: a reference to one is misaligned.
    SaveDocument document;
    EXPECT_EQ(NextItemOrder(document), 1u);
    // The highest order is not the last one added, so the 10 expected below can come only from 9 +
    // 1, not from 7 + 1 or from the number of items.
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
    // ReplaceItem returns the item it displaces, whose count is still the 0 of the template.
    EXPECT_EQ(std::uint32_t{ReplaceItem(document, 2, changed).Count}, 0u);
    EXPECT_EQ(std::uint32_t{document.Items[2].Count}, 3u);
    EXPECT_THROW(RemoveItem(document, 3), std::out_of_range);
    EXPECT_THROW(InsertItem(document, 4, changed), std::out_of_range);
}

TEST(RoleDataByOffset, FieldsAreLittleEndianAndWrittenInPlace)
{
    RoleData role{};
    // Stored low byte first as 78 56 34 12. The read two bytes further on gets 34 12 and then two
    // zero bytes of what follows, which gives 0x00001234.
    role.Level = 0x12345678;
    role.QLunExp = 0xA1B2C3D4; // at an odd offset
    role.isFight = 1;
    EXPECT_EQ(RoleField(role, offsetof(RoleData, Level)), 0x12345678u);
    EXPECT_EQ(RoleField(role, offsetof(RoleData, QLunExp)), 0xA1B2C3D4u);
    // Straddling two fields: the low bytes come first.
    EXPECT_EQ(RoleField(role, offsetof(RoleData, Level) + 2), 0x00001234u);
    EXPECT_EQ(RoleFlag(role, offsetof(RoleData, isFight)), 1);

    // The last field that fits: QLunLevel's top byte and the three flags.
    SetRoleField(role, sizeof(RoleData) - 4, 0x04030201);
    // The value went in as the bytes 01 02 03 04: the first lands in QLunLevel's top byte, the
    // others in the flags in the order they are laid out.
    EXPECT_EQ(std::uint8_t{role.isJoin}, 2);
    EXPECT_EQ(std::uint8_t{role.isFight}, 3);
    EXPECT_EQ(std::uint8_t{role.isDeath}, 4);
    EXPECT_EQ(std::uint32_t{role.QLunLevel}, 0x01000000u);

    // The same two changes are made to this copy through its members, so comparing the whole
    // records shows a write that spilled over into a neighbour.
    RoleData before = role;
    SetRoleField(role, offsetof(RoleData, Exp), 0xFFFFFFFF);
    SetRoleFlag(role, offsetof(RoleData, isJoin), 9);
    EXPECT_EQ(std::uint32_t{role.Exp}, 0xFFFFFFFFu);
    EXPECT_EQ(std::uint8_t{role.isJoin}, 9);
    before.Exp = 0xFFFFFFFF;
    before.isJoin = 9;
    EXPECT_EQ(std::memcmp(&role, &before, sizeof role), 0) << "a byte beside the field changed";
}

TEST(RoleDataByOffset, RefusesOffsetsPastTheRecord)
{
    // With four bytes to read, Huge - 3 + 4 wraps to 0 and Huge + 4 to 3, both of which look as if
    // they fit. sizeof(RoleData) - 3 is the plain case, one byte too far.
    constexpr std::size_t Huge = std::numeric_limits<std::size_t>::max();
    RoleData role{};
    const RoleData before = role;
    // Offsets at which a naive "offset + size > record" check wraps round.
    for (const std::size_t offset : {sizeof(RoleData) - 3, sizeof(RoleData), Huge - 3, Huge}) {
        EXPECT_THROW(RoleField(role, offset), std::out_of_range) << offset;
        EXPECT_THROW(SetRoleField(role, offset, 1), std::out_of_range) << offset;
    }
    for (const std::size_t offset : {sizeof(RoleData), Huge}) {
        EXPECT_THROW(RoleFlag(role, offset), std::out_of_range) << offset;
        EXPECT_THROW(SetRoleFlag(role, offset, 1), std::out_of_range) << offset;
    }
    // A flag is one byte, so the record's last byte is a valid place for it, though a four-byte
    // field must start three bytes earlier.
    EXPECT_NO_THROW(RoleFlag(role, sizeof(RoleData) - 1));
    EXPECT_EQ(std::memcmp(&role, &before, sizeof role), 0);
}

} // namespace
