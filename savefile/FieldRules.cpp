/*
 * Holds the table of editable and read-only role fields and checks typed text against it, turning
 * accepted text into the 32-bit pattern to store or a ValueFault that says why not. A caller finds
 * a row by name, passes it with the text to TypedRoleField, and gets a number parsed by
 * TypedNumber or a flag matched directly. The pool functions reach a RoleData through the offsets
 * in the same table. Names take a separate path: they are walked by code point, and a short name
 * is reported only if it differs from the one loaded.
 */
#include "FieldRules.h"

#include "RecordEdits.h"

#include "refdata/Conversion.h"
#include "refdata/ReferenceTables.h"
#include "refdata/Utf8.h"

#include <array>

namespace savefile {

namespace {

using Kind = RoleFieldRule::Kind;

constexpr RoleFieldRule number(std::string_view name, std::size_t offset, Translated caption)
{
    return {name, offset, Kind::Number, RoleNumberMaxDigits, true, caption};
}

constexpr RoleFieldRule flag(std::string_view name, std::size_t offset, Translated caption)
{
    return {name, offset, Kind::Flag, 0, false, caption};
}

// Pools below picks rows by index, so a row inserted or moved among the first six must be matched
// there. The size is fixed as well: with fewer than 22 rows the rest would be blank rules with an
// empty name and offset 0.
const std::array<RoleFieldRule, 22> Rules = {{
    number("MaxHP", offsetof(RoleData, MaxHP), {"生命上限", "生命上限", "Max HP"}),
    number("MaxMP", offsetof(RoleData, MaxMP), {"真元上限", "真元上限", "Max MP"}),
    number("MaxAP", offsetof(RoleData, MaxAP), {"内息上限", "內息上限", "Max AP"}),
    number("HP", offsetof(RoleData, HP), {"生命", "生命", "HP"}),
    number("MP", offsetof(RoleData, MP), {"真元", "真元", "MP"}),
    number("AP", offsetof(RoleData, AP), {"内息", "內息", "AP"}),
    number("WuJi", offsetof(RoleData, WuJi), {"武肌", "武肌", "Str"}),
    number("LingHui", offsetof(RoleData, LingHui), {"灵慧", "靈慧", "Wis"}),
    number("TiPo", offsetof(RoleData, TiPo), {"体魄", "體魄", "Con"}),
    number("QiMai", offsetof(RoleData, QiMai), {"气脉", "氣脈", "Qi"}),
    number("LingMin", offsetof(RoleData, LingMin), {"灵敏", "靈敏", "Agi"}),
    number("GeDang", offsetof(RoleData, GeDang), {"格挡", "格擋", "Blk"}),
    number("JiYun", offsetof(RoleData, JiYun), {"机运", "機運", "Luck"}),
    number("ShanJi", offsetof(RoleData, ShanJi), {"闪击", "閃擊", "Crit"}),
    number("YiNian", offsetof(RoleData, YiNian), {"意念", "意念", "Will"}),
    // The level box takes two characters of any kind: "-1" is stored as its
    // 32-bit pattern, a letter is no number.
    {"Level", offsetof(RoleData, Level), Kind::Number, LevelMaxChars, false,
     {"等级", "等級", "Lv"}},
    number("Exp", offsetof(RoleData, Exp), {"经验", "經驗", "XP"}),
    number("QLunExp", offsetof(RoleData, QLunExp), {"七轮经验", "七輪經驗", "Wheel XP"}),
    number("QLunLevel", offsetof(RoleData, QLunLevel), {"七轮等级", "七輪等級", "Wheel Lv"}),
    flag("isJoin", offsetof(RoleData, isJoin), {"已加入队伍", "已加入隊伍", "In party"}),
    flag("isFight", offsetof(RoleData, isFight), {"是否参战", "是否參戰", "Fights"}),
    {"isDeath", offsetof(RoleData, isDeath), Kind::ReadOnly, 0, false,
     {"阵亡标记，不可修改", "陣亡標記，不可修改", "Fallen flag, not editable"}},
}};

// Each pair is current, then maximum: rows 3 and 0 are HP and MaxHP. The members are references
// into Rules, so Rules has to stay defined above.
const std::array<PoolRule, 3> Pools = {{
    {Rules[3], Rules[0]},
    {Rules[4], Rules[1]},
    {Rules[5], Rules[2]},
}};

// The code points of a UTF-8 text, or nothing when it is not UTF-8.
template <typename Visit> bool forEachCodePoint(std::string_view utf8, Visit visit)
{
    // The whole text is validated before the first visit, so a caller's counters are still
    // untouched when this returns false.
    if (!refdata::IsValidUtf8(utf8))
        return false;
    refdata::ForEachCodePoint(utf8, visit);
    return true;
}

} // namespace

const Translated RoleNameCaption = {"姓名", "姓名", "Name"};

std::span<const RoleFieldRule> RoleFieldRules()
{
    return Rules;
}

std::span<const PoolRule> PoolRules()
{
    return Pools;
}

bool PoolAboveMaximum(const RoleData& role, const PoolRule& pool)
{
    // The cast to signed matters for a stored 0xFFFFFFFF: it counts as -1, which is not above a
    // maximum of 100.
    const auto current = static_cast<std::int32_t>(RoleField(role, pool.Current.Offset));
    const auto maximum = static_cast<std::int32_t>(RoleField(role, pool.Maximum.Offset));
    return current > maximum;
}

RoleData WithFullPools(RoleData role)
{
    // Works on the by-value copy, leaving the caller's record alone. A pool above its maximum is
    // lowered to it.
    for (const PoolRule& pool : Pools)
        SetRoleField(role, pool.Current.Offset, RoleField(role, pool.Maximum.Offset));
    return role;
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
    // A character beyond U+FFFF needs a surrogate pair in UTF-16, so U+4E00 followed by U+20000
    // gives 1 + 2 = 3.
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
    // Length is tested before content, so ten letters in a nine-digit box give TooLong, not
    // NotDigits.
    if (*length > static_cast<std::size_t>(maxChars))
        return {ValueFault::TooLong};
    if (digitsOnly) {
        for (const char c : text) {
            if (c < '0' || c > '9')
                return {ValueFault::NotDigits};
        }
    }
    // Nine digits reach at most 999999999, which fits a signed 32-bit number. Without digitsOnly a
    // sign can get this far: "-1" is stored as 4294967295.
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
        // The text must match exactly, so "01" is refused although its value would be 1.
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
    // Comparing sizes first avoids building the joined string when the lengths already differ.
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
        // Counts code points, not bytes: a single Chinese character takes three or more bytes in
        // UTF-8 but is still TooShort.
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
    // Has to come before the typeable test: IsNameCharacter also rejects hidden characters, so
    // they would otherwise be reported as BadCharacter.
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
