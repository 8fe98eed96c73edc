// Conversion of text to a signed 32-bit integer, as used for table ids and
// for the numbers that the user types.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace refdata {

// Text that is not a signed 32-bit decimal integer. what() is the English
// message "'x' is not a valid integer value"; text() is x, whole, for callers
// that word the message themselves.
class ConversionError : public std::runtime_error
{
public:
    explicit ConversionError(std::string_view text);

    const std::string& text() const noexcept { return m_text; }

private:
    std::string m_text;
};

// Optional leading blanks, an optional "+" or "-", then decimal digits, the
// value within the signed 32-bit range. Anything else gives nullopt.
std::optional<std::int32_t> TryParseInt32(std::string_view text);

// As TryParseInt32, but throws ConversionError ("'x' is not a valid integer
// value") for text that does not convert.
std::int32_t StrToInt(std::string_view text);

// The id in a selector's entry text: the characters before the first ".".
// Throws ConversionError when they are no integer.
std::int32_t IdFromEntryText(std::string_view entryText);

} // namespace refdata
