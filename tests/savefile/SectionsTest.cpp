// Finding the body's sections and reading their records.
#include "SaveFixture.h"

#include "savefile/Rebuild.h"
#include "savefile/SaveErrors.h"
#include "savefile/Sections.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

using namespace savefile;
using fixture::BodyPlan;
using fixture::Bytes;

namespace {

// With ok the caller judges the outcome; without it a body that does not read fails the test. The
// document is returned in both cases, so a test can also look at what a failed read left behind.
SaveDocument read(const Bytes& body, bool* ok = nullptr)
{
    SaveDocument doc;
    doc.SaveBody = body;
    const bool read = ReadSaveBody(doc);
    if (ok)
        *ok = read;
    else
        EXPECT_TRUE(read);
    return doc;
}

// Passing a flag keeps a refused body from counting as a test failure in itself.
bool reads(const Bytes& body)
{
    bool ok = false;
    read(body, &ok);
    return ok;
}

// Compares every byte of the record, so a difference in a field that no test names is still seen.
bool sameRole(const RoleData& a, const RoleData& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}
bool sameItem(const ItemData& a, const ItemData& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

} // namespace

TEST(FindBytes, Boundaries)
{
    // Positions count from 1 and 0 means not found. "AB" lies at 2 and 4, so a search from 3 gives
    // 4, while one from 5 has only "B" left and gives 0. A start past the end, such as 99, is
    // allowed and finds nothing.
    const Bytes text{'X', 'A', 'B', 'A', 'B'};
    struct Case
    {
        std::size_t start;
        std::size_t expected;
    };
    for (const Case c : {Case{0, 2}, Case{1, 2}, Case{2, 2}, Case{3, 4}, Case{4, 4}, Case{5, 0}, Case{99, 0}})
        EXPECT_EQ(FindBytes("AB", text, c.start), c.expected) << "start " << c.start;
    EXPECT_EQ(FindBytes("AB", Bytes{'X', 'A', 'B'}, 1), 2u) << "match ending on the last byte";
    EXPECT_EQ(FindBytes("XABABX", text, 1), 0u) << "pattern longer than text";
    EXPECT_EQ(FindBytes("", text, 1), 0u) << "empty pattern";
    EXPECT_EQ(FindBytes("AA", text, 1), 0u);
    // The marker's zero bytes must count as part of the pattern and not end it. The lone 0x0B at
    // position 1 is a false start that the search has to get past.
    EXPECT_EQ(FindBytes(AoYiMarker, Bytes{0x0B, 0x0B, 0x0A, 0, 0, 0}, 1), 2u) << "pattern with zero bytes";
}

TEST(ReadSaveBody, ReadsEverySection)
{
    const BodyPlan plan = fixture::SampleBody();
    const SaveDocument doc = read(fixture::BuildBody(plan));
    for (int i = 0; i < PartySize; ++i) {
        EXPECT_EQ(doc.RoleNames[i], plan.Roles[i].Surname + plan.Roles[i].GivenName);
        EXPECT_EQ(doc.RoleValues[i], plan.Roles[i].RoleValue);
        EXPECT_TRUE(sameRole(doc.Roles[i], plan.Roles[i].Data)) << "member " << i;
        // Stops the test on a wrong size, because the loop below indexes both lists by the plan's
        // size.
        ASSERT_EQ(doc.AoYiHeads[i].size(), plan.AoYi[i].size());
        for (std::size_t k = 0; k < plan.AoYi[i].size(); ++k) {
            EXPECT_EQ(std::uint32_t{doc.AoYiHeads[i][k].ID}, std::uint32_t{plan.AoYi[i][k].Head.ID});
            EXPECT_EQ(doc.AoYiNames[i][k], plan.AoYi[i][k].Name);
        }
    }
    // A literal, so the joining of surname and given name without a separator is also checked
    // apart from the plan.
    EXPECT_EQ(doc.RoleNames[0], "凤天凌");
    EXPECT_EQ(doc.NextOrder, plan.NextOrder);
    ASSERT_EQ(doc.Items.size(), plan.Items.size());
    for (std::size_t i = 0; i < plan.Items.size(); ++i)
        EXPECT_TRUE(sameItem(doc.Items[i], plan.Items[i])) << "item " << i;
}

TEST(ReadSaveBody, RoleBlockCountsAndNameLengths)
{
    for (std::size_t count = 1; count <= 6; ++count) {
        BodyPlan plan = fixture::SampleBody();
        // Six blocks are made from five by repeating the last one, so the count is the only thing
        // wrong with that body.
        plan.Roles.resize(std::min<std::size_t>(count, 5));
        while (plan.Roles.size() < count)
            plan.Roles.push_back(plan.Roles.back());
        bool ok = false;
        const SaveDocument doc = read(fixture::BuildBody(plan), &ok);
        ASSERT_EQ(ok, count <= 5) << count << " role blocks";
        if (!ok)
            continue;
        // With two blocks, slots 2, 3 and 4 must be empty and zeroed. The rest of the plan is left
        // alone, so the later sections must read whatever the number of role blocks.
        for (std::size_t slot = count; slot < 5; ++slot) {
            EXPECT_EQ(doc.RoleNames[slot], "");
            EXPECT_EQ(doc.RoleValues[slot], 0u);
            EXPECT_TRUE(sameRole(doc.Roles[slot], RoleData{}));
        }
    }

    BodyPlan plan = fixture::SampleBody();
    // The earliest possible match: FindBytes gives 1 for it, which must not be confused with its 0
    // for not found.
    plan.Roles[0].Before.clear(); // marker at offset 0
    plan.Roles[0].Surname = "";
    plan.Roles[0].GivenName = "天凌";
    plan.Roles[1].Surname = "欧阳";
    // Together with the 6 bytes of the surname this makes a name of 133 bytes, and the next block
    // has to be found behind it.
    plan.Roles[1].GivenName = std::string(127, 'x');
    const SaveDocument doc = read(fixture::BuildBody(plan));
    EXPECT_EQ(doc.RoleNames[0], "天凌");
    EXPECT_EQ(doc.RoleNames[1], "欧阳" + std::string(127, 'x'));
    EXPECT_TRUE(sameRole(doc.Roles[0], plan.Roles[0].Data));
}

TEST(ReadSaveBody, RoleDataFollowsTheNames)
{
    BodyPlan plan = fixture::SampleBody();
    plan.Roles.resize(1);
    // With nothing in front of the block, offsets in the block are also offsets in the body.
    plan.Roles[0].Before.clear();
    const Bytes body = fixture::BuildBody(plan);
    // Surname of 3 bytes, given name of 6: the record lies at 404, the block ends at 546.
    const SaveDocument doc = read(body);
    // Both offsets include the 9 name bytes, so other names in the sample body would move them.
    EXPECT_EQ(std::memcmp(&doc.Roles[0], body.data() + 404, sizeof(RoleData)), 0);
    EXPECT_EQ(body[546 - 1], plan.Roles[0].Data.isDeath);
}

TEST(ReadSaveBody, ItemAndAoYiSectionEdges)
{
    {
        BodyPlan plan = fixture::SampleBody();
        plan.Items.clear(); // the marker is needed; it lies in an empty record elsewhere
        Bytes body = fixture::BuildBody(plan);
        EXPECT_FALSE(reads(body)) << "an empty inventory has no ItemMarker";
    }
    {
        // Item count 0 with an ItemMarker found right at the start of the next region.
        BodyPlan plan = fixture::SampleBody();
        plan.Items.clear();
        plan.MarkerOnLastItem = false;
        // The item count lies 55 bytes before the marker: 4 bytes of count and then these 51. The
        // marker is therefore where the reader looks for it although no item holds it.
        plan.BeforeAoYi = Bytes(51, 0x90);
        appendBytes(plan.BeforeAoYi, ItemMarker.data(), ItemMarker.size());
        bool ok = false;
        const SaveDocument doc = read(fixture::BuildBody(plan), &ok);
        EXPECT_TRUE(ok);
        EXPECT_TRUE(doc.Items.empty());
    }
    {
        BodyPlan plan = fixture::SampleBody();
        plan.MarkerOnLastItem = false;
        // Only three bytes part the items from the AoYi section. The name checked below is in the
        // third member's list, so the lists before it must have been stepped over correctly.
        plan.BeforeAoYi = fixture::OpaqueBytes(3, 9);
        const SaveDocument doc = read(fixture::BuildBody(plan));
        EXPECT_EQ(doc.AoYiNames[2][1], "寒光");
    }
    {
        // All ten opaque lists empty: the first AoYiCount lies 45 bytes after the marker.
        BodyPlan plan = fixture::SampleBody();
        plan.OpaqueLists = {};
        const Bytes body = fixture::BuildBody(plan);
        const std::size_t marker = FindBytes(AoYiMarker, body, 1) - 1;
        // 45 is the 5 bytes of the marker and ten counts of 4 bytes each, every one of them 0.
        EXPECT_EQ(readI32(body.data() + marker + 45), 2);
        EXPECT_EQ(read(body).AoYiHeads[0].size(), 2u);
    }
    {
        BodyPlan plan = fixture::SampleBody();
        plan.AoYi[3] = {fixture::MakeAoYi(9, "")};
        // The record must read with this end byte and an empty name. One record in list 4 then
        // shows that the reader moved on by the right distance.
        plan.AoYi[3][0].EndByte = 0x42;
        const SaveDocument doc = read(fixture::BuildBody(plan));
        EXPECT_EQ(doc.AoYiNames[3][0], "");
        EXPECT_EQ(doc.AoYiHeads[4].size(), 1u) << "the next list follows the 95-byte record";
    }
}

TEST(ReadSaveBody, MalformedBodies)
{
    const Bytes good = fixture::BuildBody(fixture::SampleBody());
    // FindBytes counts from 1, hence the - 1 for an offset into the body.
    const std::size_t firstRole = FindBytes(RoleMarker, good, 1) - 1;
    // The cases below count back from this marker: NextOrder lies at item - 59, the item count at
    // item - 55. Erasing the 34 bytes in front of NextOrder moves it back into the last role
    // block.
    const std::size_t item = FindBytes(ItemMarker, good, 1) - 1;
    const std::size_t aoYi = FindBytes(AoYiMarker, good, 1) - 1;
    // The ten opaque lists start right behind the 5 bytes of the marker.
    const std::size_t lists = aoYi + 5;

    struct Case
    {
        const char* what;
        std::function<void(Bytes&)> change;
    };
    const Case cases[] = {
        {"no RoleMarker",
         [&](Bytes& b) {
             // Overwriting the first byte destroys the match just found, so searching again from
             // the same position gives the next one, and the loop ends when none is left.
             for (std::size_t at = FindBytes(RoleMarker, b, 1); at; at = FindBytes(RoleMarker, b, at))
                 b[at - 1] = 's';
         }},
        {"overlapping role blocks",
         [&](Bytes& b) { std::memcpy(b.data() + firstRole + 100, RoleMarker.data(), 15); }},
        {"no ItemMarker",
         [&](Bytes& b) {
             for (std::size_t at = FindBytes(ItemMarker, b, 1); at; at = FindBytes(ItemMarker, b, at))
                 b[at - 1] = 'x';
         }},
        {"NextOrder inside the last role block",
         [&](Bytes& b) { b.erase(b.begin() + item - 59 - 34, b.begin() + item - 59); }},
        {"negative item count", [&](Bytes& b) { writeU32(b.data() + item - 55, 0xFFFFFFFF); }},
        {"items past the end", [&](Bytes& b) { writeU32(b.data() + item - 55, 100000); }},
        {"no AoYiMarker", [&](Bytes& b) { b[aoYi + 1] = 0x0C; }},
        {"negative opaque list count", [&](Bytes& b) { writeU32(b.data() + lists, 0x80000000); }},
        {"opaque list past the end", [&](Bytes& b) { writeU32(b.data() + lists, 0x10000000); }},
        {"negative AoYiCount",
         [&](Bytes& b) {
             std::size_t at = lists;
             // Each list is a count of 4 bytes and 4 bytes for each entry, so a list of three
             // takes 16. After ten lists, at is the offset of the first AoYiCount.
             for (int i = 0; i < 10; ++i)
                 at += 4 + 4 * readU32(b.data() + at);
             // Read as a signed number this is -2.
             writeU32(b.data() + at, 0xFFFFFFFE);
         }},
        {"body ends inside the last AoYi name", [&](Bytes& b) { b.erase(b.end() - (77 + 3), b.end()); }},
        {"body ends on the last AoYi name", [&](Bytes& b) { b.erase(b.end() - (77 + 1), b.end()); }},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case, since the offsets above hold only for the unchanged body.
        Bytes body = good;
        c.change(body);
        bool ok = true;
        const SaveDocument doc = read(body, &ok);
        EXPECT_FALSE(ok) << c.what;
        // Checks the first slot of each section, including sections that lie before the fault and
        // could have been read.
        EXPECT_TRUE(doc.Items.empty() && doc.RoleNames[0].empty() && doc.AoYiHeads[0].empty())
            << c.what << ": nothing of a malformed body is kept";
    }
    // Shows that the refusals come from the changes and not from the sample body.
    EXPECT_TRUE(reads(good));
}

// A body that does not read records why in its layout, and the rebuild
// refuses a document with that layout for the same fault, body untouched.
TEST(ReadBodyLayout, ABodyThatDoesNotReadRecordsWhy)
{
    const BodyPlan plan = fixture::SampleBody();
    const Bytes good = fixture::BuildBody(plan);
    const std::size_t firstRole = FindBytes(RoleMarker, good, 1) - 1;
    const std::size_t item = FindBytes(ItemMarker, good, 1) - 1;
    const std::size_t aoYi = FindBytes(AoYiMarker, good, 1) - 1;
    BodyPlan six = plan;
    six.Roles.push_back(six.Roles.back());

    struct Case
    {
        const char* what;
        std::function<Bytes()> body;
        RebuildFault fault;
    };
    // Turns an edit into a maker of a changed body, so that such cases fit the same table as those
    // that build a body from scratch. The edit is captured by value because the parameter is gone
    // when the maker runs; good outlives the table and can be captured by reference.
    const auto changed = [&](std::function<void(Bytes&)> change) {
        return [&good, change] {
            Bytes body = good;
            change(body);
            return body;
        };
    };
    const Case cases[] = {
        {"no RoleMarker", changed([](Bytes& b) {
             for (std::size_t at = FindBytes(RoleMarker, b, 1); at; at = FindBytes(RoleMarker, b, at))
                 b[at - 1] = 's';
         }),
         RebuildFault::NoRoleData},
        {"overlapping role blocks",
         changed([&](Bytes& b) { std::memcpy(b.data() + firstRole + 100, RoleMarker.data(), 15); }),
         RebuildFault::RolesOverlap},
        {"six role blocks", [&] { return fixture::BuildBody(six); }, RebuildFault::TooManyRoles},
        {"body ends inside the first role block",
         [&] { return Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(firstRole + 300)); },
         RebuildFault::BodyCutShort},
        {"no ItemMarker", changed([](Bytes& b) {
             for (std::size_t at = FindBytes(ItemMarker, b, 1); at; at = FindBytes(ItemMarker, b, at))
                 b[at - 1] = 'x';
         }),
         RebuildFault::NoItemSection},
        {"ItemMarker before NextOrder could lie", changed([](Bytes& b) {
             // NextOrder lies 59 bytes before the marker. With 58 bytes in front it would start at
             // offset -1, so this is the longest prefix that is still too short.
             Bytes early(58, 0x90);
             appendBytes(early, ItemMarker.data(), ItemMarker.size());
             b.insert(b.begin(), early.begin(), early.end());
         }),
         RebuildFault::ItemSectionOutOfPlace},
        {"NextOrder inside the last role block",
         changed([&](Bytes& b) { b.erase(b.begin() + item - 59 - 34, b.begin() + item - 59); }),
         RebuildFault::RegionsOutOfOrder},
        {"negative item count", changed([&](Bytes& b) { writeU32(b.data() + item - 55, 0xFFFFFFFF); }),
         RebuildFault::BadItemCount},
        {"items past the end", changed([&](Bytes& b) { writeU32(b.data() + item - 55, 100000); }),
         RebuildFault::BodyCutShort},
        {"no AoYiMarker", changed([&](Bytes& b) { b[aoYi + 1] = 0x0C; }), RebuildFault::NoAoYiSection},
        {"body ends inside the last AoYi name",
         changed([](Bytes& b) { b.erase(b.end() - (77 + 3), b.end()); }), RebuildFault::BodyCutShort},
    };
    for (const Case& c : cases) {
        SaveDocument doc;
        doc.SaveBody = c.body();
        EXPECT_FALSE(ReadSaveBody(doc)) << c.what;
        // The same fault must come from three places: the layout kept by ReadSaveBody, a direct
        // ReadBodyLayout, and the error that RebuildBody throws.
        EXPECT_EQ(doc.Layout.Fault, c.fault) << c.what;
        EXPECT_EQ(ReadBodyLayout(doc.SaveBody).Fault, c.fault) << c.what;
        // Taken before the attempt, so that a rebuild that changes the body before it throws is
        // noticed.
        const Bytes before = doc.SaveBody;
        try {
            RebuildBody(doc);
            // Reached only if nothing was thrown. It does not end the test, so the comparison of
            // the body and the remaining cases still run.
            ADD_FAILURE() << c.what << ": rebuilt";
        } catch (const RebuildError& error) {
            EXPECT_EQ(error.fault(), c.fault) << c.what;
        }
        EXPECT_EQ(doc.SaveBody, before) << c.what;
    }

