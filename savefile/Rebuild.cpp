// Building the body to be written: every byte the editor does not model is
// copied from the current body; the role blocks' values, names and records,
// the item section and the five AoYi lists are written from the document.
#include "Rebuild.h"
#include "Gzip.h"
#include "HugePages.h"
#include "SaveErrors.h"
#include "Sections.h"

#include "refdata/Utf8.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace savefile {
namespace {

constexpr std::size_t MaxNamePartBytes = 127;

[[noreturn]] void fail(RebuildFault fault)
{
    throw RebuildError(fault);
}

// Goes through the current body by the places of its layout, noting the runs
// of it that are kept and the bytes written in between, in order; the new
// body is put together from them only when every part has been written, so
// that a failure leaves the body untouched.
class BodyWriter
{
public:
    BodyWriter(const Bytes& body, std::size_t ceiling) : m_body(body), m_ceiling(ceiling) {}

    void copyTo(std::size_t end)
    {
        if (end < m_pos)
            fail(RebuildFault::RegionsOutOfOrder);
        require(end - m_pos);
        addPiece(true, m_pos, end - m_pos);
        m_pos = end;
    }
    void skipTo(std::size_t end)
    {
        if (end < m_pos)
            fail(RebuildFault::RegionsOutOfOrder);
        m_pos += require(end - m_pos);
    }
    void copyRest() { copyTo(m_body.size()); }

    void writeByte(std::uint8_t byte) { writeBytes(&byte, 1); }
    void writeU32Value(std::uint32_t value)
    {
        std::uint8_t bytes[4];
        writeU32(bytes, value);
        writeBytes(bytes, sizeof bytes);
    }
    void writeBytes(const void* data, std::size_t size)
    {
        addPiece(false, m_written.size(), size);
        appendBytes(m_written, data, size);
    }
    // Bytes that stay where they are until the body is put together: they
    // are copied once, into the new body, not first into the written bytes.
    void writeHeld(const void* data, std::size_t size)
    {
        if (size == 0)
            return;
        m_total += size;
        m_pieces.push_back({false, 0, size, static_cast<const std::uint8_t*>(data)});
    }

    // Room for this many written bytes, mapped in at once: the records are
    // written in one go then, with no buffer outgrown and copied, and no
    // page fault per page. None beyond the ceiling, which fails anyway.
    void reserveWritten(std::size_t size)
    {
        if (size > m_ceiling)
            return;
        m_written.reserve(size);
        PrefaultPages(m_written.data(), size);
    }

    // The bytes of the new body so far.
    std::size_t written() const { return m_total; }
    // Fails when length more bytes would make the body larger than a load
    // takes: a save that could not be read back is never written.
    void requireRoom(std::size_t length) const
    {
        if (length > m_ceiling || m_total > m_ceiling - length)
            fail(RebuildFault::BodyTooLarge);
    }

    // Puts the new body together in body, the body walked.
    void finish(Bytes& body) const
    {
        requireRoom(0);
        AssembleBody(body, m_pieces, m_written);
    }

private:
    std::size_t require(std::size_t length) const
    {
        if (m_pos > m_body.size() || length > m_body.size() - m_pos)
            fail(RebuildFault::BodyCutShort);
        return length;
    }
    void addPiece(bool fromBody, std::size_t offset, std::size_t length)
    {
        if (length == 0)
            return;
        m_total += length;
        if (!m_pieces.empty()) {
            BodyPiece& last = m_pieces.back();
            if (last.Held == nullptr && last.FromBody == fromBody && last.Offset + last.Length == offset) {
                last.Length += length;
                return;
            }
        }
        m_pieces.push_back({fromBody, offset, length});
    }

