/*
 * Decodes UTF-8 one sequence at a time, and on top of that checks whole texts and cuts a text to a
 * number of characters. Both loops step by the Length that DecodeUtf8At returns, which is at least
 * 1 even for bad bytes, so they always reach the end. The check stops at the first invalid
 * sequence, while the cut counts each invalid byte as one character.
 */
#include "Utf8.h"

#include <cstdint>
#include <cstring>

namespace refdata {

namespace {

bool IsContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

} // namespace

// Needs pos < text.size(), since the lead byte is read unchecked. Any malformed or truncated
// sequence gives the lead byte alone, with length 1 and not valid, so that a caller resumes at the
// very next byte.
Utf8Sequence DecodeUtf8At(std::string_view text, std::size_t pos)
{
    const auto lead = static_cast<unsigned char>(text[pos]);
    const Utf8Sequence single{lead, 1, lead < 0x80};
    if (lead < 0x80)
        return single;

    std::size_t length;
    char32_t code;
    // The allowed range of the second byte; it excludes overlong forms,
    // surrogates and code points above U+10FFFF.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
        if (lead == 0xE0)
            low = 0xA0;
        else if (lead == 0xED)
            high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;
    } else {
        return single; // a continuation byte, C0, C1 or F5 to FF
    }

    if (text.size() - pos < length)
        return single;
    const auto second = static_cast<unsigned char>(text[pos + 1]);
    if (second < low || second > high)
        return single;
    // Each further byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
    code = (code << 6) | (second & 0x3F);
    for (std::size_t i = 2; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[pos + i]);
        if (!IsContinuation(next))
            return single;
        code = (code << 6) | (next & 0x3F);
    }
    return {code, length, true};
}

Utf8Head HeadOfUtf8(std::string_view text, std::size_t maxChars)
{
    Utf8Head head;
    std::size_t end = text.size();
    for (std::size_t pos = 0; pos < text.size();) {
        // True at most once, as the count then moves on; the loop still runs to the end so that
        // Characters covers the whole text.
        if (head.Characters == maxChars)
            end = pos;
        ++head.Characters;
        pos += DecodeUtf8At(text, pos).Length;
    }
    head.Cut = end < text.size();
    head.Head = text.substr(0, end);
    return head;
}

bool IsValidUtf8(std::string_view bytes)
{
    const std::size_t size = bytes.size();
    std::size_t pos = 0;
    while (pos < size) {
        // Runs of ASCII, the bulk of a table, are checked eight bytes at a
        // time.
        while (size - pos >= 8) {
            std::uint64_t word;
            // Copied because the position need not be aligned for a 64-bit read.
            std::memcpy(&word, bytes.data() + pos, sizeof word);
            if ((word & 0x8080808080808080u) != 0)
                break;
            pos += 8;
        }
        if (pos == size)
            break;
        const Utf8Sequence sequence = DecodeUtf8At(bytes, pos);
        if (!sequence.Valid)
            return false;
        pos += sequence.Length;
    }
    return true;
}

} // namespace refdata
