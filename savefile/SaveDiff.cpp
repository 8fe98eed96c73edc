/*
 * Compares two loaded saves in two ways: modelled values field by field, giving one SaveDifference
 * each, and everything else as a single count of differing bytes. CompareSaves runs the header,
 * member, item and AoYi comparisons in turn, and each appends to one output list. Records come
 * from the documents' vectors and arrays, while the unmodelled parts of the body are cut out of
 * SaveBody with the help of its BodyLayout. The item and AoYi comparisons also add to the running
 * byte count, so the Other difference can be made only after both have run. DifferenceText later
 * turns one difference into a sentence, relying on the Field names and value types stored here.
 */
#include "SaveDiff.h"

#include "FieldRules.h"
#include "Languages.h"
#include "PlaceholderTexts.h"
#include "RecordEdits.h"
#include "SlotHeader.h"

#include "refdata/BuiltinTables.h"

#include <algorithm>
#include <cstring>
#include <span>
#include <string_view>
#include <utility>

namespace savefile {

namespace {

using Kind = SaveDifference::Kind;
using Change = SaveDifference::Change;

// In this and the following patterns the numbers stand for the positions of the values that
// DifferenceText passes to filled(). A changed pattern has to keep that numbering in all three
// languages, though a language may place the markers in another order.
constexpr Translated MoneyLine = {"金钱 %1 → %2", "金錢 %1 → %2", "Gold %1 → %2"};
constexpr Translated LocationLine = {"地点 %1 → %2", "地點 %1 → %2", "Location %1 → %2"};
constexpr Translated DateLine = {"存档日期 %1 → %2", "存檔日期 %1 → %2", "Save date %1 → %2"};
constexpr Translated MemberFieldLine = {"人物 %1：%2 %3 → %4", "人物 %1：%2 %3 → %4",
                                        "Member %1: %2 %3 → %4"};
constexpr Translated ItemAddedLine = {"新增物品 %1，数量 %2", "新增物品 %1，數量 %2",
                                      "Item added: %1, count %2"};
constexpr Translated ItemRemovedLine = {"移除物品 %1，数量 %2", "移除物品 %1，數量 %2",
                                        "Item removed: %1, count %2"};
constexpr Translated ItemChangedLine = {"物品 %1：%2 %3 → %4", "物品 %1：%2 %3 → %4", "Item %1: %2 %3 → %4"};
constexpr Translated AoYiAddedLine = {"人物 %1 新增奥义 %2：%3", "人物 %1 新增奧義 %2：%3",
                                      "Member %1 AoYi added: %2: %3"};
constexpr Translated AoYiRemovedLine = {"人物 %1 移除奥义 %2：%3", "人物 %1 移除奧義 %2：%3",
                                        "Member %1 AoYi removed: %2: %3"};
constexpr Translated AoYiRenamedLine = {"人物 %1 奥义 %2 改名：%3 → %4", "人物 %1 奧義 %2 改名：%3 → %4",
                                        "Member %1 AoYi %2 renamed: %3 → %4"};
constexpr Translated OtherLine = {"游戏的其他数据有 %1 个字节不同", "遊戲的其他資料有 %1 個位元組不同",
                                  "%1 bytes of the game's other data differ"};
constexpr Translated NoDifferences = {"两个存档内容相同。", "兩個存檔內容相同。",
                                      "The two saves hold the same."};

// The fields of an item that the editor shows and changes, as the items
// page and the item editor name them. The others (whoEquip, isEquiped and
// the opaque runs) count as unmodelled bytes.
struct ItemField
{
    // How itemValue words the number. The comparison itself ignores this and looks at the raw 32
    // bits.
    enum class Shown
    {
        Number,
        Grade, // an index into the grade names
        Soul,  // an item id, or 0 for an empty slot
    };
    // Stored in SaveDifference::Field and looked up again by findItemField, so it has to be unique
    // within ItemFields.
    std::string_view Name;
    // Where u32At reads four bytes, so a field of another width can't be listed without changing
    // the reader.
    std::size_t Offset;
    Shown How;
    Translated Caption;
};

// The order here is the order in which the changes of one item are reported. A field added to this
// table must also be taken out of ItemOpaqueRuns, or a change to it would be reported by name and
// counted again among the other bytes.
constexpr std::array<ItemField, 8> ItemFields = {{
    {"ID", offsetof(ItemData, ID), ItemField::Shown::Number, {"编号", "編號", "ID"}},
    {"Count", offsetof(ItemData, Count), ItemField::Shown::Number, {"数量", "數量", "Count"}},
    {"SoulCount", offsetof(ItemData, SoulCount), ItemField::Shown::Number, {"魂槽", "魂槽", "Soul slots"}},
    {"soulA", offsetof(ItemData, soulA), ItemField::Shown::Soul, {"魂 1", "魂 1", "Soul 1"}},
    {"soulB", offsetof(ItemData, soulB), ItemField::Shown::Soul, {"魂 2", "魂 2", "Soul 2"}},
    {"soulC", offsetof(ItemData, soulC), ItemField::Shown::Soul, {"魂 3", "魂 3", "Soul 3"}},
    {"QHGrade", offsetof(ItemData, QHGrade), ItemField::Shown::Grade, {"强化级别", "強化級別", "Grade"}},
    {"QHNum", offsetof(ItemData, QHNum), ItemField::Shown::Number, {"强化加成", "強化加成", "Bonus"}},
}};

// The unmodelled runs of an item record, of its RoleData and of an AoYi
// head, as [begin, end) offsets within the record.
using Run = std::pair<std::size_t, std::size_t>;
// Order is in neither this table nor ItemFields: it is the key that pairs the items, so two paired
// records agree on it. The last run reaches to sizeof(ItemData) and so takes in everything from
// endFlag on.
constexpr std::array<Run, 5> ItemOpaqueRuns = {{
    {0, offsetof(ItemData, Order)},
    {offsetof(ItemData, unknownB), offsetof(ItemData, QHGrade)},
    {offsetof(ItemData, whoEquip), offsetof(ItemData, SoulCount)},
    {offsetof(ItemData, unknownC), offsetof(ItemData, soulA)},
    {offsetof(ItemData, endFlag), sizeof(ItemData)},
}};
// The rest of RoleData is left to compareMembers, which goes through RoleFieldRules().
constexpr std::array<Run, 2> RoleOpaqueRuns = {{
    {offsetof(RoleData, unknownA), offsetof(RoleData, Level)},
    {offsetof(RoleData, unknownB), offsetof(RoleData, QLunExp)},
}};
// ID is left out because it is the pairing key, and the stretch from bNameSize on because the
// names are compared as strings from AoYiNames.
constexpr std::array<Run, 2> AoYiOpaqueRuns = {{
    {0, offsetof(AoYiHeadData, ID)},
    {offsetof(AoYiHeadData, unknown), offsetof(AoYiHeadData, bNameSize)},
}};

// Copies the value out with memcpy because the records are packed: a field may lie at an offset
// where a direct 32-bit read would be misaligned.
std::uint32_t u32At(const void* record, std::size_t offset)
{
    std::uint32_t value;
    std::memcpy(&value, static_cast<const std::uint8_t*>(record) + offset, sizeof value);
    return value;
}

// How many of size bytes at a and b differ. Equal blocks are passed over
// with memcmp, so that two large bodies that mostly agree cost little more
// than reading them.
std::uint64_t mismatches(const std::uint8_t* a, const std::uint8_t* b, std::size_t size)
{
    constexpr std::size_t Block = 4096;
    std::uint64_t count = 0;
    for (std::size_t at = 0; at < size; at += Block) {
        // The last block may be short: for 5000 bytes the blocks are 4096 and then 904.
        const std::size_t n = std::min(Block, size - at);
        if (std::memcmp(a + at, b + at, n) == 0)
            continue;
        for (std::size_t i = 0; i < n; ++i)
            count += a[at + i] != b[at + i];
    }
    return count;
}

// Bytes that differ between two runs: position by position for runs of one
// length; otherwise everything between the common start and the common end,
// so that bytes inserted or dropped count once, not as a shift of the rest.
std::uint64_t differingBytes(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b)
{
    // With equal lengths a changed byte in the middle costs one, however far apart the changes
    // lie. The start-and-end method below would count the whole stretch between the first and the
    // last change.
    if (a.size() == b.size())
        return mismatches(a.data(), b.data(), a.size());
    const std::size_t common = std::min(a.size(), b.size());
    std::size_t prefix = 0;
    while (prefix < common && a[prefix] == b[prefix])
        ++prefix;
    std::size_t suffix = 0;
    // The suffix may use only what the prefix left of the shorter run. For AA against AAA the
    // prefix is 2, so the suffix stays 0 and the result is 3 - 2 - 0 = 1; without the limit the
    // suffix would be 2 and the unsigned subtraction would wrap.
    while (suffix < common - prefix && a[a.size() - 1 - suffix] == b[b.size() - 1 - suffix])
        ++suffix;
    // ABCD against ABXCD has prefix 2 and suffix 2, giving 5 - 2 - 2 = 1, the one inserted byte.
    return std::max(a.size(), b.size()) - prefix - suffix;
}

// Both records have the same type, so one table of offsets fits both. The runs must not overlap,
// or bytes would count twice.
template <typename Record, std::size_t N>
std::uint64_t differingRuns(const Record& a, const Record& b, const std::array<Run, N>& runs)
{
    const auto* pa = reinterpret_cast<const std::uint8_t*>(&a);
    const auto* pb = reinterpret_cast<const std::uint8_t*>(&b);
    std::uint64_t count = 0;
    for (const auto& [begin, end] : runs)
        count += mismatches(pa + begin, pb + begin, end - begin);
    return count;
}

// The runs of a body that lie outside every modelled field and record, in
// body order: before the first role block; in each role block the marker
// with what follows up to the role value, the role value (which the editor
// carries and never changes), and the two gaps around the surname; between
// the blocks and up to NextOrder; from the end of the item records to the
// first AoYi count (the AoYi marker and the opaque lists); after the AoYi
// lists. The records themselves are compared from the document, where edits
// live until the next save.
std::vector<std::span<const std::uint8_t>> opaqueBodyRuns(const SaveDocument& document)
{
    // The spans point into document.SaveBody, so they are valid only while the document lives and
    // its body is not resized or replaced.
    std::vector<std::span<const std::uint8_t>> runs;
    const BodyLayout& layout = document.Layout;
    const Bytes& body = document.SaveBody;
    // Without a readable layout there are no offsets to cut by, so the whole body becomes one run.
    if (!layout.readable()) {
        runs.emplace_back(body.data(), body.size());
        return runs;
    }
    // Clamps both ends to the body and keeps begin from passing end, so a run can come out empty
    // but its length can't wrap below zero. An empty run is still added, which keeps the positions
    // of the runs comparable between two documents.
    const auto add = [&](std::size_t begin, std::size_t end) {
        end = std::min(end, body.size());
        begin = std::min(begin, end);
        runs.emplace_back(body.data() + begin, end - begin);
    };
    // The end of the previous role block, or the start of the body before the first one.
    std::size_t at = 0;
    for (const RoleBlockLayout& block : layout.Roles) {
        add(at, block.MarkerAt);
        add(block.MarkerAt, block.valueAt() + 4);
        // This run and the next stop one byte short of a name. That byte, like the name itself,
        // belongs to no run; name changes are reported by compareMembers.
        add(block.valueAt() + 4, block.SurnameAt - 1);
        add(block.SurnameAt + block.SurnameLength, block.GivenNameAt - 1);
        at = block.end();
    }
    // Stops at NextOrder; the next run resumes after the item records, since compareItems takes
    // the items from the document.
    add(at, layout.nextOrderAt());
    // With no AoYi lists the run after the items takes the rest of the body, and the final run
    // below is empty.
    const std::size_t listsAt = layout.AoYiLists.empty() ? body.size() : layout.AoYiLists.front().CountAt;
    add(layout.itemsEnd(), listsAt);
    // Written as i + 1 < size() because size() - 1 would wrap to a huge number for an empty list.
    for (std::size_t i = 0; i + 1 < layout.AoYiLists.size(); ++i)
        add(layout.AoYiLists[i].End, layout.AoYiLists[i + 1].CountAt);
    add(layout.AoYiLists.empty() ? body.size() : layout.AoYiLists.back().End, body.size());
    return runs;
}

// The header bytes outside the money, the location and the date.
std::uint64_t differingHeaderBytes(const SaveDocument& a, const SaveDocument& b)
{
    // Gaps around the three modelled values, which take 4, 4 and 12 bytes: 0 to 474, 478 to 671,
    // 675 to 4921 and 4933 to 5024, each without its end.
    constexpr std::array<Run, 4> runs = {{
        {0, MoneyOffset},
        {MoneyOffset + 4, LocationIdOffset},
        {LocationIdOffset + 4, SaveDateOffset},
        {SaveDateOffset + 12, SaveHeaderSize},
    }};
    std::uint64_t count = 0;
    for (const auto& [begin, end] : runs)
        count += mismatches(a.SaveHeader.data() + begin, b.SaveHeader.data() + begin, end - begin);
    return count;
}

// Records of two lists paired by a key: records of one key are paired in
// list order; a record left over has no partner (npos).
constexpr std::size_t npos = static_cast<std::size_t>(-1);
// Sorts indexes rather than records, then merges the two sorted lists. For keys {5, 3} and {3, 3,
// 7} the pairs are (1, 0), (npos, 1), (0, npos) and (npos, 2): the first 3s meet, the second 3 has
// no partner, and neither do 5 and 7. The pairs come out in key order, which is therefore the
// order of the reported differences.
template <typename Key>
std::vector<std::pair<std::size_t, std::size_t>> pairByKey(const std::vector<Key>& a,
                                                           const std::vector<Key>& b)
{
    const auto sorted = [](const std::vector<Key>& keys) {
        std::vector<std::size_t> order(keys.size());
        for (std::size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        // The sort has to be stable: it is what keeps records of one key in list order, so that
        // the first is paired with the first.
        std::stable_sort(order.begin(), order.end(),
                         [&](std::size_t x, std::size_t y) { return keys[x] < keys[y]; });
        return order;
    };
    const std::vector<std::size_t> sa = sorted(a);
    const std::vector<std::size_t> sb = sorted(b);
    std::vector<std::pair<std::size_t, std::size_t>> pairs;
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < sa.size() || j < sb.size()) {
        // Tests for the end of b before reading from it. In the next branch i == sa.size() does
        // the same for a, and the last branch is reached only when both sides have a record with
        // equal keys.
        if (j == sb.size() || (i < sa.size() && a[sa[i]] < b[sb[j]]))
            pairs.emplace_back(sa[i++], npos);
        else if (i == sa.size() || b[sb[j]] < a[sa[i]])
            pairs.emplace_back(npos, sb[j++]);
        else
            pairs.emplace_back(sa[i++], sb[j++]);
    }
    return pairs;
}

// Empty when no tables were passed, which withName takes to mean that the id stands alone. An id
// the table lacks gets a placeholder text instead.
std::string itemName(const refdata::TableIndexes* names, std::uint32_t id)
{
    if (names == nullptr)
        return {};
    const refdata::TableEntry* entry = names->ItemInfo.findForRecordId(id);
    return entry ? entry->Name : std::string(UnknownItem);
}

std::string skillName(const refdata::TableIndexes* names, std::uint32_t id)
{
    if (names == nullptr)
        return {};
    const refdata::TableEntry* entry = names->SkillInfo.findForRecordId(id);
    return entry ? entry->Name : std::string(UnknownAoYi);
}

// Map ids are signed and are looked up with find, where items and AoYi use findForRecordId.
std::string locationName(const refdata::TableIndexes* names, std::int32_t id)
{
    if (names == nullptr)
        return {};
    const refdata::TableEntry* entry = names->MapInfo.find(id);
    return entry ? entry->Name : std::string(UnknownLocation);
}

void compareMembers(const SaveDocument& a, const SaveDocument& b, std::vector<SaveDifference>& out)
{
    for (int m = 0; m < PartySize; ++m) {
        SaveDifference base;
        base.What = Kind::Member;
        base.Member = m;
        // Taken from the newer save for the field differences too, so after a rename the lines for
        // that member carry the new name.
        base.MemberName = b.RoleNames[m];
        if (a.RoleNames[m] != b.RoleNames[m]) {
            SaveDifference d = base;
            d.Field = "name";
            d.Old = a.RoleNames[m];
            d.New = b.RoleNames[m];
            out.push_back(std::move(d));
        }
        for (const RoleFieldRule& field : RoleFieldRules()) {
            // Numbers and flags are read by different functions, but both end up as 32-bit values
            // and are stored alike, so a flag is later shown as its number.
            const bool number = field.FieldKind == RoleFieldRule::Kind::Number;
            const std::uint32_t old =
                number ? RoleField(a.Roles[m], field.Offset) : RoleFlag(a.Roles[m], field.Offset);
            const std::uint32_t now =
                number ? RoleField(b.Roles[m], field.Offset) : RoleFlag(b.Roles[m], field.Offset);
            if (old == now)
                continue;
            SaveDifference d = base;
            d.Field = field.Name;
            d.Old = std::int64_t{old};
            d.New = std::int64_t{now};
            out.push_back(std::move(d));
        }
    }
}

// The key of each record, in order, for pairByKey. The key is taken as a
// copy of its packed field: a reference to one may be misaligned.
template <typename Record, typename KeyOf>
std::vector<std::uint32_t> keysOf(const std::vector<Record>& records, KeyOf keyOf)
{
    std::vector<std::uint32_t> keys;
    keys.reserve(records.size());
    for (const Record& record : records)
        keys.push_back(keyOf(record));
    return keys;
}

void compareItems(const SaveDocument& a, const SaveDocument& b, const refdata::TableIndexes* names,
                  std::vector<SaveDifference>& out, std::uint64_t& opaque)
{
    // Pairing by Order rather than by ID means that an item whose ID changed is reported as a
    // change of its ID field, not as one item removed and another added.
    const auto order = [](const ItemData& item) { return std::uint32_t{item.Order}; };
    for (const auto& [i, j] : pairByKey(keysOf(a.Items, order), keysOf(b.Items, order))) {
        SaveDifference d;
        d.What = Kind::Item;
        // An item on one side only is reported whole, with its Count as the single value in Old or
        // New. Its opaque bytes are not added to the count, as there is nothing to compare them
        // with.
        if (j == npos || i == npos) {
            const ItemData& item = j == npos ? a.Items[i] : b.Items[j];
            d.How = j == npos ? Change::Removed : Change::Added;
            d.Id = item.ID;
            d.Order = item.Order;
            d.Name = itemName(names, item.ID);
            (j == npos ? d.Old : d.New) = std::int64_t{item.Count};
            out.push_back(std::move(d));
            continue;
        }
        const ItemData& old = a.Items[i];
        const ItemData& now = b.Items[j];
        // Changed items are named after the newer record, even when the change is to the ID
        // itself.
        d.Id = now.ID;
        d.Order = now.Order;
        d.Name = itemName(names, now.ID);
        for (const ItemField& field : ItemFields) {
            const std::uint32_t was = u32At(&old, field.Offset);
            const std::uint32_t is = u32At(&now, field.Offset);
            if (was == is)
                continue;
            SaveDifference changed = d;
            changed.Field = field.Name;
            changed.Old = std::int64_t{was};
            changed.New = std::int64_t{is};
            out.push_back(std::move(changed));
        }
        // Runs for every matched pair, also when no shown field differs, so that a change in
        // opaque bytes alone is not lost.
        opaque += differingRuns(old, now, ItemOpaqueRuns);
    }
}

void compareAoYi(const SaveDocument& a, const SaveDocument& b, const refdata::TableIndexes* names,
                 std::vector<SaveDifference>& out, std::uint64_t& opaque)
{
    const auto id = [](const AoYiHeadData& head) { return std::uint32_t{head.ID}; };
    for (int m = 0; m < PartySize; ++m) {
        // AoYiHeads and AoYiNames are parallel lists: an index from the pairing is used in both,
        // so each head needs a name at the same position.
        for (const auto& [i, j] : pairByKey(keysOf(a.AoYiHeads[m], id), keysOf(b.AoYiHeads[m], id))) {
            SaveDifference d;
            d.What = Kind::AoYi;
            d.Member = m;
            d.Id = j == npos ? a.AoYiHeads[m][i].ID : b.AoYiHeads[m][j].ID;
            d.Name = skillName(names, d.Id);
            if (j == npos) {
                d.How = Change::Removed;
                d.Old = a.AoYiNames[m][i];
            } else if (i == npos) {
                d.How = Change::Added;
                d.New = b.AoYiNames[m][j];
            } else {
                // Has to come before the name test, whose continue would otherwise skip the count
                // for an AoYi that kept its name.
                opaque += differingRuns(a.AoYiHeads[m][i], b.AoYiHeads[m][j], AoYiOpaqueRuns);
                if (a.AoYiNames[m][i] == b.AoYiNames[m][j])
                    continue;
                d.Old = a.AoYiNames[m][i];
                d.New = b.AoYiNames[m][j];
            }
            out.push_back(std::move(d));
        }
    }
}

// The part of the count that needs no pairing of records. The callers pass the result on to
// compareItems and compareAoYi, which add the opaque bytes of the matched records.
std::uint64_t opaqueRecordAndBodyBytes(const SaveDocument& a, const SaveDocument& b)
{
    std::uint64_t count = differingHeaderBytes(a, b);
    for (int m = 0; m < PartySize; ++m)
        count += differingRuns(a.Roles[m], b.Roles[m], RoleOpaqueRuns);
    const auto runsA = opaqueBodyRuns(a);
    const auto runsB = opaqueBodyRuns(b);
    // Runs are compared by position in the list. If one body is unreadable its only run, the whole
    // body, is compared with the first run of the other, and the other's remaining runs count in
    // full.
    const std::size_t shared = std::min(runsA.size(), runsB.size());
    for (std::size_t i = 0; i < shared; ++i)
        count += differingBytes(runsA[i], runsB[i]);
    // Runs of role blocks that only one body has.
    for (std::size_t i = shared; i < runsA.size(); ++i)
        count += runsA[i].size();
    for (std::size_t i = shared; i < runsB.size(); ++i)
        count += runsB[i].size();
    return count;
}

// pattern with "%1" to "%9" replaced by values.
std::string filled(std::string_view pattern, std::initializer_list<std::string> values)
{
    // Works in one pass over the pattern and never rescans what it inserted, so a member named
    // "%2" appears as typed. A number beyond the values is dropped, a % without a digit 1 to 9 is
    // copied, and "%10" is read as "%1" followed by 0.
    const std::vector<std::string> args(values);
    std::string text;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' && pattern[i + 1] <= '9') {
            const std::size_t k = static_cast<std::size_t>(pattern[i + 1] - '1');
            if (k < args.size())
                text += args[k];
            ++i;
            continue;
        }
        text += pattern[i];
    }
    return text;
}

