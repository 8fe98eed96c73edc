/*
 * Goes through a loaded document and collects warnings about values that look wrong, changing
 * nothing in it. CheckSave runs the checks in a fixed order: the members' records and names, then
 * the inventory, then the members' AoYi. Each check appends a warning that holds its place, a
 * pointer to a sentence in three languages and the values for that sentence. Text is put together
 * only when WarningText is given a language, so the same warnings can be shown in another one
 * without a new check.
 */
#include "SaveCheck.h"

#include "AddRules.h"
#include "NameRules.h"
#include "RecordEdits.h"

#include "refdata/BuiltinTables.h"
#include "refdata/TableIndex.h"

#include <map>

namespace savefile {

namespace {

struct WarningSentenceRow
{
    WarningKind Kind;
    Translated Sentence;
};

// "%1" is the member, or the item's row from 1.
constexpr WarningSentenceRow WarningSentences[] = {
    // The member, the pool's caption, its value, the maximum's caption, its value.
    {WarningKind::PoolAboveMaximum,
     {"%1 的%2为 %3，高于%4 %5。", "%1 的%2為 %3，高於%4 %5。", "%1: %2 is %3, above %4 %5."}},
    // The row, the item's id.
    {WarningKind::ZeroCount,
     {"第 %1 件物品（编号 %2）的数量为 0。", "第 %1 件物品（編號 %2）的數量為 0。",
      "Item %1 (id %2) has a count of 0."}},
    // The row, the id, the soul slots, the slot (from 1) that holds a soul.
    {WarningKind::SoulBeyondSlots,
     {"第 %1 件物品（编号 %2）只有 %3 个魂槽，第 %4 个魂槽上却附有魂。",
      "第 %1 件物品（編號 %2）只有 %3 個魂槽，第 %4 個魂槽上卻附有魂。",
      "Item %1 (id %2) has %3 soul slots but a soul in slot %4."}},
    // The member.
    {WarningKind::HiddenRoleName,
     {"%1 的姓名含有不可见的字符，或只由组合附加符号组成。",
      "%1 的姓名含有不可見的字元，或只由組合附加符號組成。",
      "%1: the name holds hidden characters or is made of combining marks alone."}},
    // The member, the record (from 1), the AoYi's id.
    {WarningKind::HiddenAoYiName,
     {"%1 的第 %2 个奥义（编号 %3）的名称含有不可见的字符，或只由组合附加符号组成。",
      "%1 的第 %2 個奧義（編號 %3）的名稱含有不可見的字元，或只由組合附加符號組成。",
      "%1: the name of AoYi %2 (id %3) holds hidden characters or is made of combining marks alone."}},
    // The row, the id.
    {WarningKind::UnknownItem,
     {"第 %1 件物品的编号 %2 不在物品表中。", "第 %1 件物品的編號 %2 不在物品表中。",
      "Item %1 has the id %2, which the item table does not list."}},
    // The member, the record, the id.
    {WarningKind::UnknownAoYi,
     {"%1 的第 %2 个奥义的编号 %3 不在奥义表中。", "%1 的第 %2 個奧義的編號 %3 不在奧義表中。",
      "%1: AoYi %2 has the id %3, which the AoYi table does not list."}},
    // The member, the record, the id, the record it repeats.
    {WarningKind::AoYiTwice,
     {"%1 的第 %2 个奥义（编号 %3）与第 %4 个重复。", "%1 的第 %2 個奧義（編號 %3）與第 %4 個重複。",
      "%1: AoYi %2 (id %3) is the same as AoYi %4."}},
};

std::string number(std::int64_t value)
{
    return std::to_string(value);
}

// Checks the member's pools against their maximums and then the name. The warnings keep the
// address of pool.Current, so the rules that PoolRules() gives must outlive them.
void checkMember(const SaveDocument& document, int member, std::vector<SaveWarning>& warnings)
{
    const std::string who = WarningMemberText(document, member);
    const RoleData& role = document.Roles[member];
    for (const PoolRule& pool : PoolRules()) {
        if (!PoolAboveMaximum(role, pool))
            continue;
        // RoleField returns the stored bits unsigned; the cast shows them as signed, so 0xFFFFFFFF
        // appears as -1 and not as 4294967295.
        const auto current = static_cast<std::int32_t>(RoleField(role, pool.Current.Offset));
        const auto maximum = static_cast<std::int32_t>(RoleField(role, pool.Maximum.Offset));
        warnings.push_back(
            {WarningKind::PoolAboveMaximum,
             {WarningPlace::Page::Character, member, -1, &pool.Current},
             &WarningSentence(WarningKind::PoolAboveMaximum),
             {who, pool.Current.Caption, number(current), pool.Maximum.Caption, number(maximum)}});
    }
    if (HasHiddenCharacters(document.RoleNames[member]))
        warnings.push_back({WarningKind::HiddenRoleName,
                            {WarningPlace::Page::Character, member, -1, nullptr},
                            &WarningSentence(WarningKind::HiddenRoleName),
                            {who}});
}

// One item can get several warnings, since the tests don't exclude each other. The place keeps the
// row from 0, while the sentences count from 1.
void checkItem(const ItemData& item, int row, const refdata::TableIndex& itemIndex, bool tableInUse,
               std::vector<SaveWarning>& warnings)
{
    const std::uint32_t id = item.ID;
    const WarningPlace place{WarningPlace::Page::Items, -1, row};
    const auto add = [&](WarningKind kind, std::vector<WarningValue> values) {
        warnings.push_back({kind, place, &WarningSentence(kind), std::move(values)});
    };
    // With an empty item table no id could be found and each item would be reported, so the test
    // is left out then.
    if (tableInUse && itemIndex.findForRecordId(id) == nullptr)
        add(WarningKind::UnknownItem, {number(row + 1), number(id)});
    if (item.Count == 0)
        add(WarningKind::ZeroCount, {number(row + 1), number(id)});
    if (refdata::IsEquipment(id)) {
        const std::uint32_t slots = item.SoulCount;
        const std::array<std::uint32_t, 3> souls{item.soulA, item.soulB, item.soulC};
        // Starts at the first slot beyond the item's count; a count of 3 or more leaves nothing to
        // look at. With SoulCount 1, soulB 0 and soulC 7, slot index 1 is passed over and index 2
        // is reported as slot 4 - 1 = 3.
        for (std::size_t slot = slots; slot < souls.size(); ++slot) {
            if (souls[slot] != 0) {
                add(WarningKind::SoulBeyondSlots,
                    {number(row + 1), number(id), number(slots), number(slot + 1)});
                // One warning per item is enough: it names the lowest slot concerned.
                break;
            }
        }
    }
}

void checkAoYi(const SaveDocument& document, int member, const refdata::TableIndex& skillIndex,
               bool tableInUse, std::vector<SaveWarning>& warnings)
{
    const std::string who = WarningMemberText(document, member);
    // The first record of each id.
    std::map<std::uint32_t, std::size_t> first;
    const auto& heads = document.AoYiHeads[member];
    for (std::size_t record = 0; record < heads.size(); ++record) {
        const std::uint32_t id = heads[record].ID;
        const WarningPlace place{WarningPlace::Page::AoYi, member, static_cast<int>(record)};
        const auto add = [&](WarningKind kind, std::vector<WarningValue> values) {
            warnings.push_back({kind, place, &WarningSentence(kind), std::move(values)});
        };
        const std::string at = number(static_cast<std::int64_t>(record) + 1);
        if (tableInUse && skillIndex.findForRecordId(id) == nullptr)
            add(WarningKind::UnknownAoYi, {who, at, number(id)});
        // emplace leaves an entry that is already there alone, so each repeat is compared with the
        // first record of its id. If records 1, 3 and 6 share an id, both 3 and 6 are reported as
        // repeating 1.
        const auto [seen, isFirst] = first.emplace(id, record);
        if (!isFirst)
            add(WarningKind::AoYiTwice,
                {who, at, number(id), number(static_cast<std::int64_t>(seen->second) + 1)});
        // The size test keeps the index within the names should there be fewer of them than heads.
        if (record < document.AoYiNames[member].size() &&
            HasHiddenCharacters(document.AoYiNames[member][record]))
            add(WarningKind::HiddenAoYiName, {who, at, number(id)});
    }
}

} // namespace

// The reference is into the constant table above, so a warning can keep its address for the whole
// run. A kind without a row gets the first row's sentence, so a new WarningKind needs a row of its
// own.
const Translated& WarningSentence(WarningKind kind)
{
    for (const WarningSentenceRow& row : WarningSentences) {
        if (row.Kind == kind)
            return row.Sentence;
    }
    return WarningSentences[0].Sentence;
}

// Throws std::out_of_range, through CheckMember, for a member that is no party slot.
std::string WarningMemberText(const SaveDocument& document, int member)
{
    CheckMember(member);
    std::string_view label = refdata::RoleLabels.at(static_cast<std::size_t>(member));
    const std::string& name = document.RoleNames[member];
    if (name.empty()) {
        // Drops the spaces and opening brackets at the label's end: a label "1.Abc (" would give
        // "1.Abc".
        while (!label.empty() && (label.back() == ' ' || label.back() == '('))
            label.remove_suffix(1);
        return std::string(label);
    }
    // Keeps the label up to its first dot and puts the name after it: "1.Abc (" with the name
    // "Xyz" would give "1.Xyz". Without a dot, find returns npos, npos + 1 wraps to 0, and the
    // name stands alone.
    return std::string(label.substr(0, label.find('.') + 1)) + name;
}

std::vector<SaveWarning> CheckSave(const SaveDocument& document, const refdata::ReferenceTables& tables)
{
    std::vector<SaveWarning> warnings;
    for (int member = 0; member < PartySize; ++member)
        checkMember(document, member, warnings);
    const refdata::TableIndexes indexes(tables);
    for (std::size_t row = 0; row < document.Items.size(); ++row)
        checkItem(document.Items[row], static_cast<int>(row), indexes.ItemInfo, !tables.ItemInfo.empty(),
                  warnings);
    for (int member = 0; member < PartySize; ++member)
        checkAoYi(document, member, indexes.SkillInfo, !tables.SkillInfo.empty(), warnings);
    return warnings;
}

// Fills in the sentence in a single pass over the pattern. Inserted values are not scanned again,
// so a member's name that contains "%2" comes out as it is. Only one digit is read: "%10" would be
// value 1 followed by "0".
std::string WarningText(const SaveWarning& warning, Language language)
{
    const std::string_view pattern = warning.Sentence->in(language);
    std::string text;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' && pattern[i + 1] <= '9') {
            const auto value = static_cast<std::size_t>(pattern[i + 1] - '1');
            // A placeholder with no value is dropped from the text.
            if (value < warning.Values.size())
                text += warning.Values[value].in(language);
            ++i;
            continue;
        }
        text += pattern[i];
    }
    return text;
}

} // namespace savefile
