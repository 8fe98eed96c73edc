// Finding the body's sections and reading their records.
#include "SaveFixture.h"

#include "savefile/Sections.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace savefile;
using fixture::BodySpec;
using fixture::Bytes;

namespace {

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

bool reads(const Bytes& body)
{
    bool ok = false;
    read(body, &ok);
    return ok;
}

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
    EXPECT_EQ(FindBytes(AoYiMarker, Bytes{0x0B, 0x0B, 0x0A, 0, 0, 0}, 1), 2u) << "pattern with zero bytes";
}

TEST(ReadSaveBody, ReadsEverySection)
{
    const BodySpec spec = fixture::SampleBody();
    const SaveDocument doc = read(fixture::BuildBody(spec));
    for (int i = 0; i < PartySize; ++i) {
        EXPECT_EQ(doc.RoleNames[i], spec.Roles[i].Surname + spec.Roles[i].GivenName);
        EXPECT_EQ(doc.RoleValues[i], spec.Roles[i].RoleValue);
        EXPECT_TRUE(sameRole(doc.Roles[i], spec.Roles[i].Data)) << "member " << i;
        ASSERT_EQ(doc.AoYiHeads[i].size(), spec.AoYi[i].size());
        for (std::size_t k = 0; k < spec.AoYi[i].size(); ++k) {
            EXPECT_EQ(std::uint32_t{doc.AoYiHeads[i][k].ID}, std::uint32_t{spec.AoYi[i][k].Head.ID});
            EXPECT_EQ(doc.AoYiNames[i][k], spec.AoYi[i][k].Name);
        }
    }
    EXPECT_EQ(doc.RoleNames[0], "凤天凌");
    EXPECT_EQ(doc.NextOrder, spec.NextOrder);
    ASSERT_EQ(doc.Items.size(), spec.Items.size());
    for (std::size_t i = 0; i < spec.Items.size(); ++i)
        EXPECT_TRUE(sameItem(doc.Items[i], spec.Items[i])) << "item " << i;
}

TEST(ReadSaveBody, RoleBlockCountsAndNameLengths)
{
    for (std::size_t count = 1; count <= 6; ++count) {
        BodySpec spec = fixture::SampleBody();
        spec.Roles.resize(std::min<std::size_t>(count, 5));
        while (spec.Roles.size() < count)
            spec.Roles.push_back(spec.Roles.back());
        bool ok = false;
        const SaveDocument doc = read(fixture::BuildBody(spec), &ok);
        ASSERT_EQ(ok, count <= 5) << count << " role blocks";
        if (!ok)
            continue;
        for (std::size_t slot = count; slot < 5; ++slot) {
            EXPECT_EQ(doc.RoleNames[slot], "");
            EXPECT_EQ(doc.RoleValues[slot], 0u);
            EXPECT_TRUE(sameRole(doc.Roles[slot], RoleData{}));
        }
    }

    BodySpec spec = fixture::SampleBody();
    spec.Roles[0].Before.clear(); // marker at offset 0
    spec.Roles[0].Surname = "";
    spec.Roles[0].GivenName = "天凌";
    spec.Roles[1].Surname = "欧阳";
    spec.Roles[1].GivenName = std::string(127, 'x');
    const SaveDocument doc = read(fixture::BuildBody(spec));
    EXPECT_EQ(doc.RoleNames[0], "天凌");
    EXPECT_EQ(doc.RoleNames[1], "欧阳" + std::string(127, 'x'));
    EXPECT_TRUE(sameRole(doc.Roles[0], spec.Roles[0].Data));
}

TEST(ReadSaveBody, RoleDataFollowsTheNames)
{
    BodySpec spec = fixture::SampleBody();
    spec.Roles.resize(1);
    spec.Roles[0].Before.clear();
    const Bytes body = fixture::BuildBody(spec);
    // Surname of 3 bytes, given name of 6: the record lies at 404, the block ends at 546.
    const SaveDocument doc = read(body);
    EXPECT_EQ(std::memcmp(&doc.Roles[0], body.data() + 404, sizeof(RoleData)), 0);
    EXPECT_EQ(body[546 - 1], spec.Roles[0].Data.isDeath);
}