// Accepts whichever type the DiffValue holds, so DifferenceText needn't know it. An unset value
// gives an empty text.
std::string number(const DiffValue& value)
{
    if (const auto* n = std::get_if<std::int64_t>(&value))
        return std::to_string(*n);
    if (const auto* t = std::get_if<std::string>(&value))
        return *t;
    if (const auto* date = std::get_if<std::array<std::uint32_t, 3>>(&value))
        return SaveDateText(*date);
    return {};
}

std::string withName(const std::string& id, const std::string& name)
{
    return name.empty() ? id : id + " " + name;
}

// An item field's value as the items page and the item editor show it.
std::string itemValue(const ItemField& field, const DiffValue& value)
{
    // The value must hold an integer, or std::get throws. compareItems stores one for each changed
    // field, widened from 32 bits, so the cast back loses nothing.
    const auto n = static_cast<std::uint32_t>(std::get<std::int64_t>(value));
    switch (field.How) {
    case ItemField::Shown::Grade:
        // A grade outside the name table is shown as its number rather than read past the end.
        return n < refdata::GradeNames.size() ? std::string(refdata::GradeNames[n]) : std::to_string(n);
    case ItemField::Shown::Soul:
        return n == 0 ? std::string(NoSoul) : std::to_string(n);
    case ItemField::Shown::Number:
        break;
    }
    return std::to_string(n);
}

