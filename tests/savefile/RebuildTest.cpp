// Rebuilding the body: the Order pass, the splice of edited records, and the
// bytes that must stay where they are.
#include "SaveFixture.h"

#include "savefile/Container.h"
#include "savefile/Rebuild.h"
#include "savefile/SafeSave.h"
#include "savefile/SaveErrors.h"
#include "savefile/Sections.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

using namespace savefile;
using fixture::BodyPlan;
using fixture::Bytes;

namespace {

SaveDocument load(const Bytes& body)
{
    SaveDocument doc;
    doc.SaveBody = body;
    EXPECT_TRUE(ReadSaveBody(doc));
    return doc;
}

std::vector<std::uint32_t> orders(const SaveDocument& doc)
{
    std::vector<std::uint32_t> result;
    for (const ItemData& item : doc.Items)
        result.push_back(std::uint32_t{item.Order}); // by value: the field is unaligned
    return result;
}

// Everything a load fills from the body, compared field by field.
void expectSameRecords(const SaveDocument& a, const SaveDocument& b)
{
    EXPECT_EQ(a.RoleValues, b.RoleValues);
    EXPECT_EQ(a.RoleNames, b.RoleNames);
    EXPECT_EQ(std::memcmp(a.Roles.data(), b.Roles.data(), sizeof(RoleData) * PartySize), 0);
    EXPECT_EQ(a.NextOrder, b.NextOrder);
    ASSERT_EQ(a.Items.size(), b.Items.size());
    if (!a.Items.empty()) {
        EXPECT_EQ(std::memcmp(a.Items.data(), b.Items.data(), a.Items.size() * sizeof(ItemData)), 0);
    }
    for (int slot = 0; slot < PartySize; ++slot) {
        ASSERT_EQ(a.AoYiHeads[slot].size(), b.AoYiHeads[slot].size()) << "slot " << slot;
        // memcmp must not see the null data() of an empty list.
        if (!a.AoYiHeads[slot].empty()) {
            EXPECT_EQ(std::memcmp(a.AoYiHeads[slot].data(), b.AoYiHeads[slot].data(),
                                  a.AoYiHeads[slot].size() * sizeof(AoYiHeadData)),
                      0);
        }
        EXPECT_EQ(a.AoYiNames[slot], b.AoYiNames[slot]);
    }
}

std::string rebuildError(SaveDocument& doc)
{
    try {
        RebuildBody(doc);
    } catch (const RebuildError& e) {
        return e.what();
    }
    return "";
}

} // namespace

TEST(OrderPass, RaisesRepeatsByHundred)
{
    struct Case
    {
        std::vector<std::uint32_t> before;
        std::vector<std::uint32_t> after;
        std::uint32_t nextOrder;
    };
    const Case cases[] = {
        {{10, 20, 21}, {10, 20, 21}, 22},
        {{5, 105, 5}, {5, 105, 205}, 206},
        {{105, 5, 5}, {105, 5, 105}, 106},
        {{5, 5, 5}, {5, 105, 105}, 106},
        {{7}, {7}, 8},
        {{}, {}, 1},
        {{0xFFFFFFF0u, 0xFFFFFFF0u}, {0xFFFFFFF0u, 0x54u}, 0xFFFFFFF1u}, // sums wrap; compared unsigned
        {{0xFFFFFFFFu}, {0xFFFFFFFFu}, 0},
    };
    for (const Case& c : cases) {
        SaveDocument doc;
        for (std::uint32_t order : c.before)
            doc.Items.push_back(fixture::MakeItem(order, 801, 1));
        NormaliseItemOrders(doc);
        EXPECT_EQ(orders(doc), c.after);
        EXPECT_EQ(doc.NextOrder, c.nextOrder);
    }
}

TEST(RebuildBody, UneditedBodyIsByteIdentical)
{
    const Bytes body = fixture::BuildBody(fixture::SampleBody());
    SaveDocument doc = load(body);
    RebuildBody(doc);
    EXPECT_EQ(doc.SaveBody, body);

    // Names whose surname is not one three-byte character keep their split too.
    BodyPlan plan = fixture::SampleBody();
    plan.Roles[1].Surname = "欧阳";
    plan.Roles[1].GivenName = "兰";
    plan.Roles[2].Surname = "";
    plan.Roles[3].Surname = "\xFF\xFE";
    plan.Roles[4].Surname = std::string(244, 'x'); // a length byte above 127 is the whole length
    plan.Roles[4].GivenName = "";
    const Bytes odd = fixture::BuildBody(plan);
    SaveDocument oddDoc = load(odd);
    RebuildBody(oddDoc);
    EXPECT_EQ(oddDoc.SaveBody, odd);
}

