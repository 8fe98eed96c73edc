#include "WriteBack.h"

#include "Container.h"
#include "Gzip.h"
#include "Rebuild.h"
#include "Sections.h"

#include <algorithm>
#include <set>

namespace savefile {

namespace {

using Kind = WriteBackDifference::Kind;

constexpr std::uint8_t AoYiEndByte = 0x0B;

// The body offset of each AoYi record's end byte, by member and record,
// walked as the reader walks the section.
struct EndByte
{
    int Member;
    std::size_t Record;
    std::size_t Offset;
};

std::vector<EndByte> aoYiEndBytes(const SaveDocument& document)
{
    std::vector<EndByte> ends;
    const Bytes& body = document.SaveBody;
    const std::size_t t = FindBytes(ItemMarker, body, 1);
    if (t == 0 || t - 1 < ItemsBeforeMarker)
        return ends;
    const std::size_t itemsEnd = t - 1 - ItemsBeforeMarker + document.Items.size() * sizeof(ItemData);
    const std::size_t overlap = AoYiMarker.size() - 1;
    const std::size_t u = FindBytes(AoYiMarker, body, (itemsEnd < overlap ? 0 : itemsEnd - overlap) + 1);
    if (u == 0)
        return ends;
    std::size_t pos = u - 1 + AoYiMarker.size();
    const auto fits = [&](std::size_t length) { return pos <= body.size() && length <= body.size() - pos; };
    for (int list = 0; list < OpaqueListCount; ++list) {
        if (!fits(4))
            return ends;
        const std::int32_t n = readI32(body.data() + pos);
        pos += 4 + (n > 0 ? static_cast<std::size_t>(n) * 4 : 0);
    }
    for (int member = 0; member < PartySize; ++member) {
        if (!fits(4))
            return ends;
        pos += 4;
        for (std::size_t record = 0; record < document.AoYiHeads[member].size(); ++record) {
            const std::size_t length = sizeof(AoYiHeadData) + document.AoYiHeads[member][record].bNameSize;
            if (!fits(length + 1))
                return ends;
            ends.push_back({member, record, pos + length});
            pos += length + 1;
        }
    }
    return ends;
}

void compareBodies(const SaveDocument& loaded, const SaveDocument& rebuilt, WriteBackCheck& check)
{
    for (std::size_t i = 0; i < loaded.Items.size() && i < rebuilt.Items.size(); ++i) {
        const std::uint32_t before = loaded.Items[i].Order;
        const std::uint32_t after = rebuilt.Items[i].Order;
        if (before != after)
            check.Differences.push_back({Kind::ItemOrderRaised, -1, i, before, after});
    }
    if (loaded.NextOrder != rebuilt.NextOrder)
        check.Differences.push_back({Kind::NextOrderRecomputed, -1, 0, loaded.NextOrder, rebuilt.NextOrder});

    const Bytes& before = loaded.SaveBody;
    const Bytes& after = rebuilt.SaveBody;
    // Nothing changes a length without an edit, so the two bodies lie side
    // by side; the bytes explained above are the Orders and NextOrder.
    std::set<std::size_t> explained;
    const std::size_t t = FindBytes(ItemMarker, before, 1);
    if (t != 0 && t - 1 >= NextOrderBeforeMarker) {
        const std::size_t marker = t - 1;
        for (std::size_t k = 0; k < 4; ++k)
            explained.insert(marker - NextOrderBeforeMarker + k);
        for (std::size_t i = 0; i < loaded.Items.size(); ++i) {
            for (std::size_t k = 0; k < 4; ++k)
                explained.insert(marker - ItemsBeforeMarker + i * sizeof(ItemData) + offsetof(ItemData, Order) + k);
        }
    }
    for (const EndByte& end : aoYiEndBytes(loaded)) {
        explained.insert(end.Offset);
        if (end.Offset < before.size() && before[end.Offset] != AoYiEndByte)
            check.Differences.push_back(
                {Kind::AoYiEndByte, end.Member, end.Record, before[end.Offset], AoYiEndByte, end.Offset});
    }
    const std::size_t common = std::min(before.size(), after.size());
    for (std::size_t offset = 0; offset < common; ++offset) {
        if (before[offset] != after[offset] && explained.count(offset) == 0) {
            check.Differences.push_back({Kind::OtherBodyBytes, -1, 0, before[offset], after[offset], offset});
            return;
        }
    }
    if (before.size() != after.size())
        check.Differences.push_back({Kind::OtherBodyBytes, -1, 0, before.size(), after.size(), common});
}

} // namespace

WriteBackCheck CheckWriteBack(const Bytes& file, const SaveDocument& document)
{
    SaveDocument rebuilt = document;
    RebuildBody(rebuilt);
    const Bytes written = SaveFileBytes(rebuilt);

    WriteBackCheck check;
    check.Same = written == file;
    if (check.Same)
        return check;
    if (rebuilt.SaveBody != document.SaveBody || rebuilt.NextOrder != document.NextOrder) {
        compareBodies(document, rebuilt, check);
        return check;
    }
    // The same body: the difference lies in the gzip member.
    const auto member = file.begin() + static_cast<std::ptrdiff_t>(SaveHeaderSize);
    const Bytes ours(written.begin() + static_cast<std::ptrdiff_t>(SaveHeaderSize), written.end());
    const Bytes theirs(member, file.end());
    // The fixed part of a gzip member, before its compressed data, as the
    // writer has just written it.
    constexpr std::size_t GzipHeaderSize = 10;
    if (theirs.size() < GzipHeaderSize || ours.size() < GzipHeaderSize ||
        !std::equal(ours.begin(), ours.begin() + GzipHeaderSize, theirs.begin())) {
        check.Differences.push_back({Kind::GzipHeader});
        return check;
    }
    if (theirs.size() > ours.size() && std::equal(ours.begin(), ours.end(), theirs.begin())) {
        check.Differences.push_back({Kind::BytesAfterMember, -1, 0, theirs.size() - ours.size()});
        return check;
    }
    check.Differences.push_back({Kind::Compression});
    return check;
}

} // namespace savefile