const ItemField* findItemField(std::string_view name)
{
    for (const ItemField& field : ItemFields) {
        if (field.Name == name)
            return &field;
    }
    return nullptr;
}

} // namespace

std::uint64_t OtherBytesDiffering(const SaveDocument& before, const SaveDocument& after)
{
    std::uint64_t count = opaqueRecordAndBodyBytes(before, after);
    // Filled and then dropped: the two functions are called only for what they add to count. Null
    // names spare the table lookups.
    std::vector<SaveDifference> ignored;
    compareItems(before, after, nullptr, ignored, count);
    compareAoYi(before, after, nullptr, ignored, count);
    return count;
}

std::vector<SaveDifference> CompareSaves(const SaveDocument& before, const SaveDocument& after,
                                         const refdata::TableIndexes* names)
{
    std::vector<SaveDifference> out;
    if (before.Money != after.Money) {
        SaveDifference d;
        d.What = Kind::Money;
        // The 64-bit DiffValue holds signed header values such as this one as well as the unsigned
        // 32-bit record fields without changing either.
        d.Old = std::int64_t{before.Money};
        d.New = std::int64_t{after.Money};
        out.push_back(std::move(d));
    }
    if (before.LocationId != after.LocationId) {
        SaveDifference d;
        d.What = Kind::Location;
        d.Old = std::int64_t{before.LocationId};
        d.New = std::int64_t{after.LocationId};
        d.OldName = locationName(names, before.LocationId);
        d.NewName = locationName(names, after.LocationId);
        out.push_back(std::move(d));
    }
    if (before.SaveDate != after.SaveDate) {
        SaveDifference d;
        d.What = Kind::Date;
        d.Old = before.SaveDate;
        d.New = after.SaveDate;
        out.push_back(std::move(d));
    }
    compareMembers(before, after, out);
    // Starts the total that the next two calls raise; it must be complete before the test for zero
    // below. OtherBytesDiffering adds up the same three parts, so a change here has to be made
    // there too.
    std::uint64_t opaque = opaqueRecordAndBodyBytes(before, after);
    compareItems(before, after, names, out, opaque);
    compareAoYi(before, after, names, out, opaque);
    if (opaque != 0) {
        SaveDifference d;
        d.What = Kind::Other;
        d.Bytes = opaque;
        out.push_back(std::move(d));
    }
    return out;
}