TEST(ReadSaveBody, ItemAndAoYiSectionEdges)
{
    {
        BodySpec spec = fixture::SampleBody();
        spec.Items.clear(); // the marker is needed; it lies in an empty record elsewhere
        Bytes body = fixture::BuildBody(spec);
        EXPECT_FALSE(reads(body)) << "an empty inventory has no ItemMarker";
    }
    {
        // Item count 0 with an ItemMarker found right at the start of the next region.
        BodySpec spec = fixture::SampleBody();
        spec.Items.clear();
        spec.MarkerOnLastItem = false;
        spec.BeforeAoYi = Bytes(51, 0x90);
        appendBytes(spec.BeforeAoYi, ItemMarker.data(), ItemMarker.size());
        bool ok = false;
        const SaveDocument doc = read(fixture::BuildBody(spec), &ok);
        EXPECT_TRUE(ok);
        EXPECT_TRUE(doc.Items.empty());
    }
    {
        BodySpec spec = fixture::SampleBody();
        spec.MarkerOnLastItem = false;
        spec.BeforeAoYi = fixture::OpaqueBytes(3, 9);
        const SaveDocument doc = read(fixture::BuildBody(spec));
        EXPECT_EQ(doc.AoYiNames[2][1], "寒光");
    }
    {
        // All ten opaque lists empty: the first AoYiCount lies 45 bytes after the marker.
        BodySpec spec = fixture::SampleBody();
        spec.OpaqueLists = {};
        const Bytes body = fixture::BuildBody(spec);
        const std::size_t marker = FindBytes(AoYiMarker, body, 1) - 1;
        EXPECT_EQ(readI32(body.data() + marker + 45), 2);
        EXPECT_EQ(read(body).AoYiHeads[0].size(), 2u);
    }
    {
        BodySpec spec = fixture::SampleBody();
        spec.AoYi[3] = {fixture::MakeAoYi(9, "")};
        spec.AoYi[3][0].EndByte = 0x42;
        const SaveDocument doc = read(fixture::BuildBody(spec));
        EXPECT_EQ(doc.AoYiNames[3][0], "");
        EXPECT_EQ(doc.AoYiHeads[4].size(), 1u) << "the next list follows the 95-byte record";
    }
}

TEST(ReadSaveBody, MalformedBodies)
{
    const Bytes good = fixture::BuildBody(fixture::SampleBody());
    const std::size_t firstRole = FindBytes(RoleMarker, good, 1) - 1;
    const std::size_t item = FindBytes(ItemMarker, good, 1) - 1;
    const std::size_t aoYi = FindBytes(AoYiMarker, good, 1) - 1;
    const std::size_t lists = aoYi + 5;

    struct Case
    {
        const char* what;
        std::function<void(Bytes&)> change;
    };
    const Case cases[] = {
        {"no RoleMarker",
         [&](Bytes& b) {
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
             for (int i = 0; i < 10; ++i)
                 at += 4 + 4 * readU32(b.data() + at);
             writeU32(b.data() + at, 0xFFFFFFFE);
         }},
        {"body ends inside the last AoYi name", [&](Bytes& b) { b.resize(b.size() - 77 - 3); }},
        {"body ends on the last AoYi name", [&](Bytes& b) { b.resize(b.size() - 77 - 1); }},
    };
    for (const Case& c : cases) {
        Bytes body = good;
        c.change(body);
        bool ok = true;
        const SaveDocument doc = read(body, &ok);
        EXPECT_FALSE(ok) << c.what;
        EXPECT_TRUE(doc.Items.empty() && doc.RoleNames[0].empty() && doc.AoYiHeads[0].empty())
            << c.what << ": nothing of a malformed body is kept";
    }
    EXPECT_TRUE(reads(good));
}

TEST(ReadSaveBody, ItemMarkerTooEarly)
{
    Bytes body = fixture::BuildBody(fixture::SampleBody());
    Bytes early(58, 0x90);
    appendBytes(early, ItemMarker.data(), ItemMarker.size());
    body.insert(body.begin(), early.begin(), early.end());
    EXPECT_FALSE(reads(body));
}

TEST(ReadSaveBody, TruncatedBodiesNeverReadPartially)
{
    const Bytes good = fixture::BuildBody(fixture::SampleBody());
    const std::size_t after = fixture::SampleBody().After.size();
    for (std::size_t length = 0; length < good.size() - after; ++length) {
        const Bytes cut(good.begin(), good.begin() + length);
        ASSERT_FALSE(reads(cut)) << "cut at " << length;
    }
}