    const Bytes& m_body;
    std::size_t m_pos = 0;
    std::vector<BodyPiece> m_pieces;
    Bytes m_written;
    std::size_t m_total = 0;
    std::size_t m_ceiling;
};

// A part as loaded came with a one-byte length and goes back as it was, even
// with a length above 127; a part split here keeps to the single-byte form of
// the serialization's length prefix.
void writeNamePart(BodyWriter& writer, const std::string& part, bool asLoaded)
{
    if (part.size() > (asLoaded ? 255 : MaxNamePartBytes))
        fail(RebuildFault::RoleNameTooLong);
    writer.writeByte(static_cast<std::uint8_t>(part.size()));
    writer.writeBytes(part.data(), part.size());
}

void rebuildRoleBlocks(const SaveDocument& document, const BodyLayout& layout, BodyWriter& writer)
{
    for (std::size_t slot = 0; slot < layout.Roles.size(); ++slot) {
        const RoleBlockLayout& block = layout.Roles[slot];
        writer.copyTo(block.valueAt());
        writer.writeU32Value(document.RoleValues[slot]);
        writer.skipTo(block.valueAt() + 4);
        writer.copyTo(block.SurnameAt - 1);
        writer.skipTo(block.SurnameAt + block.SurnameLength);

        // A name nobody changed keeps its own split; a new one is split after
        // its first character.
        const RoleNameSource& source = document.RoleNameSources[slot];
        const std::string& name = document.RoleNames[slot];
        const bool unchanged = name == source.Surname + source.GivenName;
        const RoleNameSource parts = unchanged ? source : SplitRoleName(name);
        writeNamePart(writer, parts.Surname, unchanged);
        writer.copyTo(block.GivenNameAt - 1);
        writer.skipTo(block.GivenNameAt + block.GivenNameLength);
        writeNamePart(writer, parts.GivenName, unchanged);

        writer.writeBytes(&document.Roles[slot], sizeof(RoleData));
        writer.skipTo(block.end());
    }
}

void rebuildItemSection(const SaveDocument& document, const BodyLayout& layout, BodyWriter& writer)
{
    writer.copyTo(layout.nextOrderAt());
    writer.skipTo(layout.itemsAt()); // the old NextOrder and count
    if (document.Items.size() > static_cast<std::size_t>(INT32_MAX))
        fail(RebuildFault::TooManyItems);
    // Checked before the records are copied: a list far too long is refused
    // without a copy of it.
    const std::size_t itemBytes = document.Items.size() > MaxBodySize / sizeof(ItemData)
                                      ? MaxBodySize + 1
                                      : document.Items.size() * sizeof(ItemData);
    writer.requireRoom(8 + itemBytes);
    writer.writeU32Value(document.NextOrder);
    writer.writeU32Value(static_cast<std::uint32_t>(document.Items.size()));
    writer.writeHeld(document.Items.data(), document.Items.size() * sizeof(ItemData));
    writer.skipTo(layout.itemsEnd());
}

void rebuildAoYiSection(const SaveDocument& document, const BodyLayout& layout, BodyWriter& writer)
{
    // The marker may begin on the end byte of the last item record, which
    // has been written already; only the rest of it is copied then, with the
    // lists carried unchanged behind it.
    writer.copyTo(layout.OpaqueListsEnd);

    for (int slot = 0; slot < PartySize; ++slot) {
        writer.skipTo(layout.AoYiLists[static_cast<std::size_t>(slot)].End);
        const auto& heads = document.AoYiHeads[slot];
        const auto& names = document.AoYiNames[slot];
        if (heads.size() != names.size())
            fail(RebuildFault::AoYiNamesMismatch);
        writer.writeU32Value(static_cast<std::uint32_t>(heads.size()));
        for (std::size_t i = 0; i < heads.size(); ++i) {
            // bNameSize always states the length of the name written after it.
            if (names[i].size() > 255)
                fail(RebuildFault::AoYiNameTooLong);
            AoYiHeadData head = heads[i];
            head.bNameSize = static_cast<std::uint8_t>(names[i].size());
            writer.writeBytes(&head, sizeof head);
            writer.writeBytes(names[i].data(), names[i].size());
            writer.writeByte(AoYiEndByte);
        }
    }
}

// The bytes that the rebuild writes of its own, as opposed to those it keeps
// from the body or takes from the document's item records: each member's
// value, name parts and record, NextOrder, the item count, and each AoYi
// list's count and records. A few bytes more or less only cost room.
std::size_t writtenBytes(const SaveDocument& document)
{
    std::size_t total = 8;
    for (std::size_t slot = 0; slot < document.RoleNames.size(); ++slot)
        total += 4 + 2 + document.RoleNames[slot].size() + sizeof(RoleData);
    for (std::size_t member = 0; member < document.AoYiHeads.size(); ++member) {
        total += 4 + document.AoYiHeads[member].size() * (sizeof(AoYiHeadData) + 1);
        for (const std::string& name : document.AoYiNames[member])
            total += name.size();
    }
    return total;
}

} // namespace