TEST(RebuildBody, EditsLandWhereTheyBelong)
{
    const BodyPlan plan = fixture::SampleBody();
    const Bytes body = fixture::BuildBody(plan);
    SaveDocument doc = load(body);

    doc.RoleNames[0] = "凤天凌"; // unchanged text keeps its bytes
    doc.RoleNames[1] = "龙";     // one character: the given name is empty
    doc.RoleNames[4] = "阿Bc";   // a surname of one ASCII byte is never split inside a character
    doc.Roles[2].Exp = 4294967295u;
    doc.Items.erase(doc.Items.begin() + 1);
    doc.Items.push_back(fixture::MakeEquipment(9, 101, 1, 3, {2001, 2002, 2003}, 6, 99));
    doc.AoYiHeads[2].erase(doc.AoYiHeads[2].begin());
    doc.AoYiNames[2].erase(doc.AoYiNames[2].begin());
    const fixture::AoYiRecord added = fixture::MakeAoYi(40, "新招式");
    doc.AoYiHeads[2].push_back(added.Head);
    doc.AoYiNames[2].push_back(added.Name);
    doc.AoYiNames[2][0] = "雪";
    doc.AoYiHeads[2][0].bNameSize = 3;
    RebuildBody(doc);

    SaveDocument reread = load(doc.SaveBody);
    expectSameRecords(reread, doc);
    EXPECT_EQ(reread.RoleNames[1], "龙");
    EXPECT_EQ(reread.RoleNameSources[4].Surname, "阿");
    EXPECT_EQ(reread.RoleNameSources[4].GivenName, "Bc");
    EXPECT_EQ(reread.NextOrder, 10u);

    // The opaque runs around the regions are unchanged: the bytes before the
    // second role block and everything after the fifth AoYi list.
    const std::size_t after = plan.After.size();
    EXPECT_TRUE(std::equal(body.end() - after, body.end(), doc.SaveBody.end() - after));
    EXPECT_TRUE(std::equal(body.begin(), body.begin() + 40 + 379, doc.SaveBody.begin()));
}

TEST(RebuildBody, RenamedMemberIsSplitAfterFirstCharacter)
{
    BodyPlan plan = fixture::SampleBody();
    plan.Roles[0].Surname = "欧阳";
    plan.Roles[0].GivenName = "";
    SaveDocument doc = load(fixture::BuildBody(plan));
    doc.RoleNames[0] = "凤天凌";
    RebuildBody(doc);
    const std::size_t m = FindBytes(RoleMarker, doc.SaveBody, 1) - 1;
    const std::uint8_t* block = doc.SaveBody.data() + m;
    EXPECT_EQ(block[388], 3);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(block + 389), 3), "凤");
    EXPECT_EQ(block[397], 6);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(block + 398), 6), "天凌");
}

TEST(RebuildBody, AoYiListsShiftWhatFollows)
{
    const Bytes body = fixture::BuildBody(fixture::SampleBody());
    SaveDocument doc = load(body);
    const fixture::AoYiRecord added = fixture::MakeAoYi(12, "惊鸿");
    doc.AoYiHeads[2].push_back(added.Head);
    doc.AoYiNames[2].push_back(added.Name);
    doc.AoYiHeads[0].clear();
    doc.AoYiNames[0].clear();
    RebuildBody(doc);

    const std::size_t removed = (95 + 9) + (95 + 6); // slot 0: 天罡剑, 凌云
    const std::size_t grown = 95 + 6;
    ASSERT_EQ(doc.SaveBody.size(), body.size() - removed + grown);
    const SaveDocument reread = load(doc.SaveBody);
    EXPECT_TRUE(reread.AoYiHeads[0].empty());
    EXPECT_EQ(reread.AoYiNames[2].back(), "惊鸿");
    EXPECT_EQ(reread.AoYiNames[4], doc.AoYiNames[4]);
    const std::size_t tail = fixture::SampleBody().After.size() + 4 + (95 + 9) + 4;
    EXPECT_TRUE(std::equal(body.end() - tail, body.end(), doc.SaveBody.end() - tail))
        << "slots 3 and 4 and everything after them moved as a whole";
}

TEST(RebuildBody, NameSizeFollowsTheName)
{
    SaveDocument doc = load(fixture::BuildBody(fixture::SampleBody()));
    doc.AoYiHeads[1][0].bNameSize = 200; // disagrees with its 6-byte name
    RebuildBody(doc);
    const SaveDocument reread = load(doc.SaveBody);
    EXPECT_EQ(reread.AoYiNames[1][0], "破军");
    EXPECT_EQ(reread.AoYiHeads[1][0].bNameSize, 6);
}

