// Finding the three sections of a save body by their markers and reading
// their records into the document.
#include "Sections.h"
#include "HugePages.h"

#include <bit>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace savefile {
namespace {

// How often a byte value turns up in a save body, roughly, as a rank from 0
// (seldom) to 4 (everywhere): zero bytes fill the integers, small values and
// 0xFF are counts, record types and -1 ids, lower-case letters and '_' make
// up most member names, capitals and digits are rarer, and anything else
// (spaces, punctuation, high bytes outside floats) is rarest.
int commonness(std::uint8_t byte)
{
    if (byte == 0)
        return 4;
    if (byte < 0x10 || byte == 0xFF)
        return 3;
    if ((byte >= 'a' && byte <= 'z') || byte == '_')
        return 2;
    if ((byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9'))
        return 1;
    return 0;
}

// The two pattern offsets whose bytes a search looks for first: the seldom
// ones, so that few places in the text pass both and need a full compare.
struct Anchors
{
    std::size_t First = 0;
    std::size_t Second = 0;
};

Anchors anchorsOf(const std::uint8_t* pattern, std::size_t size)
{
    Anchors anchors;
    for (std::size_t i = 1; i < size; ++i) {
        if (commonness(pattern[i]) < commonness(pattern[anchors.First]))
            anchors.First = i;
    }
    anchors.Second = anchors.First == 0 ? std::min<std::size_t>(1, size - 1) : 0;
    for (std::size_t i = 0; i < size; ++i) {
        if (i != anchors.First && commonness(pattern[i]) < commonness(pattern[anchors.Second]))
            anchors.Second = i;
    }
    return anchors;
}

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

} // namespace

std::size_t FindBytes(std::string_view pattern, const std::uint8_t* text, std::size_t textSize,
                      std::size_t start)
{
    if (pattern.empty() || pattern.size() > textSize)
        return 0;
    std::size_t from = start < 1 ? 0 : start - 1;
    const std::size_t last = textSize - pattern.size(); // last 0-based offset a match can begin at
    if (from > last)
        return 0;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(pattern.data());
    const auto matchesAt = [&](std::size_t offset) {
        return std::memcmp(text + offset, bytes, pattern.size()) == 0;
    };
    const Anchors anchors = anchorsOf(bytes, pattern.size());

#if defined(__SSE2__)
    // 64 candidate offsets at a time: those whose two anchor bytes both
    // match. The loads stay inside the text because every candidate offset
    // is at most last.
    if (pattern.size() > 1) {
        const __m128i first = _mm_set1_epi8(static_cast<char>(bytes[anchors.First]));
        const __m128i second = _mm_set1_epi8(static_cast<char>(bytes[anchors.Second]));
        const auto candidates = [&](std::size_t offset) {
            const auto* a = reinterpret_cast<const __m128i*>(text + offset + anchors.First);
            const auto* b = reinterpret_cast<const __m128i*>(text + offset + anchors.Second);
            return _mm_and_si128(_mm_cmpeq_epi8(_mm_loadu_si128(a), first),
                                 _mm_cmpeq_epi8(_mm_loadu_si128(b), second));
        };
        for (; from + 64 <= last + 1; from += 64) {
            const __m128i c0 = candidates(from);
            const __m128i c1 = candidates(from + 16);
            const __m128i c2 = candidates(from + 32);
            const __m128i c3 = candidates(from + 48);
            if (_mm_movemask_epi8(_mm_or_si128(_mm_or_si128(c0, c1), _mm_or_si128(c2, c3))) == 0)
                continue;
            std::uint64_t mask =
                static_cast<std::uint32_t>(_mm_movemask_epi8(c0)) |
                static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm_movemask_epi8(c1))) << 16 |
                static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm_movemask_epi8(c2))) << 32 |
                static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm_movemask_epi8(c3))) << 48;
            for (; mask != 0; mask &= mask - 1) {
                const std::size_t offset = from + static_cast<std::size_t>(std::countr_zero(mask));
                if (matchesAt(offset))
                    return offset + 1;
            }
        }
    }
