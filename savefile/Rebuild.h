// The body rebuild before a save: normalises the items' Order values, then
// splices the edited records into a copy of the body, copying every byte
// that the editor does not model.
#pragma once

#include "Gzip.h"
#include "SaveDocument.h"

#include <cstddef>
#include <span>
#include <string>
#include <vector>

namespace savefile {

// Raises an Order that equals an earlier item's by 100 and recomputes
// NextOrder as one more than the highest Order.
void NormaliseItemOrders(SaveDocument& document);

// Runs the Order pass, then replaces SaveBody with the rebuilt body, taking
// the places of its parts from document.Layout, and records the new body's
// layout. Throws RebuildError and leaves SaveBody as it was when the body
// cannot be rebuilt (its layout holds a fault, or a record cannot be written), BodyTooLarge when it would be
// larger than ceiling (what a load takes), so that no save is written that could not be read again.
void RebuildBody(SaveDocument& document, std::size_t ceiling = MaxBodySize);

// A piece of a rebuilt body: Length bytes from Offset of the current body
// (FromBody), or of the bytes written anew; or, when Held is set, the Length
// bytes at Held, records that the document holds in the body's own form,
// which are copied once, straight into the new body.
struct BodyPiece
{
    bool FromBody = true;
    std::size_t Offset = 0;
    std::size_t Length = 0;
    const std::uint8_t* Held = nullptr;
};

// Replaces body with its pieces put together in order. The body's runs must
// come in body order without overlapping. They are moved within body's
// buffer when its capacity holds the result, so that a large body is not
// held twice; a new buffer is filled otherwise.
void AssembleBody(Bytes& body, std::span<const BodyPiece> pieces, const Bytes& written);

// The surname and given name under which a member's name is written: the
// name's first whole UTF-8 character and the rest.
RoleNameSource SplitRoleName(const std::string& name);

} // namespace savefile
