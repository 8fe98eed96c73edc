// What differs between two loaded saves, in the player's words: the money,
// the location and the date of the header; each member's name and fields;
// the items, matched by their Orders; each member's AoYi, matched by their
// ids; and, for everything the editor does not model, how many bytes of the
// game's own data differ. The editor's compare window, the restore preview,
// the changed-on-disk question and the command line's diff all list these.
#pragma once

#include "SaveDocument.h"

#include "refdata/TableIndex.h"

#include <array>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace savefile {

// A value that changed: nothing, a number, a text (a name) or a save date.
using DiffValue = std::variant<std::monostate, std::int64_t, std::string, std::array<std::uint32_t, 3>>;

struct SaveDifference
{
    enum class Kind
    {
        Money,
        Location,
        Date,
        Member, // a member's name or one field of its RoleData
        Item,
        AoYi,
        Other, // bytes the editor does not model
    };
    enum class Change
    {
        Changed,
        Added,
        Removed,
    };

    Kind What = Kind::Other;
    Change How = Change::Changed;
    int Member = -1; // Member and AoYi: the slot 0 to 4
    // Member: the field's name in RoleData, or "name". Item changed: the
    // field's name in ItemData.
    std::string Field;
    std::uint32_t Id = 0;    // Item and AoYi: the record's id (the newer one's)
    std::uint32_t Order = 0; // Item: the Order it was matched by
    DiffValue Old;
    DiffValue New;
    std::uint64_t Bytes = 0; // Other
    // The names that the tables give, filled when tables were passed: the
    // item's or AoYi's, or the locations' (old, new).
    std::string Name;
    std::string OldName;
    std::string NewName;
    // Member: the member's name in the newer save, to say whose field it is.
    std::string MemberName;
};

// The differences from before to after, in this order: money, location,
// date, members (name, then the fields in the order of the one field
// table), items, AoYi per member, then one Other difference when any
// unmodelled byte differs. Nothing for two saves that hold the same. A
// document changed in memory is compared as it is now: its records as
// edited, its body as loaded. names, when given, name the items, AoYi and
// locations.
std::vector<SaveDifference> CompareSaves(const SaveDocument& before, const SaveDocument& after,
                                         const refdata::TableIndexes* names = nullptr);

// How many bytes that the editor does not model differ between the two
// documents (the Other difference's count; 0 when they agree).
std::uint64_t OtherBytesDiffering(const SaveDocument& before, const SaveDocument& after);

// One difference as a line in the language that texts are shown in
// (TextLanguage()), such as "人物 1 李逍遥：等级 12 → 15". Values are filled in
// unescaped.
std::string DifferenceText(const SaveDifference& difference);

// The line that says two saves hold the same.
std::string_view NoDifferencesText();

} // namespace savefile