#endif

    // The rest (or all of it without SSE2): jump from one occurrence of the
    // rarer anchor byte to the next.
    const std::uint8_t rare = bytes[anchors.First];
    while (from <= last) {
        const void* hit = std::memchr(text + from + anchors.First, rare, last - from + 1);
        if (!hit)
            return 0;
        const std::size_t offset =
            static_cast<std::size_t>(static_cast<const std::uint8_t*>(hit) - text) - anchors.First;
        if (matchesAt(offset))
            return offset + 1;
        from = offset + 1;
    }
    return 0;
}

namespace {

// The role blocks, from the first RoleMarker to the last; returns the end of
// the last block's RoleData, or 0 with layout.Fault set.
std::size_t locateRoleBlocks(const BodyReader& reader, const Bytes& body, BodyLayout& layout)
{
    std::size_t p = FindBytes(RoleMarker, body, 1);
    if (p == 0) {
        layout.Fault = RebuildFault::NoRoleData;
        return 0;
    }
    std::size_t rolesEnd = 0;
    while (p != 0) {
        const std::size_t m = p - 1;
        if (!layout.Roles.empty() && m < rolesEnd) {
            layout.Fault = RebuildFault::RolesOverlap;
            return 0;
        }
        if (layout.Roles.size() == PartySize) {
            layout.Fault = RebuildFault::TooManyRoles;
            return 0;
        }
        RoleBlockLayout block;
        block.MarkerAt = m;
        if (!reader.has(m, SurnameLengthOffset + 1)) {
            layout.Fault = RebuildFault::BodyCutShort;
            return 0;
        }
        block.SurnameLength = *reader.at(m + SurnameLengthOffset);
        block.SurnameAt = m + SurnameLengthOffset + 1;
        const std::size_t givenLengthAt = block.SurnameAt + block.SurnameLength + RoleNameGap;
        if (!reader.has(givenLengthAt, 1)) {
            layout.Fault = RebuildFault::BodyCutShort;
            return 0;
        }
        block.GivenNameLength = *reader.at(givenLengthAt);
        block.GivenNameAt = givenLengthAt + 1;
        block.RecordAt = block.GivenNameAt + block.GivenNameLength;
        if (!reader.has(block.RecordAt, sizeof(RoleData))) {
            layout.Fault = RebuildFault::BodyCutShort;
            return 0;
        }
        layout.Roles.push_back(block);
        rolesEnd = block.end();
        p = FindBytes(RoleMarker, body, p + 1);
    }
    return rolesEnd;
}

bool locateItemSection(const BodyReader& reader, const Bytes& body, std::size_t rolesEnd, BodyLayout& layout)
{
    const std::size_t p = FindBytes(ItemMarker, body, 1);
    if (p == 0) {
        layout.Fault = RebuildFault::NoItemSection;
        return false;
    }
    const std::size_t m = p - 1;
    if (m < NextOrderBeforeMarker) {
        layout.Fault = RebuildFault::ItemSectionOutOfPlace;
        return false;
    }
    if (m - NextOrderBeforeMarker < rolesEnd) {
        layout.Fault = RebuildFault::RegionsOutOfOrder;
        return false;
    }
    layout.ItemMarkerAt = m;
    const std::int32_t count = readI32(reader.at(layout.itemCountAt()));
    if (count < 0) {
        layout.Fault = RebuildFault::BadItemCount;
        return false;
    }
    layout.ItemCount = static_cast<std::size_t>(count);
    if (!reader.has(layout.itemsAt(), layout.ItemCount * sizeof(ItemData))) {
        layout.Fault = RebuildFault::BodyCutShort;
        return false;
    }
    return true;
}

bool locateAoYiSection(const BodyReader& reader, const Bytes& body, BodyLayout& layout)
{
    // The marker may begin on the end byte of the last item record, never
    // further inside the records: the search starts where the earliest
    // possible marker would begin, so that a marker-like run of bytes in front
    // of the items (a message end followed by the number 10, say) is passed over.
    const std::size_t itemsEnd = layout.itemsEnd();
    const std::size_t earliest = itemsEnd < AoYiMarker.size() - 1 ? 0 : itemsEnd - (AoYiMarker.size() - 1);
    const std::size_t p = FindBytes(AoYiMarker, body, earliest + 1);
    if (p == 0) {
        layout.Fault = RebuildFault::NoAoYiSection;
        return false;
    }
    layout.AoYiMarkerAt = p - 1;
    // A count that is negative or runs past the end leaves the section cut short.
    const auto cutShort = [&] {
        layout.Fault = RebuildFault::BodyCutShort;
        return false;
    };

    std::size_t pos = layout.AoYiMarkerAt + AoYiMarker.size();
    for (int list = 0; list < OpaqueListCount; ++list) {
        if (!reader.has(pos, 4))
            return cutShort();
        const std::int32_t n = readI32(reader.at(pos));
        if (n < 0 || !reader.has(pos + 4, static_cast<std::size_t>(n) * 4))
            return cutShort();
        pos += 4 + static_cast<std::size_t>(n) * 4;
    }
    layout.OpaqueListsEnd = pos;

    layout.AoYiLists.resize(PartySize);
    for (AoYiListLayout& list : layout.AoYiLists) {
        if (!reader.has(pos, 4))
            return cutShort();
        const std::int32_t count = readI32(reader.at(pos));
        if (count < 0)
            return cutShort();
        list.CountAt = pos;
        pos += 4;
        for (std::int32_t i = 0; i < count; ++i) {
            if (!reader.has(pos, sizeof(AoYiHeadData)))
                return cutShort();
            AoYiRecordLayout record{pos, *reader.at(pos + offsetof(AoYiHeadData, bNameSize))};
            // The end byte must lie in the body too, so that every body that
            // reads can also be rebuilt.
            if (!reader.has(record.nameAt(), record.NameLength + 1))
                return cutShort();
            list.Records.push_back(record);
            pos = record.end();
        }
        list.End = pos;
    }
    return true;
}

} // namespace

