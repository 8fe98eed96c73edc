// What the editor's boxes take for the values a player types: the money, a
// member's name and the fields of its RoleData by name, an item's count and
// an AoYi's name. The windows limit their boxes by these rules and the
// command line checks a value given to it against the same ones, so that
// both store the same values.
#pragma once

#include "Languages.h"
#include "NameRules.h"
#include "Records.h"
#include "SaveDocument.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace savefile {

// Characters the money box takes: digits only.
constexpr int MoneyMaxDigits = 9;
// Characters a number box of the character page takes (digits only), and the
// level box (any characters).
constexpr int RoleNumberMaxDigits = 9;
constexpr int LevelMaxChars = 2;
// A member's name: at most six characters, and the editor asks for two.
constexpr int RoleNameMaxChars = 6;
constexpr int RoleNameMinChars = 2;
// An item's count: digits only.
constexpr int ItemCountMaxDigits = 9;
// A typed AoYi name.
constexpr int AoYiNameMaxChars = 7;

// The largest number a box of maxDigits digits takes: as many nines.
constexpr std::uint32_t LargestTypedNumber(int maxDigits)
{
    std::uint32_t largest = 0;
    for (int digit = 0; digit < maxDigits; ++digit)
        largest = largest * 10 + 9;
    return largest;
}
// The most money the money box takes, and the largest item count.
constexpr std::int32_t MaxMoney = static_cast<std::int32_t>(LargestTypedNumber(MoneyMaxDigits));
constexpr std::uint32_t MaxItemCount = LargestTypedNumber(ItemCountMaxDigits);
// Soul slots of an equipment item, and the highest reinforcement grade.
constexpr std::uint32_t MaxSoulSlots = 3;
constexpr std::uint32_t MaxGrade = 6;

// Whether a character may be typed into a name box: every character outside
// ASCII (such as the Chinese characters of an input method) that is not
// hidden (IsHiddenCharacter); letters, digits, blanks and punctuation may
// not.
constexpr bool IsNameCharacter(char32_t character)
{
    return character >= 128 && !IsHiddenCharacter(character);
}

// One field of RoleData as the character page shows it and the command line
// names it.
struct RoleFieldRule
{
    enum class Kind
    {
        Number,   // a 32-bit field typed into a box
        Flag,     // a one-byte flag shown by a check box: 0 or 1
        ReadOnly, // a one-byte flag the editor never changes
    };
    std::string_view Name; // the field's name in RoleData
    std::size_t Offset;
    Kind FieldKind;
    int MaxChars = 0;        // Number: what the box takes
    bool DigitsOnly = false; // Number
    // What the field is called, as the character page and the command line
    // name it.
    Translated Caption;
};

// The caption of a member's name, which is no field of RoleData.
extern const Translated RoleNameCaption;

// Every named field of RoleData, in the order of the record.
std::span<const RoleFieldRule> RoleFieldRules();
// The field with that name (exactly as RoleData spells it), or nullptr.
const RoleFieldRule* FindRoleField(std::string_view name);

// A pool of a member that is spent and refilled (HP, MP, AP): the field
// that holds what is left and the one that holds its maximum.
struct PoolRule
{
    const RoleFieldRule& Current;
    const RoleFieldRule& Maximum;
};
// The three pools, HP first.
std::span<const PoolRule> PoolRules();
// Whether role's current pool lies above its maximum, compared as the
// boxes show them (signed numbers).
bool PoolAboveMaximum(const RoleData& role, const PoolRule& pool);
// role with every current pool set to its maximum.
RoleData WithFullPools(RoleData role);

// Why a typed value is refused.
enum class ValueFault
{
    Empty,        // nothing typed
    TooLong,      // more characters than the box takes
    NotDigits,    // the box takes digits only
    NotANumber,   // not a signed 32-bit decimal number
    BadCharacter, // a character that may not be typed into a name
    HiddenCharacter, // a name with a hidden character, or of combining marks alone
    TooShort,     // a name shorter than the editor asks for
    NotUtf8,      // the text is not UTF-8
    NotAFlag,     // a check box stands for 0 or 1 only
};

// A typed value that the editor stores, or why it is refused.
struct TypedValue
{
    std::optional<ValueFault> Fault;
    std::uint32_t Value = 0; // the 32-bit pattern stored
};

// A number typed into a box that takes maxChars characters (digits only, or
// any characters), converted as the box converts it: a signed 32-bit
// decimal number, stored as its 32-bit pattern.
TypedValue TypedNumber(std::string_view text, int maxChars, bool digitsOnly);
// The money as the money box takes it.
TypedValue TypedMoney(std::string_view text);
// A value for a field of the character page: a number as its box takes it,
// a flag as 0 or 1. A read-only field refuses every value (NotAFlag).
TypedValue TypedRoleField(const RoleFieldRule& field, std::string_view text);

// Why a name is refused, or nothing for a name that the editor's name box
// takes: UTF-8, minChars to maxChars characters (code points), each a name
// character, and not of combining marks alone. A hidden character is named
// before any other fault of the characters.
std::optional<ValueFault> CheckTypedName(std::string_view utf8, int minChars, int maxChars);

// A member whose name has been changed into one shorter than the editor
// asks for (RoleNameMinChars characters), and why (Empty or TooShort).
struct ShortRoleName
{
    int Member = 0;
    ValueFault Fault = ValueFault::TooShort;
};
// Whether member's name is the one the save held, unchanged.
bool RoleNameAsLoaded(const SaveDocument& document, int member);
// The first such member of document, or nothing. A name as the save held it
// is never refused: a slot without a role block has an empty one.
std::optional<ShortRoleName> FindShortRoleName(const SaveDocument& document);

// The number of UTF-16 code units of a UTF-8 text, which is how the boxes
// count characters (a character beyond U+FFFF counts twice); nothing for
// text that is not UTF-8.
std::optional<std::size_t> Utf16Length(std::string_view utf8);

} // namespace savefile
