// The characters a name may not hold, whoever sets it: the name boxes, the
// command line's set and the import all ask these. They are the characters
// that print nothing or change how the text around them prints: control
// characters, the format characters that hide, join or reorder text,
// noncharacters, and a name of combining marks alone, which shows as marks
// over nothing (or over the text before it). A name as the save held it is
// never checked: it is written back as it was.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace savefile {

// Whether a character prints nothing of its own or changes how other text
// prints: C0 and C1 controls and DEL; the soft hyphen; the line and
// paragraph separators; the zero-width characters and joiners; the
// direction marks, embeddings, overrides and isolates; the invisible
// operators and the deprecated format characters (U+2060 to U+206F); the
// byte-order mark; the interlinear annotation marks; the Mongolian vowel
// separator and the Arabic letter mark; the tag characters (U+E0000 to
// U+E007F); and every noncharacter (U+FDD0 to U+FDEF and the last two code
// points of each plane).
constexpr bool IsHiddenCharacter(char32_t c)
{
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F))
        return true;
    if (c == 0xAD || c == 0x61C || c == 0x180E || c == 0xFEFF)
        return true;
    if ((c >= 0x200B && c <= 0x200F) || (c >= 0x2028 && c <= 0x202E) || (c >= 0x2060 && c <= 0x206F))
        return true;
    if ((c >= 0xFFF9 && c <= 0xFFFB) || (c >= 0xE0000 && c <= 0xE007F))
        return true;
    return (c >= 0xFDD0 && c <= 0xFDEF) || (c & 0xFFFE) == 0xFFFE;
}

// Whether a character is a combining mark of the blocks that hold nothing
// else: the combining diacritical marks (U+0300 to U+036F), their
// extended set and supplement (U+1AB0 to U+1AFF, U+1DC0 to U+1DFF), those
// for symbols (U+20D0 to U+20FF) and the half marks (U+FE20 to U+FE2F). A
// name of these alone is refused; marks of the scripts' own blocks (such as
// Devanagari's vowel signs) follow letters of their script and are taken.
constexpr bool IsCombiningMark(char32_t c)
{
    return (c >= 0x300 && c <= 0x36F) || (c >= 0x1AB0 && c <= 0x1AFF) || (c >= 0x1DC0 && c <= 0x1DFF) ||
           (c >= 0x20D0 && c <= 0x20FF) || (c >= 0xFE20 && c <= 0xFE2F);
}

// The characters (code points) of a UTF-8 text, or nothing when it is not
// UTF-8. A name's length is counted in these: a character beyond U+FFFF
// counts once.
std::optional<std::size_t> CodePointCount(std::string_view utf8);

// Whether a UTF-8 name holds a hidden character or is made of combining
// marks alone; false for an empty name and for text that is not UTF-8.
bool HasHiddenCharacters(std::string_view utf8);

} // namespace savefile
