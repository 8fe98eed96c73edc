// Hostile save files: every truncation of a small save, and single-byte
// changes across its header block, gzip framing and body, each give either a
// document or the stated error, and never a half-read document.
#include "SaveFixture.h"

#include "savefile/Container.h"
#include "savefile/Rebuild.h"
#include "savefile/SaveErrors.h"
#include "savefile/Sections.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

using namespace savefile;
using fixture::Bytes;

namespace {

// Builds one small valid save in memory, damages it a byte or a bit at a time, and sorts what
// loading makes of it into an outcome. load runs two stages in order: ParseSaveFile, which may
// throw over the header block or the compressed stream, then ReadSaveBody, which returns false for
// a body it refuses. Some tests damage the finished file; others damage the body before saveFile
// compresses it, so that the gzip member is valid and the damage reaches ReadSaveBody. sameRecords
// and expectNothingFromBody then judge the document by its records or by their absence.
enum class Outcome
{
    Loaded,
    Malformed,       // ReadSaveBody refused the body
    StreamReadError, // "Stream read error"
    DataError,       // DecompressionError "Data error"
    OtherError,
};

const char* name(Outcome outcome)
{
    // There is no default label, so a compiler that checks switches over enums can point out a new
    // enumerator without a text.
    switch (outcome) {
    case Outcome::Loaded:
        return "loaded";
    case Outcome::Malformed:
        return "malformed body";
    case Outcome::StreamReadError:
        return "Stream read error";
    case Outcome::DataError:
        return "Data error";
    case Outcome::OtherError:
        break;
    }
    return "another error";
}

// One member, one item, one AoYi: small enough to change every byte.
Bytes smallBody()
{
    // ChangesToTheBodyStructure computes its offsets from this layout: one value in list 3, AoYi
    // slot 0 empty, and names of fixed byte lengths. A change to the plan has to be carried over
    // to the sums there.
    fixture::BodyPlan plan = fixture::SampleBody();
    plan.Roles.resize(1);
    plan.BeforeItems = fixture::OpaqueBytes(6, 1);
    plan.Items.resize(1);
    plan.NextOrder = 2;
    plan.OpaqueLists = {};
    plan.OpaqueLists[3] = {9};
    plan.AoYi = {};
    plan.AoYi[1] = {fixture::MakeAoYi(3, "破军")};
    plan.After = fixture::OpaqueBytes(5, 2);
    return fixture::BuildBody(plan);
}

Bytes saveFile(const Bytes& body)
{
    return fixture::BuildSaveFile({}, body);
}

void expectNothingFromBody(const SaveDocument& doc, const std::string& where)
{
    // Only what ReadSaveBody fills is checked. The header fields and SaveBody come from
    // ParseSaveFile, which has already succeeded by then, so they may hold data.
    const RoleData zero{};
    bool empty = doc.NextOrder == 0 && doc.Items.empty();
    for (int slot = 0; slot < PartySize; ++slot) {
        empty = empty && doc.RoleValues[slot] == 0 && doc.RoleNames[slot].empty() &&
                doc.RoleNameSources[slot].Surname.empty() && doc.RoleNameSources[slot].GivenName.empty() &&
                std::memcmp(&doc.Roles[slot], &zero, sizeof zero) == 0 && doc.AoYiHeads[slot].empty() &&
                doc.AoYiNames[slot].empty();
    }
    // A non-fatal check: load still returns Malformed, and the calling test goes on to its own
    // comparison of the outcome.
    EXPECT_TRUE(empty) << where << ": a malformed body left part of itself in the document";
}

// Loads the bytes of a save file as the load command does.
Outcome load(const Bytes& file, SaveDocument& doc, const std::string& where)
{
    // Handlers are tried in order, so the two specific errors must come before std::exception. If
    // ParseSaveFile throws, the assignment does not happen and doc stays as the caller passed it.
    try {
        doc = ParseSaveFile(file);
    } catch (const StreamReadError& e) {
        EXPECT_STREQ(e.what(), "Stream read error") << where;
        return Outcome::StreamReadError;
    } catch (const DecompressionError& e) {
        // Both the code and the text must match; a decompression error with only one of them
        // counts as OtherError and fails the tests that expect DataError.
        return e.code() == -3 && std::string(e.what()) == "Data error" ? Outcome::DataError
                                                                       : Outcome::OtherError;
    } catch (const std::exception&) {
        return Outcome::OtherError;
    }
    if (ReadSaveBody(doc))
        return Outcome::Loaded;
    expectNothingFromBody(doc, where);
    return Outcome::Malformed;
}

// Compares the records read from the body and leaves out the header fields and SaveBody itself.
// That lets the header test change Money, and the AoYi end byte case change a body byte, and still
// ask for equal records.
bool sameRecords(const SaveDocument& a, const SaveDocument& b)
{
    // Sizes are compared first so that memcmp stays within both vectors, and empty ones skip it
    // because data() of an empty vector may be null.
    auto same = [](const auto& x, const auto& y) {
        return x.size() == y.size() &&
               (x.empty() || std::memcmp(x.data(), y.data(), x.size() * sizeof x[0]) == 0);
    };
    bool equal = a.RoleValues == b.RoleValues && a.RoleNames == b.RoleNames &&
                 std::memcmp(a.Roles.data(), b.Roles.data(), sizeof(RoleData) * PartySize) == 0 &&
                 a.NextOrder == b.NextOrder && same(a.Items, b.Items);
    for (int slot = 0; slot < PartySize; ++slot)
        equal = equal && same(a.AoYiHeads[slot], b.AoYiHeads[slot]) && a.AoYiNames[slot] == b.AoYiNames[slot];
    return equal;
}

// A mask of 0 means there is none to show: at("cut at", 12) gives "cut at byte 12", while
// at("body", 12, 255) gives "body byte 12 ^ 255".
std::string at(const char* what, std::size_t offset, int mask = 0)
{
    return std::string(what) + " byte " + std::to_string(offset) + (mask ? " ^ " + std::to_string(mask) : "");
}

} // namespace

