/*
 * Makes text fit to show: hidden characters and invalid UTF-8 become visible escapes, and values
 * go into the numbered places of a message pattern. QuotedValue shortens a long value and keeps a
 * character count in CutFrom; FillText later escapes the text and adds a note with that count.
 * Because cutting comes before escaping, the limit applies to the value's own characters, not to
 * the longer escapes.
 */
#include "cli/ShownText.h"

#include "refdata/Utf8.h"
#include "savefile/NameRules.h"

#include <cstdio>
#include <vector>

namespace cli {

namespace {

void appendEscape(std::string& out, const char* format, unsigned value)
{
    // The longest escape, \U with eight digits, takes 10 characters and a null.
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, format, value);
    out += buffer;
}

} // namespace

std::string EscapedText(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        const refdata::Utf8Sequence sequence = refdata::DecodeUtf8At(text, pos);
        const auto code = static_cast<unsigned>(sequence.Code);
        if (!sequence.Valid)
            appendEscape(out, "\\x%02x", code);
        else if (!savefile::IsHiddenCharacter(sequence.Code))
            out.append(text.substr(pos, sequence.Length));
        else if (code < 0x80)
            appendEscape(out, "\\x%02x", code);
        else if (code <= 0xFFFF)
            appendEscape(out, "\\u%04x", code);
        else
            appendEscape(out, "\\U%08x", code);
        // Length must be at least 1 even for an invalid sequence, or the loop would never end.
        pos += sequence.Length;
    }
    return out;
}

FilledValue QuotedValue(std::string_view value)
{
    const refdata::Utf8Head head = refdata::HeadOfUtf8(value, MaxQuotedChars);
    if (!head.Cut)
        return FilledValue(std::string(value));
    FilledValue filled(std::string(head.Head) + "…");
    filled.CutFrom = head.Characters;
    return filled;
}

std::string FillText(std::string_view pattern, std::initializer_list<FilledValue> values,
                     std::string_view lengthNote)
{
    constexpr std::string_view ClosingQuote = "”";
    const std::vector<FilledValue> list(values);
    std::string result;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' && pattern[i + 1] <= '9') {
            // %1 gives index 0. A number beyond the list stays in the result as written.
            const auto index = static_cast<std::size_t>(pattern[i + 1] - '1');
            if (index < list.size()) {
                const FilledValue& value = list[index];
                result += EscapedText(value.Text);
                ++i;
                if (value.CutFrom != 0) {
                    // The closing quote is copied first so that the note stands outside the
                    // quotation. If the placeholder ends the pattern, i + 1 equals its size and
                    // substr gives an empty view instead of throwing.
                    if (pattern.substr(i + 1, ClosingQuote.size()) == ClosingQuote) {
                        result += ClosingQuote;
                        i += ClosingQuote.size();
                    }
                    result += FillText(lengthNote, {std::to_string(value.CutFrom)}, {});
                }
                continue;
            }
        }
        result += pattern[i];
    }
    return result;
}

} // namespace cli