TEST(RebuildBody, FewerRoleBlocksThanMembers)
{
    BodyPlan plan = fixture::SampleBody();
    plan.Roles.resize(2);
    SaveDocument doc = load(fixture::BuildBody(plan));
    doc.RoleNames[3] = "某人";
    doc.Roles[1].Level = 88;
    RebuildBody(doc);
    const SaveDocument reread = load(doc.SaveBody);
    EXPECT_EQ(std::uint32_t{reread.Roles[1].Level}, 88u);
    EXPECT_EQ(reread.RoleNames[3], "");
}

TEST(RebuildBody, EmptiedInventoryCannotBeRebuiltAgain)
{
    SaveDocument doc = load(fixture::BuildBody(fixture::SampleBody()));
    doc.Items.clear();
    RebuildBody(doc);
    EXPECT_EQ(FindBytes(ItemMarker, doc.SaveBody, 1), 0u);
    EXPECT_EQ(doc.NextOrder, 1u);

    const Bytes before = doc.SaveBody;
    EXPECT_NE(rebuildError(doc), "");
    EXPECT_EQ(doc.SaveBody, before) << "a failed rebuild keeps the body";
}

TEST(RebuildBody, ABodyPastTheCeilingIsRefusedWhole)
{
    // A ceiling scaled down to the sample: the body as it is fits exactly,
    // one more item does not, in the items or in the AoYi written after
    // them.
    SaveDocument doc = load(fixture::BuildBody(fixture::SampleBody()));
    const std::size_t ceiling = doc.SaveBody.size();
    RebuildBody(doc, ceiling);
    const Bytes before = doc.SaveBody;

    doc.Items.push_back(doc.Items.front());
    try {
        RebuildBody(doc, ceiling);
        FAIL() << "rebuilt past the ceiling";
    } catch (const RebuildError& error) {
        EXPECT_EQ(error.fault(), RebuildFault::BodyTooLarge);
    }
    EXPECT_EQ(doc.SaveBody, before) << "a refused rebuild keeps the body";
    doc.Items.pop_back();

    doc.AoYiNames[3].push_back("新招");
    doc.AoYiHeads[3].push_back(doc.AoYiHeads[0].front());
    doc.AoYiHeads[3].back().bNameSize = 6;
    try {
        RebuildBody(doc, ceiling);
        FAIL() << "rebuilt past the ceiling";
    } catch (const RebuildError& error) {
        EXPECT_EQ(error.fault(), RebuildFault::BodyTooLarge);
    }
    EXPECT_EQ(doc.SaveBody, before);
}

TEST(RebuildBody, MisplacedRegionsFail)
{
    const Bytes good = fixture::BuildBody(fixture::SampleBody());
    struct Case
    {
        const char* what;
        std::function<void(SaveDocument&)> change;
    };
    const Case cases[] = {
        {"no RoleMarker",
         [](SaveDocument& d) {
             for (std::size_t at = FindBytes(RoleMarker, d.SaveBody, 1); at;
                  at = FindBytes(RoleMarker, d.SaveBody, at))
                 d.SaveBody[at - 1] = 's';
         }},
        {"no AoYiMarker", [](SaveDocument& d) { d.SaveBody[FindBytes(AoYiMarker, d.SaveBody, 1)] = 0x0C; }},
        {"role marker inside the block just written",
         [](SaveDocument& d) {
             const std::size_t m = FindBytes(RoleMarker, d.SaveBody, 1) - 1;
             std::memcpy(d.SaveBody.data() + m + 200, RoleMarker.data(), RoleMarker.size());
         }},
        {"body ends inside the AoYi lists",
         [](SaveDocument& d) { d.SaveBody.resize(d.SaveBody.size() - 90); }},
        {"too long a name", [](SaveDocument& d) { d.RoleNames[0] = "凤" + std::string(128, 'x'); }},
    };
    for (const Case& c : cases) {
        SaveDocument doc = load(good);
        c.change(doc);
        // The body was changed behind the document's back: its layout is
        // read again, as a load of it would.
        doc.Layout = ReadBodyLayout(doc.SaveBody);
        const Bytes before = doc.SaveBody;
        EXPECT_NE(rebuildError(doc), "") << c.what;
        EXPECT_EQ(doc.SaveBody, before) << c.what;
    }
}

