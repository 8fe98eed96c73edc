// The fast paths of the format core against plain references: the marker
// search against a byte-by-byte search, the Order pass against its
// item-by-item definition, the gzip reader's buffer sizing against members
// whose trailing bytes mislead it, and the load that inflates a file into its
// own buffer against reading the file and inflating it apart.
#include "SaveFixture.h"
#include "savefile/Container.h"
#include "savefile/Gzip.h"
#include "savefile/SaveErrors.h"
#include "savefile/Rebuild.h"
#include "savefile/SaveErrors.h"
#include "savefile/Sections.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <functional>
#include <optional>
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

// A member whose stream holds body and then empty stored blocks: valid
// deflate, but its end is far longer than what it inflates to, as no deflate
// writer makes it. Inflated in place, the body overtakes the blocks before
// they are read.
Bytes memberEndingInEmptyBlocks(const Bytes& body, std::size_t emptyBlocks)
{
    Bytes member = {0x1F, 0x8B, 0x08, 0, 0, 0, 0, 0, 0, 0};
    z_stream zs{};
    EXPECT_EQ(deflateInit2(&zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY), Z_OK);
    Bytes stream(deflateBound(&zs, static_cast<uLong>(body.size())) + 16);
    zs.next_in = const_cast<Bytef*>(body.data());
    zs.avail_in = static_cast<uInt>(body.size());
    zs.next_out = stream.data();
    zs.avail_out = static_cast<uInt>(stream.size());
    // A sync flush ends on a byte boundary, where stored blocks may follow.
    EXPECT_EQ(deflate(&zs, Z_SYNC_FLUSH), Z_OK);
    stream.resize(zs.total_out);
    deflateEnd(&zs);
    member.insert(member.end(), stream.begin(), stream.end());
    for (std::size_t i = 0; i < emptyBlocks; ++i)
        member.insert(member.end(), {0x00, 0x00, 0x00, 0xFF, 0xFF});
    member.insert(member.end(), {0x01, 0x00, 0x00, 0xFF, 0xFF}); // the final block, empty too
    savefile::appendU32(member, savefile::Crc32(body.data(), body.size()));
    savefile::appendU32(member, static_cast<std::uint32_t>(body.size()));
    return member;
}

// What a load of the bytes gives: the body and money, or the error's words.
std::string outcomeOf(const std::function<savefile::SaveDocument()>& load)
{
    try {
        const savefile::SaveDocument document = load();
        return "body of " + std::to_string(document.SaveBody.size()) + " bytes, CRC " +
               std::to_string(savefile::Crc32(document.SaveBody.data(), document.SaveBody.size())) + ", money " +
               std::to_string(document.Money);
    } catch (const savefile::SaveError& error) {
        return std::string("error: ") + error.what();
    }
}

// A file inflated into the buffer that it is read into must load exactly as
// the same bytes read apart and inflated: good members, members that the
// in-place inflate must pass to the ordinary one, and damaged ones, whose
// verdict must be the same.
TEST(OpenSaveFile, InflatingInPlaceGivesWhatInflatingApartGives)
{
    const Bytes text(900 * 1024 + 7, 'q');
    const Bytes opaque = fixture::OpaqueBytes(300 * 1024 + 1, 9);
    const Bytes good = savefile::GzipCompress(text);
    const auto changed = [](Bytes member, std::ptrdiff_t at) {
        member[static_cast<std::size_t>(at < 0 ? static_cast<std::ptrdiff_t>(member.size()) + at : at)] ^= 0x10;
        return member;
    };
    struct Case
    {
        const char* name;
        Bytes member;
    };
    Bytes trailed = good;
    savefile::appendU32(trailed, 77);
    Bytes cut = good;
    cut.pop_back();
    const Case cases[] = {
        {"repetitive body", good},
        {"opaque body", savefile::GzipCompress(opaque)},
        {"empty body", savefile::GzipCompress({})},
        {"end longer than the margin", memberEndingInEmptyBlocks(text, 40000)},
        {"trailing bytes", trailed},
        {"stream byte flipped", changed(good, 200)},
        {"CRC flipped", changed(good, -6)},
        {"length flipped", changed(good, -3)},
        {"cut short", cut},
    };
    fixture::TempDir dir;
    for (const Case& c : cases) {
        const auto header = fixture::MakeHeader({4321, 3, {2024, 1, 2}});
        Bytes file;
        file.reserve(header.size() + c.member.size());
        file.insert(file.end(), header.begin(), header.end());
        file.insert(file.end(), c.member.begin(), c.member.end());
        const std::filesystem::path path = dir / "in-place.sav";
        fixture::WriteFileBytes(path, file);
        const std::string apart = outcomeOf([&] { return savefile::ParseSaveFile(file); });
        savefile::OpenResult opened;
        const std::string inPlace = outcomeOf([&] {
            opened = savefile::OpenSaveFile(path);
            return *opened.document;
        });
        EXPECT_EQ(inPlace, apart) << c.name;
        if (opened.document) {
            EXPECT_EQ(opened.fingerprint.Crc, savefile::Crc32(file.data(), file.size())) << c.name;
        }
    }
    EXPECT_EQ(savefile::GzipDecompress(cases[3].member), text) << "the crafted member is valid";

    // The in-place inflate takes the good member and gives up on the crafted
    // one, which the load then reads again.
    if (savefile::InflatesWithLibdeflate()) {
        for (const auto& [member, outcome] : {std::pair{&good, savefile::InPlaceOutcome::Inflated},
                                              std::pair{&cases[3].member, savefile::InPlaceOutcome::Failed}}) {
            const std::optional<std::size_t> room =
                savefile::InPlaceRoom(member->size(), savefile::readU32(member->data() + member->size() - 4));
            ASSERT_TRUE(room.has_value());
            Bytes buffer(*room);
            buffer.insert(buffer.end(), member->begin(), member->end());
            EXPECT_EQ(savefile::GzipDecompressInPlace(buffer, *room), outcome);
        }
    }
}

} // namespace