    // A body that reads has every place recorded: the role blocks' values,
    // the items and the AoYi end bytes lie where the layout says.
    SaveDocument doc;
    doc.SaveBody = good;
    ASSERT_TRUE(ReadSaveBody(doc));
    const BodyLayout& layout = doc.Layout;
    // The places below are used as offsets, so the test must stop here if the layout is not
    // readable.
    ASSERT_TRUE(layout.readable());
    ASSERT_EQ(layout.Roles.size(), plan.Roles.size());
    // Reads the original bytes at the recorded place, which must therefore be an offset from the
    // start of the body and not from the role block.
    EXPECT_EQ(readU32(good.data() + layout.Roles[0].valueAt()), doc.RoleValues[0]);
    EXPECT_EQ(layout.ItemCount, plan.Items.size());
    // One comparison covers all the items, as the records lie in the body without gaps, just as
    // they do in doc.Items.
    EXPECT_EQ(
        std::memcmp(good.data() + layout.itemsAt(), doc.Items.data(), doc.Items.size() * sizeof(ItemData)),
        0);
    // There is a list for every member of the party, even one without records.
    ASSERT_EQ(layout.AoYiLists.size(), static_cast<std::size_t>(PartySize));
    for (const AoYiListLayout& list : layout.AoYiLists) {
        for (const AoYiRecordLayout& record : list.Records)
            EXPECT_EQ(good[record.endByteAt()], AoYiEndByte);
    }
}

TEST(ReadSaveBody, ItemMarkerTooEarly)
{
    Bytes body = fixture::BuildBody(fixture::SampleBody());
    Bytes early(58, 0x90);
    appendBytes(early, ItemMarker.data(), ItemMarker.size());
    // The marker put in front is the first one found, and the intact item section further on must
    // not rescue the body.
    body.insert(body.begin(), early.begin(), early.end());
    EXPECT_FALSE(reads(body));
}

TEST(ReadSaveBody, TruncatedBodiesNeverReadPartially)
{
    const Bytes good = fixture::BuildBody(fixture::SampleBody());
    const std::size_t after = fixture::SampleBody().After.size();
    // Tries every length from the empty body to the one that lacks just the last byte before the
    // filler. Longer cuts are left out, because they lose only bytes of After, which no section
    // needs.
    for (std::size_t length = 0; length < good.size() - after; ++length) {
        const Bytes cut(good.begin(), good.begin() + length);
        ASSERT_FALSE(reads(cut)) << "cut at " << length;
    }
}