TEST(BadInput, EveryTruncationOfASaveFails)
{
    const Bytes file = saveFile(smallBody());
    // The loop stops one short of the full size, so the longest cut lacks just the last byte of
    // the gzip trailer.
    for (std::size_t length = 0; length < file.size(); ++length) {
        SaveDocument doc;
        const Outcome outcome = load(Bytes(file.begin(), file.begin() + length), doc, at("cut at", length));
        // A cut exactly at SaveHeaderSize leaves a whole header block and no gzip bytes at all;
        // that already counts as a data error, not as a short read.
        const Outcome expected = length < SaveHeaderSize ? Outcome::StreamReadError : Outcome::DataError;
        ASSERT_EQ(outcome, expected) << "cut at " << length << ": " << name(outcome);
    }
}

TEST(BadInput, HeaderBlockBytesOnlyChangeTheirField)
{
    const Bytes file = saveFile(smallBody());
    SaveDocument original;
    ASSERT_EQ(load(file, original, "original"), Outcome::Loaded);

    // The range is half open: for a field of 4 bytes at offset 8, offsets 8 to 11 are within and
    // 12 is not.
    const auto within = [](std::size_t offset, std::size_t field, std::size_t size) {
        return offset >= field && offset < field + size;
    };
    for (std::size_t offset = 0; offset < SaveHeaderSize; ++offset) {
        Bytes changed = file;
        // XOR with 0xFF flips every bit, so the byte differs from the original whatever it held.
        changed[offset] ^= 0xFF;
        SaveDocument doc;
        ASSERT_EQ(load(changed, doc, at("header", offset)), Outcome::Loaded) << "header byte " << offset;
        ASSERT_EQ(doc.SaveHeader[offset], changed[offset]);
        // Each comparison works both ways: the field must change when the byte lies inside it and
        // must stay equal when it lies outside.
        ASSERT_EQ(doc.Money != original.Money, within(offset, MoneyOffset, 4)) << offset;
        ASSERT_EQ(doc.LocationId != original.LocationId, within(offset, LocationIdOffset, 4)) << offset;
        ASSERT_EQ(doc.SaveDate != original.SaveDate, within(offset, SaveDateOffset, 12)) << offset;
        ASSERT_EQ(doc.SaveBody, original.SaveBody) << offset;
        ASSERT_TRUE(sameRecords(doc, original)) << offset;
    }
}

