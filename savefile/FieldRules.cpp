#include "FieldRules.h"

#include "refdata/Conversion.h"
#include "refdata/ReferenceTables.h"
#include "refdata/Utf8.h"

#include <array>

namespace savefile {

// The captions are marked for Qt's lupdate, which collects them for the
// windows' translations; the format core itself is Qt-free and takes the
// marked text as it stands.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(context, text) text
#endif

namespace {

using Kind = RoleFieldRule::Kind;

constexpr RoleFieldRule number(std::string_view name, std::size_t offset, const char* caption)
{
    return {name, offset, Kind::Number, RoleNumberMaxDigits, true, caption};
}

constexpr RoleFieldRule flag(std::string_view name, std::size_t offset, const char* caption)
{
    return {name, offset, Kind::Flag, 0, false, caption};
}

const std::array<RoleFieldRule, 22> Rules = {{
    number("MaxHP", offsetof(RoleData, MaxHP), QT_TRANSLATE_NOOP("Field", "生命上限")),
    number("MaxMP", offsetof(RoleData, MaxMP), QT_TRANSLATE_NOOP("Field", "真元上限")),
    number("MaxAP", offsetof(RoleData, MaxAP), QT_TRANSLATE_NOOP("Field", "内息上限")),
    number("HP", offsetof(RoleData, HP), QT_TRANSLATE_NOOP("Field", "生命")),
    number("MP", offsetof(RoleData, MP), QT_TRANSLATE_NOOP("Field", "真元")),
    number("AP", offsetof(RoleData, AP), QT_TRANSLATE_NOOP("Field", "内息")),
    number("WuJi", offsetof(RoleData, WuJi), QT_TRANSLATE_NOOP("Field", "武肌")),
    number("LingHui", offsetof(RoleData, LingHui), QT_TRANSLATE_NOOP("Field", "灵慧")),
    number("TiPo", offsetof(RoleData, TiPo), QT_TRANSLATE_NOOP("Field", "体魄")),
    number("QiMai", offsetof(RoleData, QiMai), QT_TRANSLATE_NOOP("Field", "气脉")),
    number("LingMin", offsetof(RoleData, LingMin), QT_TRANSLATE_NOOP("Field", "灵敏")),
    number("GeDang", offsetof(RoleData, GeDang), QT_TRANSLATE_NOOP("Field", "格挡")),
    number("JiYun", offsetof(RoleData, JiYun), QT_TRANSLATE_NOOP("Field", "机运")),
    number("ShanJi", offsetof(RoleData, ShanJi), QT_TRANSLATE_NOOP("Field", "闪击")),
    number("YiNian", offsetof(RoleData, YiNian), QT_TRANSLATE_NOOP("Field", "意念")),
    // The level box takes two characters of any kind: "-1" is stored as its
    // 32-bit pattern, a letter is no number.
    {"Level", offsetof(RoleData, Level), Kind::Number, LevelMaxChars, false,
     QT_TRANSLATE_NOOP("Field", "等级")},
    number("Exp", offsetof(RoleData, Exp), QT_TRANSLATE_NOOP("Field", "经验")),
    number("QLunExp", offsetof(RoleData, QLunExp), QT_TRANSLATE_NOOP("Field", "七轮经验")),
    number("QLunLevel", offsetof(RoleData, QLunLevel), QT_TRANSLATE_NOOP("Field", "七轮等级")),
    flag("isJoin", offsetof(RoleData, isJoin), QT_TRANSLATE_NOOP("Field", "已加入队伍")),
    flag("isFight", offsetof(RoleData, isFight), QT_TRANSLATE_NOOP("Field", "是否参战")),
    {"isDeath", offsetof(RoleData, isDeath), Kind::ReadOnly, 0, false,
     QT_TRANSLATE_NOOP("Field", "阵亡标记，不可修改")},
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

const char* const RoleNameCaption = QT_TRANSLATE_NOOP("Field", "姓名");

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
        const std::optional<std::size_t> units = Utf16Length(name);
        if (units && *units < static_cast<std::size_t>(RoleNameMinChars))
            return ShortRoleName{member, ValueFault::TooShort};
    }
    return std::nullopt;
}

std::optional<ValueFault> CheckTypedName(std::string_view utf8, int minChars, int maxChars)
{
    if (utf8.empty())
        return ValueFault::Empty;
    bool typeable = true;
    std::size_t units = 0;
    if (!forEachCodePoint(utf8, [&](char32_t code) {
            typeable = typeable && IsNameCharacter(code);
            units += code > 0xFFFF ? 2 : 1;
        }))
        return ValueFault::NotUtf8;
    if (!typeable)
        return ValueFault::BadCharacter;
    if (units > static_cast<std::size_t>(maxChars))
        return ValueFault::TooLong;
    if (units < static_cast<std::size_t>(minChars))
        return ValueFault::TooShort;
    return std::nullopt;
}

} // namespace savefile
