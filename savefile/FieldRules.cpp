#include "FieldRules.h"

#include "refdata/Conversion.h"
#include "refdata/ReferenceTables.h"
#include "refdata/Utf8.h"

#include <array>

namespace savefile {

namespace {

using Kind = RoleFieldRule::Kind;

constexpr RoleFieldRule number(std::string_view name, std::size_t offset)
{
    return {name, offset, Kind::Number, RoleNumberMaxDigits, true};
}

constexpr RoleFieldRule flag(std::string_view name, std::size_t offset)
{
    return {name, offset, Kind::Flag};
}

const std::array<RoleFieldRule, 22> Rules = {{
    number("MaxHP", offsetof(RoleData, MaxHP)),
    number("MaxMP", offsetof(RoleData, MaxMP)),
    number("MaxAP", offsetof(RoleData, MaxAP)),
    number("HP", offsetof(RoleData, HP)),
    number("MP", offsetof(RoleData, MP)),
    number("AP", offsetof(RoleData, AP)),
    number("WuJi", offsetof(RoleData, WuJi)),
    number("LingHui", offsetof(RoleData, LingHui)),
    number("TiPo", offsetof(RoleData, TiPo)),
    number("QiMai", offsetof(RoleData, QiMai)),
    number("LingMin", offsetof(RoleData, LingMin)),
    number("GeDang", offsetof(RoleData, GeDang)),
    number("JiYun", offsetof(RoleData, JiYun)),
    number("ShanJi", offsetof(RoleData, ShanJi)),
    number("YiNian", offsetof(RoleData, YiNian)),
    // The level box takes two characters of any kind: "-1" is stored as its
    // 32-bit pattern, a letter is no number.
    {"Level", offsetof(RoleData, Level), Kind::Number, LevelMaxChars, false},
    number("Exp", offsetof(RoleData, Exp)),
    number("QLunExp", offsetof(RoleData, QLunExp)),
    number("QLunLevel", offsetof(RoleData, QLunLevel)),
    flag("isJoin", offsetof(RoleData, isJoin)),
    flag("isFight", offsetof(RoleData, isFight)),
    {"isDeath", offsetof(RoleData, isDeath), Kind::ReadOnly},
}};

// The code points of a UTF-8 text, or nothing when it is not UTF-8.
template <typename Visit> bool forEachCodePoint(std::string_view utf8, Visit visit)
{
    if (!refdata::IsValidUtf8(utf8))
        return false;
    refdata::ForEachCodePoint(utf8, visit);
    return true;
}

} // namespace

std::span<const RoleFieldRule> RoleFieldRules()
{
    return Rules;
}

const RoleFieldRule* FindRoleField(std::string_view name)
{
    for (const RoleFieldRule& rule : RoleFieldRules()) {
        if (rule.Name == name)
            return &rule;
    }
    return nullptr;
}

std::optional<std::size_t> Utf16Length(std::string_view utf8)
{
    std::size_t units = 0;
    if (!forEachCodePoint(utf8, [&](char32_t code) { units += code > 0xFFFF ? 2 : 1; }))
        return std::nullopt;
    return units;
}

TypedValue TypedNumber(std::string_view text, int maxChars, bool digitsOnly)
{
    if (text.empty())
        return {ValueFault::Empty};
    const std::optional<std::size_t> length = Utf16Length(text);
    if (!length)
        return {ValueFault::NotUtf8};
    if (*length > static_cast<std::size_t>(maxChars))
        return {ValueFault::TooLong};
    if (digitsOnly) {
        for (const char c : text) {
            if (c < '0' || c > '9')
                return {ValueFault::NotDigits};
        }
    }
    const std::optional<std::int32_t> value = refdata::TryParseInt32(text);
    if (!value)
        return {ValueFault::NotANumber};
    return {std::nullopt, static_cast<std::uint32_t>(*value)};
}

TypedValue TypedMoney(std::string_view text)
{
    return TypedNumber(text, MoneyMaxDigits, true);
}

TypedValue TypedRoleField(const RoleFieldRule& field, std::string_view text)
{
    switch (field.FieldKind) {
    case Kind::Number:
        return TypedNumber(text, field.MaxChars, field.DigitsOnly);
    case Kind::Flag:
        if (text == "0" || text == "1")
            return {std::nullopt, static_cast<std::uint32_t>(text[0] - '0')};
        return {text.empty() ? ValueFault::Empty : ValueFault::NotAFlag};
    case Kind::ReadOnly:
        break;
    }
    return {ValueFault::NotAFlag};
}

bool RoleNameAsLoaded(const SaveDocument& document, int member)
{
    const std::string& name = document.RoleNames[member];
    const RoleNameSource& loaded = document.RoleNameSources[member];
    return name.size() == loaded.Surname.size() + loaded.GivenName.size() &&
           name == loaded.Surname + loaded.GivenName;
}

std::optional<ShortRoleName> FindShortRoleName(const SaveDocument& document)
{
    for (int member = 0; member < PartySize; ++member) {
        const std::string& name = document.RoleNames[member];
        const RoleNameSource& loaded = document.RoleNameSources[member];
        if (name.size() == loaded.Surname.size() + loaded.GivenName.size() &&
            name == loaded.Surname + loaded.GivenName)
            continue;
        if (name.empty())
            return ShortRoleName{member, ValueFault::Empty};
        const std::optional<std::size_t> characters = CodePointCount(name);
        if (characters && *characters < static_cast<std::size_t>(RoleNameMinChars))
            return ShortRoleName{member, ValueFault::TooShort};
    }
    return std::nullopt;
}

std::optional<ValueFault> CheckTypedName(std::string_view utf8, int minChars, int maxChars)
{
    if (utf8.empty())
        return ValueFault::Empty;
    bool typeable = true;
    std::size_t characters = 0;
    if (!forEachCodePoint(utf8, [&](char32_t code) {
            typeable = typeable && IsNameCharacter(code);
            ++characters;
        }))
        return ValueFault::NotUtf8;
    if (HasHiddenCharacters(utf8))
        return ValueFault::HiddenCharacter;
    if (!typeable)
        return ValueFault::BadCharacter;
    if (characters > static_cast<std::size_t>(maxChars))
        return ValueFault::TooLong;
    if (characters < static_cast<std::size_t>(minChars))
        return ValueFault::TooShort;
    return std::nullopt;
}

} // namespace savefile
