// Finding the three sections of a save body by their markers and reading
// their records into the document.
#include "Sections.h"

#include <array>
#include <cstring>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define TAMSORIL_BLOCK_SCAN 1
#endif

namespace savefile {
namespace {

// A read cursor over the body that refuses every access past its end.
class BodyReader
{
public:
    explicit BodyReader(const Bytes& body) : m_body(body) {}

    bool has(std::size_t offset, std::size_t length) const
    {
        return offset <= m_body.size() && length <= m_body.size() - offset;
    }
    const std::uint8_t* at(std::size_t offset) const { return m_body.data() + offset; }
    std::size_t size() const { return m_body.size(); }

private:
    const Bytes& m_body;
};

template <typename Record> Record copyRecord(const std::uint8_t* p)
{
    Record record;
    std::memcpy(&record, p, sizeof record);
    return record;
}

void clearBodyFields(SaveDocument& document)
{
    document.RoleValues.fill(0);
    for (auto& name : document.RoleNames)
        name.clear();
    document.RoleNameSources.fill({});
    std::memset(document.Roles.data(), 0, sizeof(RoleData) * document.Roles.size());
    document.NextOrder = 0;
    document.Items.clear();
    for (auto& list : document.AoYiHeads)
        list.clear();
    for (auto& list : document.AoYiNames)
        list.clear();
}

constexpr std::size_t NotFound = static_cast<std::size_t>(-1);

struct Found
{
    std::size_t offset = 0;
    std::size_t which = NotFound; // index of the pattern that begins at offset
};

// The first occurrence of the pattern at or after offset from: memchr to the
// next first byte, then the rest compared.
std::size_t scanFirstByte(std::string_view pattern, const std::uint8_t* text, std::size_t textSize,
                          std::size_t from)
{
    if (pattern.size() > textSize)
        return NotFound;
    const std::size_t last = textSize - pattern.size(); // last offset a match can begin at
    const auto first = static_cast<unsigned char>(pattern[0]);
    while (from <= last) {
        const void* hit = std::memchr(text + from, first, last - from + 1);
        if (!hit)
            return NotFound;
        const std::size_t offset = static_cast<const std::uint8_t*>(hit) - text;
        if (std::memcmp(text + offset + 1, pattern.data() + 1, pattern.size() - 1) == 0)
            return offset;
        from = offset + 1;
    }
    return NotFound;
}

template <std::size_t N> bool allAtLeastTwoBytes(const std::array<std::string_view, N>& patterns)
{
    for (const std::string_view pattern : patterns)
        if (pattern.size() < 2)
            return false;
    return true;
}

#ifdef TAMSORIL_BLOCK_SCAN

__attribute__((target("avx2"))) inline __m256i load(const std::uint8_t* p)
{
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}

bool hasAvx2()
{
    static const bool supported = __builtin_cpu_supports("avx2");
    return supported;
}

// Thirty-two offsets at a time, while every load stays in the text: only
// where a pattern's first two bytes match is the rest compared. A body holds
// a marker's first byte alone often (a message's end byte, a capital
// letter), so stopping at each of them, as a first-byte scan does, costs
// more than the whole scan; the pairs are rare. Returns the first match, or,
// with which == NotFound, the offset where the offsets left are too few for
// a block.
template <std::size_t N>
__attribute__((target("avx2"))) Found scanBlocks(const std::array<std::string_view, N>& patterns,
                                                 const std::uint8_t* text, std::size_t textSize,
                                                 std::size_t from)
{
    std::size_t longest = 0;
    for (const std::string_view pattern : patterns)
        longest = std::max(longest, pattern.size());
    if (textSize < longest + 31)
        return {from, NotFound};
    // A match found in the last block ends on the last byte at most.
    const std::size_t lastBlock = textSize - longest - 31;

    __m256i firsts[N], seconds[N];
    for (std::size_t k = 0; k < N; ++k) {
        firsts[k] = _mm256_set1_epi8(patterns[k][0]);
        seconds[k] = _mm256_set1_epi8(patterns[k][1]);
    }
    for (; from <= lastBlock; from += 32) {
        const std::uint8_t* p = text + from;
        const __m256i here = load(p);
        const __m256i next = load(p + 1);
        __m256i hits =
            _mm256_and_si256(_mm256_cmpeq_epi8(here, firsts[0]), _mm256_cmpeq_epi8(next, seconds[0]));
        for (std::size_t k = 1; k < N; ++k)
            hits = _mm256_or_si256(hits, _mm256_and_si256(_mm256_cmpeq_epi8(here, firsts[k]),
                                                          _mm256_cmpeq_epi8(next, seconds[k])));
        for (auto mask = static_cast<std::uint32_t>(_mm256_movemask_epi8(hits)); mask != 0;
             mask &= mask - 1) {
            const std::size_t offset = from + static_cast<std::size_t>(__builtin_ctz(mask));
            for (std::size_t k = 0; k < N; ++k) {
                if (std::memcmp(text + offset, patterns[k].data(), patterns[k].size()) == 0)
                    return {offset, k};
            }
        }
    }
    return {from, NotFound};
}

#endif

// The first offset at or after from where one of the patterns begins, and
// which one (the first in the list when several begin there).
template <std::size_t N>
Found findFirstOf(const std::array<std::string_view, N>& patterns, const std::uint8_t* text,
                  std::size_t textSize, std::size_t from)
{
#ifdef TAMSORIL_BLOCK_SCAN
    if (hasAvx2() && allAtLeastTwoBytes(patterns)) {
        const Found block = scanBlocks(patterns, text, textSize, from);
        if (block.which != NotFound)
            return block;
        for (std::size_t offset = block.offset; offset < textSize; ++offset) {
            for (std::size_t k = 0; k < N; ++k) {
                if (patterns[k].size() <= textSize - offset &&
                    std::memcmp(text + offset, patterns[k].data(), patterns[k].size()) == 0)
                    return {offset, k};
            }
        }
        return {};
    }
#endif
    Found first;
    for (std::size_t k = 0; k < N; ++k) {
        const std::size_t offset = scanFirstByte(patterns[k], text, textSize, from);
        if (offset != NotFound && (first.which == NotFound || offset < first.offset))
            first = {offset, k};
    }
    return first;
}

} // namespace

// One scan looks for all three kinds until the first item and AoYi markers
// are found; only the role markers are looked for after that.
SectionMarkers FindSectionMarkers(const Bytes& body)
{
    static_assert(RoleMarker[0] != ItemMarker[0] && RoleMarker[0] != AoYiMarker[0] &&
                      ItemMarker[0] != AoYiMarker[0],
                  "markers of different kinds never begin at the same byte");
    const std::array<std::string_view, 3> markers{RoleMarker, ItemMarker, AoYiMarker};
    SectionMarkers found;
    const auto addRole = [&found](std::size_t position) {
        if (found.RoleCount < found.Roles.size())
            found.Roles[found.RoleCount++] = position;
    };
    std::size_t from = 0;
    while (found.Item == 0 || found.AoYi == 0) {
        const Found hit = findFirstOf(markers, body.data(), body.size(), from);
        if (hit.which == NotFound)
            return found;
        if (hit.which == 0)
            addRole(hit.offset + 1);
        else if (hit.which == 1 && found.Item == 0)
            found.Item = hit.offset + 1;
        else if (hit.which == 2 && found.AoYi == 0)
            found.AoYi = hit.offset + 1;
        from = hit.offset + 1;
    }
    for (std::size_t p = FindBytes(RoleMarker, body, from + 1);
         p != 0 && found.RoleCount < found.Roles.size(); p = FindBytes(RoleMarker, body, p + 1))
        addRole(p);
    return found;
}

std::size_t FindBytes(std::string_view pattern, const std::uint8_t* text, std::size_t textSize,
                      std::size_t start)
{
    if (pattern.empty() || pattern.size() > textSize)
        return 0;
    const std::size_t from = start < 1 ? 0 : start - 1;
    const Found found = findFirstOf(std::array{pattern}, text, textSize, from);
    return found.which == NotFound ? 0 : found.offset + 1;
}

namespace {

bool readRoleBlocks(SaveDocument& document, const SectionMarkers& markers, std::size_t& rolesEnd)
{
    const Bytes& body = document.SaveBody;
    const BodyReader reader(body);
    std::size_t p = markers.Roles[0];
    if (p == 0)
        return false;

    std::size_t slot = 0;
    std::size_t previousEnd = 0;
    while (p != 0) {
        if (slot == PartySize)
            return false;
        const std::size_t m = p - 1;
        if (slot > 0 && m < previousEnd)
            return false;
        if (!reader.has(m, SurnameLengthOffset + 1))
            return false;
        const std::size_t surnameLength = *reader.at(m + SurnameLengthOffset);
        const std::size_t surnameAt = m + SurnameLengthOffset + 1;
        const std::size_t givenLengthAt = surnameAt + surnameLength + 5;
        if (!reader.has(givenLengthAt, 1))
            return false;
        const std::size_t givenLength = *reader.at(givenLengthAt);
        const std::size_t givenAt = givenLengthAt + 1;
        const std::size_t roleAt = givenAt + givenLength;
        if (!reader.has(roleAt, sizeof(RoleData)))
            return false;

        document.RoleValues[slot] = readU32(reader.at(m + RoleValueOffset));
        RoleNameSource& source = document.RoleNameSources[slot];
        source.Surname.assign(reinterpret_cast<const char*>(reader.at(surnameAt)), surnameLength);
        source.GivenName.assign(reinterpret_cast<const char*>(reader.at(givenAt)), givenLength);
        document.RoleNames[slot] = source.Surname + source.GivenName;
        document.Roles[slot] = copyRecord<RoleData>(reader.at(roleAt));
        previousEnd = roleAt + sizeof(RoleData);

        ++slot;
        p = slot < markers.RoleCount ? markers.Roles[slot] : 0;
    }
    rolesEnd = previousEnd;
    return true;
}

bool readItemSection(SaveDocument& document, std::size_t p, std::size_t rolesEnd, std::size_t& itemsEnd)
{
    const Bytes& body = document.SaveBody;
    const BodyReader reader(body);
    if (p == 0)
        return false;
    const std::size_t m = p - 1;
    if (m < NextOrderBeforeMarker || m - NextOrderBeforeMarker < rolesEnd)
        return false;

    document.NextOrder = readU32(reader.at(m - NextOrderBeforeMarker));
    const std::int32_t count = readI32(reader.at(m - ItemCountBeforeMarker));
    if (count < 0)
        return false;
    const std::size_t itemsAt = m - ItemsBeforeMarker;
    const std::size_t itemsSize = static_cast<std::size_t>(count) * sizeof(ItemData);
    if (!reader.has(itemsAt, itemsSize))
        return false;

    document.Items.resize(static_cast<std::size_t>(count));
    if (count > 0)
        std::memcpy(document.Items.data(), reader.at(itemsAt), itemsSize);
    itemsEnd = itemsAt + itemsSize;
    return true;
}

bool readAoYiSection(SaveDocument& document, std::size_t p, std::size_t itemsEnd)
{
    const Bytes& body = document.SaveBody;
    const BodyReader reader(body);
    if (p == 0)
        return false;
    const std::size_t m = p - 1;
    // The marker may begin on the end byte of the last item record.
    if (m + AoYiMarker.size() - 1 < itemsEnd)
        return false;

    std::size_t pos = m + AoYiMarker.size();
    for (int list = 0; list < OpaqueListCount; ++list) {
        if (!reader.has(pos, 4))
            return false;
        const std::int32_t n = readI32(reader.at(pos));
        if (n < 0 || !reader.has(pos + 4, static_cast<std::size_t>(n) * 4))
            return false;
        pos += 4 + static_cast<std::size_t>(n) * 4;
    }

    for (int slot = 0; slot < PartySize; ++slot) {
        if (!reader.has(pos, 4))
            return false;
        const std::int32_t count = readI32(reader.at(pos));
        if (count < 0)
            return false;
        pos += 4;
        for (std::int32_t i = 0; i < count; ++i) {
            if (!reader.has(pos, sizeof(AoYiHeadData)))
                return false;
            const auto head = copyRecord<AoYiHeadData>(reader.at(pos));
            const std::size_t nameAt = pos + sizeof(AoYiHeadData);
            // The end byte must lie in the body too, so that every body that
            // reads can also be rebuilt.
            if (!reader.has(nameAt, head.bNameSize + std::size_t{1}))
                return false;
            document.AoYiHeads[slot].push_back(head);
            document.AoYiNames[slot].emplace_back(reinterpret_cast<const char*>(reader.at(nameAt)),
                                                  head.bNameSize);
            pos = nameAt + head.bNameSize + 1;
        }
    }
    return true;
}

} // namespace

bool ReadRoleBlocks(SaveDocument& document, std::size_t& rolesEnd)
{
    return readRoleBlocks(document, FindSectionMarkers(document.SaveBody), rolesEnd);
}

bool ReadItemSection(SaveDocument& document, std::size_t rolesEnd, std::size_t& itemsEnd)
{
    return readItemSection(document, FindBytes(ItemMarker, document.SaveBody, 1), rolesEnd, itemsEnd);
}

bool ReadAoYiSection(SaveDocument& document, std::size_t itemsEnd)
{
    return readAoYiSection(document, FindBytes(AoYiMarker, document.SaveBody, 1), itemsEnd);
}

bool ReadSaveBody(SaveDocument& document)
{
    clearBodyFields(document);
    const SectionMarkers markers = FindSectionMarkers(document.SaveBody);
    std::size_t rolesEnd = 0;
    std::size_t itemsEnd = 0;
    const bool read = readRoleBlocks(document, markers, rolesEnd) &&
                      readItemSection(document, markers.Item, rolesEnd, itemsEnd) &&
                      readAoYiSection(document, markers.AoYi, itemsEnd);
    if (!read)
        clearBodyFields(document); // a malformed body never leaves part of itself behind
    return read;
}

} // namespace savefile
