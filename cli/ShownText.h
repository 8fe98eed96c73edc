// How the command line prints values it does not control: names from the
// save and the tables, paths, and the values a user gave. Printed as they
// are, a control character could move the cursor, clear the screen or set
// the terminal's title, and a direction override could turn the line round;
// a value of megabytes would fill the screen.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

namespace cli {

// The most characters of a refused value that a message quotes.
constexpr std::size_t MaxQuotedChars = 64;

// text with each hidden character (savefile::IsHiddenCharacter: controls,
// format characters, noncharacters) written as a visible escape: "\x1b" for
// one below U+0080, "\u202e" up to U+FFFF, "\U000e0041" beyond; a byte that
// is no UTF-8 as "\xff". Other characters, backslashes among them, stay.
std::string EscapedText(std::string_view text);

// A value to fill into a message: its text, and for a refused value cut
// short, how many characters the whole value has (0: not cut).
struct FilledValue
{
    FilledValue(std::string text) : Text(std::move(text)) {}
    FilledValue(const char* text) : Text(text) {}

    std::string Text;
    std::size_t CutFrom = 0;
};

// A refused value as a message quotes it: at most MaxQuotedChars
// characters, with "…" where it is cut.
FilledValue QuotedValue(std::string_view value);

// pattern with "%1" to "%9" replaced by the values, each escaped. After a
// value that was cut, the message says how long the value was, behind the
// closing quote that follows it, if any; lengthNote is that sentence with
// "%1" for the number of characters.
std::string FillText(std::string_view pattern, std::initializer_list<FilledValue> values,
                     std::string_view lengthNote);

} // namespace cli