BodyLayout ReadBodyLayout(const Bytes& body)
{
    const BodyReader reader(body);
    BodyLayout layout;
    layout.Fault.reset();
    const std::size_t rolesEnd = locateRoleBlocks(reader, body, layout);
    const bool located = layout.readable() && locateItemSection(reader, body, rolesEnd, layout) &&
                         locateAoYiSection(reader, body, layout);
    if (!located) {
        // A body that does not read has no places worth keeping.
        BodyLayout failed;
        failed.Fault = layout.Fault;
        return failed;
    }
    return layout;
}

bool ReadSaveBody(const Bytes& body, SaveDocument& records)
{
    clearBodyFields(records);
    records.Layout = ReadBodyLayout(body);
    const BodyLayout& layout = records.Layout;
    if (!layout.readable())
        return false; // a malformed body never leaves part of itself behind

    const BodyReader reader(body);
    for (std::size_t slot = 0; slot < layout.Roles.size(); ++slot) {
        const RoleBlockLayout& block = layout.Roles[slot];
        records.RoleValues[slot] = readU32(reader.at(block.valueAt()));
        RoleNameSource& source = records.RoleNameSources[slot];
        source.Surname.assign(reinterpret_cast<const char*>(reader.at(block.SurnameAt)), block.SurnameLength);
        source.GivenName.assign(reinterpret_cast<const char*>(reader.at(block.GivenNameAt)), block.GivenNameLength);
        records.RoleNames[slot] = source.Surname + source.GivenName;
        records.Roles[slot] = copyRecord<RoleData>(reader.at(block.RecordAt));
    }

    records.NextOrder = readU32(reader.at(layout.nextOrderAt()));
    // Mapped in at once before the records are copied in: a page fault per
    // page costs more than the copy on some machines.
    records.Items.reserve(layout.ItemCount);
    PrefaultPages(records.Items.data(), layout.ItemCount * sizeof(ItemData));
    records.Items.resize(layout.ItemCount);
    if (layout.ItemCount > 0)
        std::memcpy(records.Items.data(), reader.at(layout.itemsAt()), layout.ItemCount * sizeof(ItemData));

    for (std::size_t member = 0; member < layout.AoYiLists.size(); ++member) {
        for (const AoYiRecordLayout& record : layout.AoYiLists[member].Records) {
            records.AoYiHeads[member].push_back(copyRecord<AoYiHeadData>(reader.at(record.HeadAt)));
            records.AoYiNames[member].emplace_back(reinterpret_cast<const char*>(reader.at(record.nameAt())),
                                                   record.NameLength);
        }
    }
    return true;
}

bool ReadSaveBody(SaveDocument& document)
{
    return ReadSaveBody(document.SaveBody, document);
}

} // namespace savefile