TEST(BadInput, GzipFramingBitFlips)
{
    const Bytes body = smallBody();
    const Bytes file = saveFile(body);
    const std::size_t member = SaveHeaderSize;
    // A gzip member ends with 8 bytes, the CRC-32 and the length of the uncompressed data, 4 bytes
    // each.
    const std::size_t trailer = file.size() - 8;

    for (std::size_t offset = member; offset < file.size(); ++offset) {
        for (int bit = 0; bit < 8; ++bit) {
            Bytes changed = file;
            changed[offset] ^= static_cast<std::uint8_t>(1 << bit);
            SaveDocument doc;
            const std::size_t m = offset - member;
            const Outcome outcome = load(changed, doc, at("member", m, 1 << bit));
            const bool ignoredField = (m == 3 && bit == 0) || (m >= 4 && m < 10); // FTEXT, MTIME, XFL, OS
            if (ignoredField) {
                ASSERT_EQ(outcome, Outcome::Loaded) << "member byte " << m << " bit " << bit;
                ASSERT_EQ(doc.SaveBody, body);
            } else if (m < 10 || offset >= trailer) {
                // Magic, method, flags and trailer are checked.
                ASSERT_EQ(outcome, Outcome::DataError) << "member byte " << m << " bit " << bit;
            } else if (outcome == Outcome::Loaded) {
                // Only bits that inflate ignores (the padding after the last
                // block) may change without an error.
                ASSERT_EQ(doc.SaveBody, body) << "member byte " << m << " bit " << bit;
            } else {
                ASSERT_EQ(outcome, Outcome::DataError) << "member byte " << m << " bit " << bit;
            }
        }
    }
}

TEST(BadInput, BodyByteChangesReadWholeOrNotAtAll)
{
    const Bytes body = smallBody();
    SaveDocument original;
    ASSERT_EQ(load(saveFile(body), original, "original"), Outcome::Loaded);

    std::size_t loaded = 0;
    std::size_t malformed = 0;
    for (std::size_t offset = 0; offset < body.size(); ++offset) {
        for (const int mask : {0xFF, 0x01}) {
            Bytes changed = body;
            // The change is made before compression, so the checksum fits the changed body and the
            // gzip stage cannot report it. Only Loaded and Malformed are therefore accepted below.
            changed[offset] ^= static_cast<std::uint8_t>(mask);
            SaveDocument doc;
            const std::string where = at("body", offset, mask);
            const Outcome outcome = load(saveFile(changed), doc, where);
            ASSERT_TRUE(outcome == Outcome::Loaded || outcome == Outcome::Malformed)
                << where << ": " << name(outcome);
            if (outcome == Outcome::Malformed) {
                ++malformed;
                continue;
            }
            ++loaded;
            // A body that reads can be saved, and the saved body reads back
            // to the same records.
            SaveDocument rebuilt = doc;
            ASSERT_NO_THROW(RebuildBody(rebuilt)) << where;
            // Only the rebuilt bytes are handed over, so every record compared below must come
            // from reading them. The comparison is with rebuilt, not doc, as RebuildBody works on
            // that copy.
            SaveDocument reread;
            reread.SaveBody = rebuilt.SaveBody;
            ASSERT_TRUE(ReadSaveBody(reread)) << where;
            ASSERT_TRUE(sameRecords(reread, rebuilt)) << where;
        }
    }
    // Each byte is tried with two masks, which makes 2 * body.size() loads; more than body.size()
    // means that over half of them succeed.
    EXPECT_GT(loaded, body.size()) << "most changes hit opaque or record bytes";
    EXPECT_GT(malformed, 0u);
}

