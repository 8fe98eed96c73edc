// The save file container: the gzip member in both directions, reading
// files, opening and writing saves.
#include "SaveCommand.h"
#include "SaveFixture.h"

#include "savefile/Container.h"
#include "savefile/Gzip.h"
#include "savefile/SafeSave.h"
#include "savefile/SaveErrors.h"
#include "savefile/Sections.h"
#include "savefile/WholeFile.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

using namespace savefile;
using fixture::Bytes;
using fixture::TempDir;

namespace {

// Checks how a save file is packed and unpacked, from the gzip member alone up to whole files on
// disk. The compression tests pass bodies straight through GzipCompress and GzipDecompress, and
// build damaged members by editing the compressed bytes. The file tests put fixture bytes into a
// TempDir, open them with OpenSaveFile or ReadWholeFile, and compare statuses, error texts or
// document fields. The saving test runs the full path: open, ReadSaveBody, change the money,
// SaveAgain, then compare the bytes on disk.
Bytes sampleBody()
{
    return fixture::BuildBody(fixture::SampleBody());
}

// Turns the outcome of one decompression into a text, so that tables of damaged members can be
// compared in one line. Only DecompressionError is caught; an unrelated exception leaves the
// helper and fails the test that called it.
std::string decompressError(const Bytes& member)
{
    try {
        GzipDecompress(member);
    } catch (const DecompressionError& e) {
        return e.what();
    }
    return "no error";
}

std::vector<std::string> folderEntries(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

TEST(Gzip, WritesFixedHeaderAndTrailer)
{
    const Bytes body = sampleBody();
    const Bytes member = GzipCompress(body);
    const Bytes header(member.begin(), member.begin() + 10);
    EXPECT_EQ(header, (Bytes{0x1F, 0x8B, 0x08, 0, 0, 0, 0, 0, 0, 0}));
    // The last four bytes hold the uncompressed length, low byte first, and the CRC-32 stands in
    // the four before them.
    EXPECT_EQ(readU32(member.data() + member.size() - 4), body.size());
    EXPECT_EQ(GzipDecompress(member), body);
    EXPECT_EQ(GzipDecompress(GzipCompress({})), Bytes{});
}

TEST(Gzip, OptionalHeaderFieldsAreSkipped)
{
    const Bytes body = sampleBody();
    const Bytes plain = GzipCompress(body);
    // The flags add up to 0x1F: extra field, name, comment, header CRC and the text hint. The
    // bytes 1 to 4 fill the time field and 2, 3 the two after it, which completes the ten fixed
    // bytes. The optional parts must follow in the order used below, since the format gives them
    // no tags.
    Bytes rich{0x1F, 0x8B, 0x08, 0x04 | 0x08 | 0x10 | 0x02 | 0x01, 1, 2, 3, 4, 2, 3};
    for (int b : {3, 0, 0x61, 0x62, 0x63}) // XLEN 3 and the extra field
        rich.push_back(static_cast<std::uint8_t>(b));
    for (char c : std::string("slot1.sav"))
        rich.push_back(static_cast<std::uint8_t>(c));
    rich.push_back(0);
    for (char c : std::string("a comment"))
        rich.push_back(static_cast<std::uint8_t>(c));
    rich.push_back(0);
    rich.push_back(0xAB); // header CRC, not checked
    rich.push_back(0xCD);
    rich.insert(rich.end(), plain.begin() + 10, plain.end());
    EXPECT_EQ(GzipDecompress(rich), body);
}

TEST(Gzip, BytesAfterTrailerAreIgnored)
{
    const Bytes body = sampleBody();
    Bytes member = GzipCompress(body);
    const Bytes second = GzipCompress(Bytes{1, 2, 3});
    // The buffer now ends in the second member's length, 3, so a reader that takes the last four
    // bytes as the size of the first body starts from a wrong number and must still return the
    // whole body.
    member.insert(member.end(), second.begin(), second.end());
    EXPECT_EQ(GzipDecompress(member), body);
}

TEST(Gzip, FormatFaultsAreDataErrors)
{
    const Bytes member = GzipCompress(sampleBody());
    struct Case
    {
        const char* what;
        std::size_t at;
        int delta;
    };
    // Offsets from the end address the trailer: size - 8 is the first CRC byte and size - 4 the
    // first length byte. GzipCompress writes 8 as method and 0 as flags, so the changes give
    // method 7 and exactly one reserved bit.
    const Case cases[] = {
        {"ID1", 0, 1},
        {"ID2", 1, 1},
        {"CM", 2, -1},
        {"reserved flag bit 5", 3, 0x20},
        {"reserved flag bit 7", 3, 0x80},
        {"CRC-32 off by one", member.size() - 8, 1},
        {"ISIZE off by one", member.size() - 4, 1},
        {"ISIZE off by minus one", member.size() - 4, -1},
    };
    for (const Case& c : cases) {
        Bytes bad = member;
        bad[c.at] = static_cast<std::uint8_t>(bad[c.at] + c.delta);
        EXPECT_EQ(decompressError(bad), "Data error") << c.what;
    }
    EXPECT_EQ(decompressError(Bytes{0x1F, 0x8B, 8, 0, 0, 0, 0, 0, 0, 0}), "Data error") << "no stream";
    EXPECT_EQ(decompressError(Bytes{0x1F, 0x8B, 8, 0x04, 0, 0, 0, 0, 0, 0, 5}), "Data error") << "short XLEN";
}

TEST(Gzip, EveryTruncationIsADataError)
{
    const Bytes member = GzipCompress(sampleBody());
    // The loop stops one short of the full size, because the uncut member is valid. Length 0
    // covers empty input.
    for (std::size_t length = 0; length < member.size(); ++length) {
        const Bytes cut(member.begin(), member.begin() + length);
        ASSERT_EQ(decompressError(cut), "Data error") << "cut at " << length;
    }
}

TEST(Gzip, CorruptStreamReportsZlibCode)
{
    Bytes member = GzipCompress(sampleBody());
    member[10] = 0xFF; // block type 3 does not exist
    EXPECT_EQ(decompressError(member), "Data error");
}

// A member whose body is one byte above the ceiling, made with run-length
// deflate so that building it stays quick.
Bytes decompressionBomb()
{
    Bytes member{0x1F, 0x8B, 0x08, 0, 0, 0, 0, 0, 0, 0};
    z_stream zs{};
    // Negative window bits ask zlib for raw deflate without its own wrapper, as the gzip header
    // was written by hand above.
    EXPECT_EQ(deflateInit2(&zs, 1, Z_DEFLATED, -15, 9, Z_RLE), Z_OK);
    const Bytes zeros(1 << 20, 0);
    Bytes out(1 << 16);
    std::size_t left = MaxBodySize + 1;
    int rc = Z_OK;
    while (rc != Z_STREAM_END) {
        const std::size_t chunk = std::min(left, zeros.size());
        zs.next_in = const_cast<Bytef*>(zeros.data());
        zs.avail_in = static_cast<uInt>(chunk);
        left -= chunk;
        // One chunk may fill the output buffer several times. Room left in it shows that deflate
        // has taken the whole input, and only then may next_in be set for the next chunk.
        do {
            zs.next_out = out.data();
            zs.avail_out = static_cast<uInt>(out.size());
            // left is already reduced by the current chunk, so the last chunk is the one sent with
            // Z_FINISH, which leads to Z_STREAM_END and ends the outer loop.
            rc = deflate(&zs, left == 0 ? Z_FINISH : Z_NO_FLUSH);
            member.insert(member.end(), out.data(), zs.next_out);
        } while (zs.avail_out == 0);
    }
    deflateEnd(&zs);
    member.resize(member.size() + 8); // trailer never reached
    return member;
}

TEST(Gzip, BodyAboveCeilingIsRefused)
{
    const Bytes bomb = decompressionBomb();
    EXPECT_LT(bomb.size(), MaxBodySize / 100);
    EXPECT_EQ(decompressError(bomb), "Insufficient memory");
    std::string fallbackError = "no error";
    try {
        GzipDecompressWithZlib(bomb);
    } catch (const DecompressionError& e) {
        fallbackError = e.what();
    }
    EXPECT_EQ(fallbackError, "Insufficient memory") << "zlib's inflate, the fallback, has the same ceiling";
}

TEST(OpenSaveFile, ReadsHeaderFieldsAndBody)
{
    TempDir dir;
    const Bytes body = sampleBody();
    const auto path = dir / "s01.sav";
    fixture::WriteFileBytes(path, fixture::BuildSaveFile({-5, 42, {2013, 9, 6}}, body));

    OpenResult result = OpenSaveFile(path);
    ASSERT_EQ(result.status, OpenStatus::Opened);
    const SaveDocument& doc = *result.document;
    EXPECT_EQ(doc.SavePath, path);
    EXPECT_EQ(doc.Money, -5);
    EXPECT_EQ(doc.LocationId, 42);
    EXPECT_EQ(doc.SaveDate, (std::array<std::uint32_t, 3>{2013, 9, 6}));
    EXPECT_EQ(doc.SaveBody, body);
    const auto header = fixture::MakeHeader({-5, 42, {2013, 9, 6}});
    EXPECT_EQ(doc.SaveHeader, header);
}

TEST(OpenSaveFile, MissingFileAndFolderAreReported)
{
    TempDir dir;
    EXPECT_EQ(OpenSaveFile(dir / "none.sav").status, OpenStatus::NotFound);
    // A folder exists but cannot be read as a file, so it is told apart from a missing path; both
    // come back as a status, not as an exception.
    EXPECT_EQ(OpenSaveFile(dir.path()).status, OpenStatus::CannotOpen);
}

TEST(ReadWholeFile, TellsMissingFromRefusedAsItsReadersDo)
{
    TempDir dir;
    const auto file = dir / "slot.sav";
    const Bytes bytes = fixture::BuildSaveFile({}, sampleBody());
    fixture::WriteFileBytes(file, bytes);
    // An empty file is read successfully here; OpenSaveFile is what rejects it, with a stream read
    // error for length 0.
    fixture::WriteFileBytes(dir / "empty.sav", {});

    const WholeFile read = ReadWholeFile(file);
    ASSERT_EQ(read.Status, ReadStatus::Read);
    EXPECT_EQ(read.Content, bytes);
    EXPECT_EQ(read.Modified, std::filesystem::last_write_time(file));
    EXPECT_EQ(ReadWholeFile(dir / "empty.sav").Status, ReadStatus::Read);

    // What the save command makes of the same paths: a missing save is
    // written anew, one that cannot be read is not replaced.
    struct Case
    {
        std::filesystem::path path;
        ReadStatus read;
        DiskState disk;
    };
    for (const Case& c : {Case{dir / "none.sav", ReadStatus::NotFound, DiskState::Missing},
                          Case{dir / "none" / "slot.sav", ReadStatus::NotFound, DiskState::Missing},
                          Case{dir.path(), ReadStatus::CannotOpen, DiskState::Unreadable}}) {
        const WholeFile result = ReadWholeFile(c.path);
        EXPECT_EQ(result.Status, c.read) << c.path;
        EXPECT_TRUE(result.Content.empty()) << c.path;
        EXPECT_EQ(CheckSaveOnDisk(c.path, {}).State, c.disk) << c.path;
    }
}

TEST(OpenSaveFile, ShortFilesRaiseTheStatedErrors)
{
    TempDir dir;
    const Bytes file = fixture::BuildSaveFile({}, sampleBody());
    struct Case
    {
        std::size_t length;
        const char* message;
    };
    // The lengths sit on the borders between the stages: nothing at all, one byte short of a
    // header, a header with no member, nine of the ten gzip header bytes, and a trailer lacking
    // its last byte.
    for (const Case c : {Case{0, "Stream read error"}, Case{SaveHeaderSize - 1, "Stream read error"},
                         Case{SaveHeaderSize, "Data error"}, Case{SaveHeaderSize + 9, "Data error"},
                         Case{file.size() - 1, "Data error"}}) {
        const auto path = dir / "short.sav";
        fixture::WriteFileBytes(path, Bytes(file.begin(), file.begin() + c.length));
        try {
            OpenSaveFile(path);
            ADD_FAILURE() << "no error for length " << c.length;
        } catch (const SaveError& e) {
            EXPECT_STREQ(e.what(), c.message) << "length " << c.length;
        }
    }
}

TEST(WriteSaveFile, KeepsHeaderAndReplacesMoneyAndMember)
{
    TempDir dir;
    const auto path = dir / "slot.sav";
    Bytes original = fixture::BuildSaveFile({999, 3, {2020, 1, 2}}, sampleBody());
    const Bytes trailing = GzipCompress(Bytes{9, 9, 9});
    original.insert(original.end(), trailing.begin(), trailing.end()); // ignored, and gone after a save
    fixture::WriteFileBytes(path, original);

    SaveDocument doc = *OpenSaveFile(path).document;
    ASSERT_TRUE(ReadSaveBody(doc));
    doc.Money = 123;
    ASSERT_EQ(savecommand::SaveAgain(doc).Status, SaveStatus::Saved);

    const Bytes written = fixture::ReadFileBytes(path);
    // The four money bytes are the only part of the header that may differ; they are compared
    // apart, where 123 must appear as 7B 00 00 00.
    for (std::size_t i = 0; i < SaveHeaderSize; ++i) {
        if (i >= MoneyOffset && i < MoneyOffset + 4)
            continue;
        ASSERT_EQ(written[i], original[i]) << "header byte " << i;
    }
    EXPECT_EQ(Bytes(written.begin() + MoneyOffset, written.begin() + MoneyOffset + 4),
              (Bytes{0x7B, 0, 0, 0}));
    EXPECT_EQ(Bytes(written.begin() + SaveHeaderSize, written.begin() + SaveHeaderSize + 10),
              (Bytes{0x1F, 0x8B, 0x08, 0, 0, 0, 0, 0, 0, 0}));
    const Bytes member(written.begin() + SaveHeaderSize, written.end());
    // Compressing the body again gives the expected bytes, so the old second member, if kept,
    // would show as a longer file.
    EXPECT_EQ(member, GzipCompress(doc.SaveBody)) << "the file ends with the new trailer";
    EXPECT_EQ(folderEntries(dir.path()), std::vector<std::string>{"slot.sav"}) << "no temporary file left";

    // The document is unchanged by writing and can be written again.
    doc.Money = -1;
    ASSERT_EQ(savecommand::SaveAgain(doc).Status, SaveStatus::Saved);
    EXPECT_EQ(OpenSaveFile(path).document->Money, -1);
}

TEST(ThumbnailPath, ReplacesOrAppendsExtension)
{
    // Only the last extension counts, so a.b.sav keeps its .b, and the dot in the folder saves.old
    // is not taken for one.
    const std::pair<const char*, const char*> cases[] = {
        {"/saves/slot1.sav", "/saves/slot1.png"},
        {"/saves.old/slot1", "/saves.old/slot1.png"},
        {"/saves/a.b.sav", "/saves/a.b.png"},
        {"s01.sav", "s01.png"},
    };
    for (const auto& [save, thumbnail] : cases)
        EXPECT_EQ(ThumbnailPath(save), std::filesystem::path(thumbnail)) << save;
}
