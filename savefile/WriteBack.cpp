/*
 * Rebuilds a copy of a loaded document, turns it into file bytes and compares them with the file
 * it came from. CheckWriteBack narrows the cause down in stages: equal bytes end the check, a
 * changed body or NextOrder goes to compareBodies, and otherwise only the gzip member is examined.
 * compareBodies first reports the changes a rebuild is expected to make and collects their
 * offsets, then looks for a byte that none of them explains. Both add their findings to one
 * WriteBackCheck.
 */
#include "WriteBack.h"

#include "Container.h"
#include "Gzip.h"
#include "Rebuild.h"

#include <algorithm>
#include <set>

namespace savefile {

namespace {

using Kind = WriteBackDifference::Kind;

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
    const BodyLayout& layout = loaded.Layout;
    for (std::size_t k = 0; k < 4; ++k)
        explained.insert(layout.nextOrderAt() + k);
    // The Order bytes of all items are excused, changed or not, because a changed Order has
    // already been reported by value above.
    for (std::size_t i = 0; i < loaded.Items.size(); ++i) {
        for (std::size_t k = 0; k < 4; ++k)
            explained.insert(layout.itemsAt() + i * sizeof(ItemData) + offsetof(ItemData, Order) + k);
    }
    for (std::size_t member = 0; member < layout.AoYiLists.size(); ++member) {
        const auto& records = layout.AoYiLists[member].Records;
        for (std::size_t record = 0; record < records.size(); ++record) {
            const std::size_t offset = records[record].endByteAt();
            explained.insert(offset);
            // A record that already ends in AoYiEndByte is not reported, though its offset is
            // excused either way.
            if (offset < before.size() && before[offset] != AoYiEndByte)
                check.Differences.push_back({Kind::AoYiEndByte, static_cast<int>(member), record, before[offset],
                                             AoYiEndByte, offset});
        }
    }
    const std::size_t common = std::min(before.size(), after.size());
    for (std::size_t offset = 0; offset < common; ++offset) {
        // The first unexplained byte ends the search, so at most one OtherBodyBytes entry is made
        // and a difference in length is not reported as well.
        if (before[offset] != after[offset] && explained.count(offset) == 0) {
            check.Differences.push_back({Kind::OtherBodyBytes, -1, 0, before[offset], after[offset], offset});
            return;
        }
    }
    // Before and After carry the two body lengths here, not byte values, and Offset is where the
    // shorter body ends.
    if (before.size() != after.size())
        check.Differences.push_back({Kind::OtherBodyBytes, -1, 0, before.size(), after.size(), common});
}

} // namespace

WriteBackCheck CheckWriteBack(const Bytes& file, const SaveDocument& document)
{
    // RebuildBody changes the document it is given, so it gets a copy and the loaded one stays as
    // the state to compare with.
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
    // Our whole member must be the start of theirs: with 100 bytes of ours and 108 of theirs,
    // Before is 8. Trailing bytes behind a differently compressed member are reported as
    // Compression instead.
    if (theirs.size() > ours.size() && std::equal(ours.begin(), ours.end(), theirs.begin())) {
        check.Differences.push_back({Kind::BytesAfterMember, -1, 0, theirs.size() - ours.size()});
        return check;
    }
    check.Differences.push_back({Kind::Compression});
    return check;
}

} // namespace savefile
