// The one UTF-8 decoder of the program: the tables' check of their text, the
// name rules' count of characters, the rebuild's split of a name and the
// selectors' width estimate all step through text with it.
#pragma once

#include <cstddef>
#include <string_view>

namespace refdata {

// One step through UTF-8 text: the sequence that starts at a position.
struct Utf8Sequence
{
    char32_t Code = 0;      // the code point; the byte itself when not Valid
    std::size_t Length = 1; // bytes of the sequence; 1 when not Valid
    bool Valid = false;     // a strict UTF-8 sequence (below)
};

// The sequence that starts at pos (pos < text.size()). A strict sequence is
// no overlong form, no surrogate (U+D800 to U+DFFF), nothing above U+10FFFF
// and not cut short; any other lead byte is a step of one byte on its own.
Utf8Sequence DecodeUtf8At(std::string_view text, std::size_t pos);

// Whether bytes are valid UTF-8 throughout, strictly as above.
bool IsValidUtf8(std::string_view bytes);

// The start of a text, cut after maxChars characters, for a message that
// quotes a value of any length. A byte that starts no valid sequence counts
// as a character of its own.
struct Utf8Head
{
    std::string_view Head;      // the first maxChars characters, or the whole text
    std::size_t Characters = 0; // the characters of the whole text
    bool Cut = false;           // whether Head is shorter than the text
};
Utf8Head HeadOfUtf8(std::string_view text, std::size_t maxChars);

// Calls visit with each code point of text, in order; a byte that starts no
// valid sequence is visited as a character of its own.
template <typename Visit> void ForEachCodePoint(std::string_view text, Visit&& visit)
{
    for (std::size_t pos = 0; pos < text.size();) {
        const Utf8Sequence sequence = DecodeUtf8At(text, pos);
        visit(sequence.Code);
        pos += sequence.Length;
    }
}

} // namespace refdata