void NormaliseItemOrders(SaveDocument& document)
{
    // Each item is compared with every earlier item in turn, against the
    // Orders as they were before the pass, and raised by 100 at each equal
    // one. Instead of walking all earlier items, the next earlier item with
    // the current value is looked up among the (Order, index) pairs in
    // sorted order, so the pass costs n log n rather than n squared.
    auto& items = document.Items;
    std::vector<std::pair<std::uint32_t, std::size_t>> byOrder;
    byOrder.reserve(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        const std::uint32_t order = items[i].Order; // by value: the field is misaligned
        byOrder.emplace_back(order, i);
    }
    std::sort(byOrder.begin(), byOrder.end());
    for (std::size_t i = 1; i < items.size(); ++i) {
        std::uint32_t order = items[i].Order;
        std::size_t next = 0; // the first earlier item not yet compared
        for (;;) {
            const auto equal = std::lower_bound(byOrder.begin(), byOrder.end(), std::make_pair(order, next));
            if (equal == byOrder.end() || equal->first != order || equal->second >= i)
                break;
            order += 100;
            next = equal->second + 1;
        }
        items[i].Order = order;
    }
    std::uint32_t highest = 0;
    for (const ItemData& item : items) {
        // The records are packed: read the field by value, since a reference
        // to it would be misaligned.
        const std::uint32_t order = item.Order;
        highest = std::max(highest, order);
    }
    document.NextOrder = items.empty() ? 1 : highest + 1;
}

void RebuildBody(SaveDocument& document, std::size_t ceiling)
{
    NormaliseItemOrders(document);
    const BodyLayout& layout = document.Layout;
    if (layout.Fault)
        fail(*layout.Fault);
    BodyWriter writer(document.SaveBody, ceiling);
    writer.reserveWritten(writtenBytes(document));
    rebuildRoleBlocks(document, layout, writer);
    rebuildItemSection(document, layout, writer);
    rebuildAoYiSection(document, layout, writer);
    writer.copyRest();
    writer.finish(document.SaveBody);
    // The new body is read for its layout as a load would read it, so that
    // the next rebuild finds its sections where a reload would.
    document.Layout = ReadBodyLayout(document.SaveBody);
}

void AssembleBody(Bytes& body, std::span<const BodyPiece> pieces, const Bytes& written)
{
    std::size_t total = 0;
    for (const BodyPiece& piece : pieces)
        total += piece.Length;

    if (total > body.capacity()) {
        // No room to move the runs within the buffer: a new one is filled.
        Bytes out;
        out.reserve(total);
        AdviseHugePages(out.data(), total);
        for (const BodyPiece& piece : pieces) {
            const std::uint8_t* from = piece.Held != nullptr ? piece.Held
                                       : piece.FromBody     ? body.data() + piece.Offset
                                                            : written.data() + piece.Offset;
            out.insert(out.end(), from, from + piece.Length);
        }
        body = std::move(out);
        return;
    }

    // Within the buffer: the runs are in body order and so are their new
    // places. A run that moves towards the front cannot land on a run that
    // has still to move, so those go front to back; then the runs that move
    // towards the end go back to front, for the same reason; the written
    // bytes fill the gaps last, since their places may hold runs that had
    // still to move.
    std::vector<std::size_t> places(pieces.size());
    std::size_t at = 0;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        places[i] = at;
        at += pieces[i].Length;
    }
    if (total > body.size())
        body.resize(total);
    std::uint8_t* data = body.data();
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (pieces[i].FromBody && places[i] < pieces[i].Offset)
            std::memmove(data + places[i], data + pieces[i].Offset, pieces[i].Length);
    }
    for (std::size_t i = pieces.size(); i-- > 0;) {
        if (pieces[i].FromBody && places[i] > pieces[i].Offset)
            std::memmove(data + places[i], data + pieces[i].Offset, pieces[i].Length);
    }
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (pieces[i].Held != nullptr)
            std::memcpy(data + places[i], pieces[i].Held, pieces[i].Length);
        else if (!pieces[i].FromBody)
            std::memcpy(data + places[i], written.data() + pieces[i].Offset, pieces[i].Length);
    }
    body.resize(total);
}

RoleNameSource SplitRoleName(const std::string& name)
{
    if (name.empty())
        return {};
    // The first character is the surname; a byte that starts no character
    // is split off on its own, never inside a later character.
    const std::size_t first = refdata::DecodeUtf8At(name, 0).Length;
    return {name.substr(0, first), name.substr(first)};
}

} // namespace savefile
