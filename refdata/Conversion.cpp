/*
 * Reads decimal text as 32-bit integers, allowing only leading spaces and one sign before the
 * digits. TryParseInt32 does the parsing and returns nothing on failure, which StrToInt turns into
 * a ConversionError; IdFromEntryText relies on StrToInt and so throws too.
 */
#include "Conversion.h"

#include <limits>

namespace refdata {

namespace {

std::string NotAnIntegerMessage(std::string_view text)
{
    std::string message = "'";
    message.append(text);
    message.append("' is not a valid integer value");
    return message;
}

} // namespace

ConversionError::ConversionError(std::string_view text)
    : std::runtime_error(NotAnIntegerMessage(text)), m_text(text)
{
}

std::optional<std::int32_t> TryParseInt32(std::string_view text)
{
    std::size_t pos = 0;
    while (pos < text.size() && text[pos] == ' ')
        ++pos;

    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }

    if (pos == text.size())
        return std::nullopt; // no digits

    // Accumulate the magnitude; the negative range reaches one further.
    const std::int64_t limit = negative ? -static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::min())
                                        : static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::max());
    std::int64_t magnitude = 0;
    for (; pos < text.size(); ++pos) {
        const char c = text[pos];
        if (c < '0' || c > '9')
            return std::nullopt;
        magnitude = magnitude * 10 + (c - '0');
        // Checking after each digit keeps the 64-bit magnitude from overflowing, however long the
        // text is.
        if (magnitude > limit)
            return std::nullopt;
    }
    // Negating in 64 bits lets "-2147483648" through, whose magnitude does not fit in 32 bits.
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

std::int32_t StrToInt(std::string_view text)
{
    if (const auto value = TryParseInt32(text))
        return *value;
    throw ConversionError(text);
}

std::int32_t IdFromEntryText(std::string_view entryText)
{
    // Without a dot, find returns npos and the whole text is parsed.
    return StrToInt(entryText.substr(0, entryText.find('.')));
}

} // namespace refdata
