// The fast paths of the format core against plain references: the marker
// search against a byte-by-byte search, the Order pass against its
// item-by-item definition, the gzip reader's buffer sizing
// against members whose trailing bytes mislead it, and the member read a
// piece at a time from a stream against the member read from memory.
#include "SaveFixture.h"
#include "savefile/Container.h"
#include "savefile/Rebuild.h"
#include "savefile/SaveErrors.h"
#include "savefile/Sections.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <functional>
#include <random>
#include <sstream>
#include <string>

namespace {

using savefile::Bytes;

std::size_t plainSearch(std::string_view pattern, const Bytes& text, std::size_t start)
{
    for (std::size_t from = start < 1 ? 0 : start - 1; from + pattern.size() <= text.size(); ++from) {
        if (std::equal(pattern.begin(), pattern.end(), text.begin() + static_cast<std::ptrdiff_t>(from),
                       [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; }))
            return from + 1;
    }
    return 0;
}

// Texts made of the pattern's own bytes, so that partial matches (first
// byte, first two, first and last) are everywhere, with whole matches
// planted at offsets on both sides of every 16-byte boundary.
TEST(FindBytes, AgreesWithAPlainSearch)
{
    std::mt19937 random(7);
    for (const std::string_view pattern :
         {savefile::RoleMarker, savefile::ItemMarker, savefile::AoYiMarker, std::string_view("ab")}) {
        for (const std::size_t size : {pattern.size(), std::size_t{17}, std::size_t{40}, std::size_t{301}}) {
            for (int round = 0; round < 20; ++round) {
                Bytes text(size);
                for (auto& byte : text)
                    byte = static_cast<std::uint8_t>(pattern[random() % pattern.size()]);
                if (round % 2 == 0) {
                    const std::size_t at = random() % (size - pattern.size() + 1);
                    std::copy(pattern.begin(), pattern.end(), text.begin() + static_cast<std::ptrdiff_t>(at));
                }
                for (std::size_t start = 0; start <= size + 1; ++start)
                    ASSERT_EQ(savefile::FindBytes(pattern, text, start), plainSearch(pattern, text, start))
                        << "pattern of " << pattern.size() << " bytes, text of " << size << ", start "
                        << start;
            }
        }
    }
}

// Orders from a handful of values a hundred apart, so that repeats and
// chains of raises (5 meets 5, becomes 105, meets a later 105 ...) abound.
TEST(OrderPass, AgreesWithComparingEveryEarlierItem)
{
    std::mt19937 random(3);
    for (const std::size_t count : {std::size_t{2}, std::size_t{9}, std::size_t{60}, std::size_t{400}}) {
        for (int round = 0; round < 10; ++round) {
            savefile::SaveDocument document;
            std::vector<std::uint32_t> expected;
            for (std::size_t i = 0; i < count; ++i) {
                const std::uint32_t order = 5 + 100 * static_cast<std::uint32_t>(random() % 6) +
                                            (round == 9 ? 0xFFFFFF00u : 0); // the last round wraps
                document.Items.push_back(fixture::MakeItem(order, 801, 1));
                expected.push_back(order);
            }
            for (std::size_t i = count; i-- > 1;) {
                for (std::size_t j = 0; j < i; ++j) {
                    if (expected[i] == expected[j])
                        expected[i] += 100;
                }
            }
            savefile::NormaliseItemOrders(document);
            std::vector<std::uint32_t> orders;
            for (const savefile::ItemData& item : document.Items) {
                const std::uint32_t order = item.Order; // by value: the field is misaligned
                orders.push_back(order);
            }
            ASSERT_EQ(orders, expected) << count << " items, round " << round;
        }
    }
}

// The reader sizes its buffer from the last four bytes of what it is given;
// trailing bytes that say too little, too much or nonsense must only change
// how it gets there.
TEST(Gzip, TrailingBytesThatMisstateTheSizeChangeNothing)
{
    const Bytes repetitive(3 * 1024 * 1024 + 5, 'a');
    const Bytes opaque = fixture::OpaqueBytes(600 * 1024 + 3, 5);
    for (const Bytes* body : {&repetitive, &opaque}) {
        const Bytes member = savefile::GzipCompress(*body);
        const auto size = static_cast<std::uint32_t>(body->size());
        for (const std::uint32_t stated : {0u, 1u, size - 1, size / 2 + 1, size + 1, size * 2, 0xFFFFFFFFu}) {
            Bytes trailed = member;
            savefile::appendU32(trailed, stated);
            EXPECT_EQ(savefile::GzipDecompress(trailed), *body)
                << "body of " << body->size() << " bytes, trailing size " << stated;
        }
        EXPECT_EQ(savefile::GzipDecompress(member), *body);
    }
}

// What reading gives: the body, or the error's message.
std::string outcome(const std::function<Bytes()>& read)
{
    try {
        const Bytes body = read();
        return "body of " + std::to_string(body.size()) + " bytes, CRC " +
               std::to_string(crc32_z(0, body.data(), body.size()));
    } catch (const savefile::SaveError& e) {
        return e.what();
    }
}

std::string fromStream(const Bytes& data, std::size_t size)
{
    return outcome([&] {
        std::istringstream in(std::string(data.begin(), data.end()));
        return savefile::GzipDecompress(in, size);
    });
}

// Members larger than the stream reader's pieces, so that the stream, the
// trailer and the header cross from one piece to the next; a header longer
// than the first piece; bytes after the trailer; and every kind of damage,
// which must fail exactly as in memory.
TEST(Gzip, StreamedMemberReadsAsInMemory)
{
    const Bytes opaque = fixture::OpaqueBytes(2500 * 1024 + 7, 3);
    Bytes longHeader{0x1F, 0x8B, 0x08, 0x0C, 0, 0, 0, 0, 0, 0}; // FEXTRA and FNAME
    const std::size_t extra = 65000;
    longHeader.push_back(static_cast<std::uint8_t>(extra));
    longHeader.push_back(static_cast<std::uint8_t>(extra >> 8));
    longHeader.resize(longHeader.size() + extra, 0x41);
    longHeader.resize(longHeader.size() + 3 * 1024 * 1024, 'n'); // a name across several pieces
    longHeader.push_back(0);
    const Bytes plain = savefile::GzipCompress(Bytes(100000, 'a'));
    longHeader.insert(longHeader.end(), plain.begin() + 10, plain.end());

    std::vector<Bytes> members = {savefile::GzipCompress(fixture::BuildBody(fixture::SampleBody())),
                                  savefile::GzipCompress(opaque), longHeader};
    Bytes trailed = members[1];
    trailed.insert(trailed.end(), members[0].begin(), members[0].end());
    members.push_back(trailed);
    for (const std::size_t cut : {std::size_t{3}, std::size_t{9}, std::size_t{5000}, members[1].size() / 2,
                                  members[1].size() - 9, members[1].size() - 1})
        members.emplace_back(members[1].begin(), members[1].begin() + static_cast<std::ptrdiff_t>(cut));
    Bytes flipped = members[1];
    flipped[flipped.size() / 3] ^= 0x10;
    members.push_back(flipped);
    Bytes badCrc = members[1];
    badCrc[badCrc.size() - 6] ^= 1;
    members.push_back(badCrc);

    // Trailers that begin 1 to 8 bytes before the 2 MiB mark, where pieces
    // of any power-of-two size up to 2 MiB end: a name in the header moves
    // the stream.
    const Bytes shorter = savefile::GzipCompress(fixture::OpaqueBytes(1500 * 1024, 4));
    for (std::size_t before = 1; before <= 8; ++before) {
        Bytes named = shorter;
        named[3] |= 0x08; // FNAME
        const std::size_t nameLength = 2 * 1024 * 1024 - before + 8 - shorter.size() - 1;
        named.insert(named.begin() + 10, nameLength + 1, 'n');
        named[10 + nameLength] = 0;
        members.push_back(named);
    }

    for (std::size_t i = 0; i < members.size(); ++i) {
        const Bytes& member = members[i];
        EXPECT_EQ(fromStream(member, member.size()),
                  outcome([&] { return savefile::GzipDecompress(member); }))
            << "member " << i;
    }
    EXPECT_EQ(fromStream(members[1], members[1].size() + 1), "Stream read error");
}

} // namespace