TEST(SaveRoundTrip, LoadEditWriteLoad)
{
    fixture::TempDir dir;
    const auto path = dir / "slot.sav";
    fixture::WriteFileBytes(path, fixture::BuildSaveFile({}, fixture::BuildBody(fixture::SampleBody())));

    OpenResult opened = OpenSaveFile(path);
    SaveDocument doc = *opened.document;
    // As the editor keeps it: the file as loaded, not backed up yet.
    SaveGuard guard{opened.fingerprint, false};
    const BackupTime time{2026, 12, 17, 9, 30, 0};
    ASSERT_TRUE(ReadSaveBody(doc));
    doc.Money = 2147483647;
    doc.RoleNames[2] = "瑚月儿";
    doc.Items[3].Count = 42;
    RebuildBody(doc);
    ASSERT_EQ(WriteSaveFile(doc, guard, time).Status, SaveStatus::Saved);
    // A second save of the same document finds every region again.
    doc.Roles[0].HP = 1;
    RebuildBody(doc);
    ASSERT_EQ(WriteSaveFile(doc, guard, time).Status, SaveStatus::Saved);

    SaveDocument reread = *OpenSaveFile(path).document;
    ASSERT_TRUE(ReadSaveBody(reread));
    EXPECT_EQ(reread.Money, 2147483647);
    EXPECT_EQ(reread.SaveBody, doc.SaveBody);
    expectSameRecords(reread, doc);
    EXPECT_EQ(std::uint32_t{reread.Roles[0].HP}, 1u);
}

TEST(RebuildBody, MarkerLikeBytesInFrontOfTheItemsArePassedOver)
{
    // A message end byte right before NextOrder, and a NextOrder of 10, spell
    // the AoYi marker in front of the items; the section is still the one
    // behind them.
    BodyPlan plan = fixture::SampleBody();
    plan.BeforeItems.back() = 0x0B;
    plan.NextOrder = 10;
    SaveDocument doc = load(fixture::BuildBody(plan));
    EXPECT_EQ(doc.AoYiNames[2][1], "寒光");

    plan.NextOrder = 5; // the Order pass writes 10 for Orders up to 9
    doc = load(fixture::BuildBody(plan));
    for (std::uint32_t i = 0; i < doc.Items.size(); ++i)
        doc.Items[i].Order = 6 + i;
    RebuildBody(doc);
    ASSERT_EQ(doc.NextOrder, 10u);
    const SaveDocument reread = load(doc.SaveBody);
    expectSameRecords(reread, doc);
    RebuildBody(doc);
    EXPECT_EQ(doc.SaveBody, reread.SaveBody);

    // The same bytes ending five bytes before the end of the item records
    // (a soul id of 2571 and an end byte 0) are no marker for the rebuild
    // either, since the reader passed over them.
    plan = fixture::SampleBody();
    plan.Items.back().soulC = 0x0A0B;
    plan.Items.back().endFlag = 0;
    const Bytes body = fixture::BuildBody(plan);
    doc = load(body);
    RebuildBody(doc);
    EXPECT_EQ(doc.SaveBody, body);
}

// The pieces put together within the body's own buffer, where runs of the
// body move towards the front and towards the end in one rebuild, must give
// what copying them into a new buffer gives; written pieces come from the
// written bytes or from records held elsewhere.
TEST(AssembleBody, RunsMovedWithinTheBufferMatchACopy)
{
    std::mt19937 random(20261217);
    for (int round = 0; round < 300; ++round) {
        Bytes body(1 + random() % 400);
        for (std::uint8_t& byte : body)
            byte = static_cast<std::uint8_t>(random());
        Bytes written(200);
        for (std::uint8_t& byte : written)
            byte = static_cast<std::uint8_t>(random());
        Bytes held(200);
        for (std::uint8_t& byte : held)
            byte = static_cast<std::uint8_t>(random());

        // Runs of the body in order, with skipped bytes and written pieces
        // of any length between them, so that later runs shift either way.
        std::vector<BodyPiece> pieces;
        std::size_t pos = 0;
        while (pos < body.size()) {
            pos += random() % 3 == 0 ? random() % std::min<std::size_t>(40, body.size() - pos + 1) : 0;
            if (random() % 2 == 0) {
                const std::size_t offset = random() % 150;
                const std::size_t length = 1 + random() % 50;
                if (random() % 2 == 0)
                    pieces.push_back({false, offset, length});
                else
                    pieces.push_back({false, 0, length, held.data() + offset});
            }
            if (pos >= body.size())
                break;
            const std::size_t length = 1 + random() % std::min<std::size_t>(60, body.size() - pos);
            pieces.push_back({true, pos, length});
            pos += length;
        }
        Bytes expected;
        for (const BodyPiece& piece : pieces) {
            const std::uint8_t* from = piece.Held != nullptr ? piece.Held
                                       : piece.FromBody     ? body.data() + piece.Offset
                                                            : written.data() + piece.Offset;
            expected.insert(expected.end(), from, from + piece.Length);
        }

        // Room for the result in the buffer, or not.
        Bytes assembled = body;
        if (round % 3 != 0)
            assembled.reserve(expected.size() + random() % 8);
        AssembleBody(assembled, pieces, written);
        ASSERT_EQ(assembled, expected) << "round " << round;
    }
}