std::string DifferenceText(const SaveDifference& d)
{
    // Slots count from 0 and texts from 1, so slot 0 becomes "1". For kinds without a member the
    // default of -1 gives "0", which their sentences don't use.
    const std::string member = withName(std::to_string(d.Member + 1), d.MemberName);
    const std::string who = std::to_string(d.Member + 1);
    const std::string id = withName(std::to_string(d.Id), d.Name);
    switch (d.What) {
    case Kind::Money:
        return filled(MoneyLine, {number(d.Old), number(d.New)});
    case Kind::Location:
        return filled(LocationLine, {withName(number(d.Old), d.OldName), withName(number(d.New), d.NewName)});
    case Kind::Date:
        return filled(DateLine, {number(d.Old), number(d.New)});
    case Kind::Member: {
        // The rename that compareMembers stores under "name" is expected to find no rule here, and
        // the null result selects the caption for the name.
        const RoleFieldRule* field = FindRoleField(d.Field);
        const std::string caption(field ? std::string_view(field->Caption)
                                        : std::string_view(RoleNameCaption));
        return filled(MemberFieldLine, {member, caption, number(d.Old), number(d.New)});
    }
    case Kind::Item:
        if (d.How == Change::Added)
            return filled(ItemAddedLine, {id, number(d.New)});
        if (d.How == Change::Removed)
            return filled(ItemRemovedLine, {id, number(d.Old)});
        // Reached for changed items only. A Field that ItemFields doesn't list falls through to
        // the line below, which shows the raw name and values.
        if (const ItemField* field = findItemField(d.Field))
            return filled(ItemChangedLine, {id, std::string(std::string_view(field->Caption)),
                                            itemValue(*field, d.Old), itemValue(*field, d.New)});
        return filled(ItemChangedLine, {id, d.Field, number(d.Old), number(d.New)});
    // Uses the bare member number, since compareAoYi doesn't fill MemberName.
    case Kind::AoYi:
        if (d.How == Change::Added)
            return filled(AoYiAddedLine, {who, id, number(d.New)});
        if (d.How == Change::Removed)
            return filled(AoYiRemovedLine, {who, id, number(d.Old)});
        return filled(AoYiRenamedLine, {who, id, number(d.Old), number(d.New)});
    // Leaves the switch for the sentence after it, which needs only the byte count.
    case Kind::Other:
        break;
    }
    return filled(OtherLine, {std::to_string(d.Bytes)});
}

std::string_view NoDifferencesText()
{
    return NoDifferences;
}

} // namespace savefile
