// The three sections of the save body (role blocks, item section, AoYi
// section), found by their markers and read into a SaveDocument with the
// layout that records where they lie.
#pragma once

#include "BodyLayout.h"
#include "Bytes.h"
#include "SaveDocument.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace savefile {

// 1-based position of the first occurrence of pattern in text at or after
// start (0 counts as 1), or 0 when there is none.
std::size_t FindBytes(std::string_view pattern, const std::uint8_t* text, std::size_t textSize,
                      std::size_t start);
inline std::size_t FindBytes(std::string_view pattern, const Bytes& text, std::size_t start)
{
    return FindBytes(pattern, text.data(), text.size(), start);
}

// Walks body and records where its sections and records lie, or why it
// cannot be read (the layout's Fault). This is the one walk of a body's
// sections: everything else takes its places from the layout.
BodyLayout ReadBodyLayout(const Bytes& body);

// Reads the sections of document.SaveBody into the document, and their
// layout into document.Layout. Returns false
// for a malformed body; the document must then be dropped. Never changes
// SaveBody.
bool ReadSaveBody(SaveDocument& document);
// The same for a body held elsewhere: its sections and layout are read into
// records, whose SaveBody is left alone.
bool ReadSaveBody(const Bytes& body, SaveDocument& records);

} // namespace savefile