TEST(BadInput, ChangesToTheBodyStructure)
{
    const Bytes body = smallBody();
    SaveDocument original;
    ASSERT_EQ(load(saveFile(body), original, "original"), Outcome::Loaded);
    // FindBytes gives positions counted from 1, so 1 is taken off to index body.
    const std::size_t role = FindBytes(RoleMarker, body, 1) - 1;
    const std::size_t item = FindBytes(ItemMarker, body, 1) - 1;
    const std::size_t aoYi = FindBytes(AoYiMarker, body, 1) - 1;
    // The 3 and 6 are the byte lengths of the surname and the given name, which are stored ahead
    // of the record.
    const std::size_t roleData = role + 395 + 3 + 6;
    // The item marker lies inside the record, 51 bytes from its start. The item count fills the 4
    // bytes before the record, item - 55 to item - 52, and NextOrder the 4 bytes before that.
    const std::size_t firstRecord = item - 51;
    // After the 5 marker bytes come ten list counts of 4 bytes, the one value of list 3, and the
    // AoYi counts of slots 0 and 1. Lists 0 to 2 are empty, so the count of list 3 starts at aoYi
    // + 5 + 12.
    const std::size_t aoYiHead = aoYi + 5 + 4 * 10 + 4 + 4 + 4; // list 3 holds one value; slot 0 is empty
    const std::size_t aoYiName = aoYiHead + sizeof(AoYiHeadData);

    struct Case
    {
        const char* what;
        std::size_t offset;
        int mask;
        // Empty for a body that must be refused; else what the load must
        // show of the change.
        std::function<bool(const SaveDocument&)> loaded;
    };
    // Numbers are little-endian: mask 0x80 on the fourth byte of a count sets its sign, and 0x01
    // on the first byte changes the value by its lowest bit. The item count goes from 1 to 3 with
    // mask 0x02, which promises records the body does not hold.
    const Case cases[] = {
        {"first byte of the role marker", role, 0x01, {}},
        {"last byte of the role marker", role + 14, 0x01, {}},
        {"surname length", role + 388, 0x01, {}},
        {"first byte of the item marker", item, 0x01, {}},
        {"last byte of the item marker", item + 7, 0x01, {}},
        {"item count made negative", item - 52, 0x80, {}},
        {"item count made 3", item - 55, 0x02, {}},
        {"end byte of the item, first of the AoYi marker", aoYi, 0x01, {}},
        {"last byte of the AoYi marker", aoYi + 4, 0x01, {}},
        {"opaque list count made negative", aoYi + 5 + 4 * 3 + 3, 0x80, {}},
        {"AoYi count of slot 1 made negative", aoYiHead - 1, 0x80, {}},
        {"bNameSize beyond the body", aoYiHead + 93, 0x80, {}},
        {"RoleValue", role + 379, 0x01,
         [&](const SaveDocument& d) { return d.RoleValues[0] == (original.RoleValues[0] ^ 1); }},
        {"given name one byte longer: the record starts a byte later", role + 394 + 3, 0x01,
         [&](const SaveDocument& d) {
             // The length goes from 6 to 7, so the name takes in the first byte of the record: 3
             // surname bytes and 7 more make 10, and the record is read from roleData + 1.
             return d.RoleNames[0].size() == 10 &&
                    std::memcmp(&d.Roles[0], body.data() + roleData + 1, 142) == 0;
         }},
        {"given name byte", role + 395 + 3, 0x01,
         [&](const SaveDocument& d) { return d.RoleNames[0] != original.RoleNames[0]; }},
        {"Exp of member 0", roleData + 122, 0x01,
         [&](const SaveDocument& d) { return d.Roles[0].Exp == (original.Roles[0].Exp ^ 1); }},
        {"NextOrder", item - 59, 0x01,
         [&](const SaveDocument& d) { return d.NextOrder == (original.NextOrder ^ 1); }},
        {"Count of the item", firstRecord + 217, 0x01,
         [&](const SaveDocument& d) { return d.Items[0].Count == (original.Items[0].Count ^ 1); }},
        {"ID of the AoYi", aoYiHead + 84, 0x01,
         [&](const SaveDocument& d) { return d.AoYiHeads[1][0].ID == (original.AoYiHeads[1][0].ID ^ 1); }},
        {"AoYi name byte", aoYiName, 0x01,
         [&](const SaveDocument& d) { return d.AoYiNames[1][0] != original.AoYiNames[1][0]; }},
        {"AoYi end byte", aoYiName + 6, 0x01,
         [&](const SaveDocument& d) { return sameRecords(d, original); }},
    };
    for (const Case& c : cases) {
        Bytes changed = body;
        changed[c.offset] ^= static_cast<std::uint8_t>(c.mask);
        SaveDocument doc;
        const Outcome outcome = load(saveFile(changed), doc, c.what);
        if (!c.loaded) {
            EXPECT_EQ(outcome, Outcome::Malformed) << c.what << ": " << name(outcome);
            continue;
        }
        // This must be fatal, because the predicates index Items[0] and AoYiHeads[1][0], which a
        // refused body leaves empty.
        ASSERT_EQ(outcome, Outcome::Loaded) << c.what << ": " << name(outcome);
        EXPECT_TRUE(c.loaded(doc)) << c.what;
    }
}
