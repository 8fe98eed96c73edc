/*
 * Counts and inspects the characters of a name, each function checking that the text is valid
 * UTF-8 before it walks the code points.
 */
#include "NameRules.h"

#include "refdata/Utf8.h"

namespace savefile {

std::optional<std::size_t> CodePointCount(std::string_view utf8)
{
    if (!refdata::IsValidUtf8(utf8))
        return std::nullopt;
    std::size_t count = 0;
    refdata::ForEachCodePoint(utf8, [&](char32_t) { ++count; });
    return count;
}

bool HasHiddenCharacters(std::string_view utf8)
{
    if (utf8.empty() || !refdata::IsValidUtf8(utf8))
        return false;
    bool hidden = false;
    // Would stay true for empty text, hence the early return above.
    bool marksOnly = true;
    refdata::ForEachCodePoint(utf8, [&](char32_t code) {
        hidden = hidden || IsHiddenCharacter(code);
        marksOnly = marksOnly && IsCombiningMark(code);
    });
    return hidden || marksOnly;
}

} // namespace savefile
