// The fast paths of the format core against plain references: the marker
// search against a byte-by-byte search, the Order pass against its
// item-by-item definition, and the gzip reader's buffer sizing against
// members whose trailing bytes mislead it.
#include "SaveFixture.h"
#include "savefile/Gzip.h"
#include "savefile/Rebuild.h"
#include "savefile/SaveErrors.h"
#include "savefile/Sections.h"

#include <gtest/gtest.h>

#include <random>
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

} // namespace
