// The add rules: goods are held once and equipment as often as it comes, an
// import does not bring an id twice, souls sit only in slots the equipment
// has, and an AoYi name fits its length byte.
#include "savefile/AddRules.h"
#include "savefile/RecordEdits.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace savefile;

SaveDocument inventoryOf(std::initializer_list<std::uint32_t> ids)
{
    SaveDocument document;
    std::uint32_t order = 1;
    for (std::uint32_t id : ids)
        document.Items.push_back(NewItem(id, 1, order++));
    return document;
}

} // namespace

TEST(HeldIds, GoodsAreHeldOnceEquipmentAsOftenAsItComes)
{
    const SaveDocument document = inventoryOf({101, 740, 2001});
    struct Case
    {
        std::int64_t id;
        bool held;
    };
    const Case cases[] = {
        {101, false}, // equipment, held already
        {739, false}, // equipment
        {740, true},  // goods held
        {2001, true}, // a soul item is goods too
        {741, false}, // goods not held
        {-1, false},  // what a table entry without an id gives: equipment
    };
    HeldIds goods = HeldIds::GoodsOf(document);
    for (const Case& c : cases)
        EXPECT_EQ(goods.holds(c.id), c.held) << c.id;

    // An import takes what it adds: a second 741 of one file is refused,
    // equipment never.
    EXPECT_TRUE(goods.take(741));
    EXPECT_FALSE(goods.take(741));
    EXPECT_FALSE(goods.take(740));
    EXPECT_TRUE(goods.take(101));
    EXPECT_TRUE(goods.take(101));
}

TEST(HeldIds, AnAoYiIsHeldOncePerMember)
{
    SaveDocument document;
    InsertAoYi(document, 2, 0, MakeAoYi(7, "破军"));
    HeldIds held = HeldIds::AoYiOf(document, 2);
    EXPECT_TRUE(held.holds(7));
    EXPECT_FALSE(held.holds(8));
    EXPECT_FALSE(HeldIds::AoYiOf(document, 1).holds(7));
    EXPECT_TRUE(held.take(8));
    EXPECT_FALSE(held.take(8));
    EXPECT_THROW(HeldIds::AoYiOf(document, 5), std::out_of_range);
}

TEST(EquipmentRules, SoulsSitInTheSlotsTheEquipmentHas)
{
    struct Case
    {
        std::size_t slot;
        std::uint32_t soul;
        std::uint32_t slots;
        std::optional<SoulFault> fault;
    };
    const Case cases[] = {
        {0, 2001, 1, std::nullopt},
        {2, 2499, 3, std::nullopt},
        {2, 0, 0, std::nullopt}, // an empty slot is always fine
        {1, 2001, 1, SoulFault::BeyondSlots},
        {0, 2000, 3, SoulFault::NotASoul},
        {0, 2500, 3, SoulFault::NotASoul},
        {3, 101, 0, SoulFault::NotASoul}, // that it is no soul is said before the slot
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckSoul(c.slot, c.soul, c.slots), c.fault) << c.slot << " " << c.soul << " " << c.slots;

    // Goods keep none of equipment's values.
    ItemData item = NewItem(101, 1, 1);
    SetEquipment(item, {3, {2001, 2002, 2003}, 6, MaxBonus});
    EXPECT_EQ(std::uint32_t{item.soulC}, 2003u);
    EXPECT_EQ(std::uint32_t{item.QHNum}, MaxBonus);
    ClearEquipment(item);
    EXPECT_EQ(
        std::uint32_t{item.SoulCount} + item.soulA + item.soulB + item.soulC + item.QHGrade + item.QHNum, 0u);
}

TEST(AoYiNameRules, ANameFitsItsLengthByte)
{
    EXPECT_EQ(CheckAoYiNameBytes(""), AoYiNameFault::Empty);
    EXPECT_EQ(CheckAoYiNameBytes(std::string(MaxAoYiNameBytes, 'a')), std::nullopt);
    EXPECT_EQ(CheckAoYiNameBytes(std::string(MaxAoYiNameBytes + 1, 'a')), AoYiNameFault::TooLong);
}
