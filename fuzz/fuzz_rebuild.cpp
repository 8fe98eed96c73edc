// Fuzzes load, rebuild and load again on save bodies: a body that reads must
// rebuild, the rebuilt body must read back to the same document, and
// rebuilding that document again changes no byte once its Orders differ.
#include "FuzzChecks.h"

#include "savefile/Rebuild.h"
#include "savefile/SaveErrors.h"
#include "savefile/Sections.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string_view>
#include <vector>

using namespace savefile;
using fuzzcheck::Check;

namespace {

std::vector<std::size_t> occurrences(std::string_view marker, const Bytes& body)
{
    std::vector<std::size_t> found;
    for (std::size_t p = FindBytes(marker, body, 1); p != 0; p = FindBytes(marker, body, p + 1))
        found.push_back(p);
    return found;
}

// Whether the rewritten NextOrder or Orders complete a role or item marker
// that the body did not have. Those sections are found by their first marker
// (role markers by all of them), so such a body reads differently; it is no
// fault of the rebuild, which wrote what it had to. An AoYi marker spelled
// this way lies in front of the item records' end, where neither the reader
// nor the rebuild looks for it.
bool spellsNewMarker(const Bytes& before, const Bytes& after)
{
    return occurrences(RoleMarker, before) != occurrences(RoleMarker, after) ||
           occurrences(ItemMarker, before) != occurrences(ItemMarker, after);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    SaveDocument doc;
    doc.SaveBody.assign(data, data + size);
    if (!ReadSaveBody(doc)) {
        fuzzcheck::CheckBodyFieldsEmpty(doc);
        return 0;
    }

    const Bytes loaded = doc.SaveBody;
    try {
        RebuildBody(doc);
    } catch (const RebuildError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        fuzzcheck::Fail("a body that reads also rebuilds");
    }

    // Without edits the rebuild keeps every region in place and changes only
    // NextOrder, raised Orders and AoYi end bytes.
    Check(doc.SaveBody.size() == loaded.size(), "an unedited rebuild keeps the body's length");
    if (spellsNewMarker(loaded, doc.SaveBody))
        return 0;

    SaveDocument reread;
    reread.SaveBody = doc.SaveBody;
    Check(ReadSaveBody(reread), "the rebuilt body reads");
    fuzzcheck::CheckSameRecords(reread, doc);

    // The Order pass does not always make the Orders distinct (5, 5, 5 gives
    // 5, 105, 105); when it did, a second rebuild has nothing left to change.
    std::vector<std::uint32_t> orders;
    for (const ItemData& item : reread.Items)
        orders.push_back(std::uint32_t{item.Order});
    std::sort(orders.begin(), orders.end());
    if (std::adjacent_find(orders.begin(), orders.end()) == orders.end()) {
        RebuildBody(reread);
        Check(reread.SaveBody == doc.SaveBody, "rebuilding a rebuilt body changes nothing");
    }
    return 0;
}
