// The body rebuild before a save: normalises the items' Order values, then
// splices the edited records into a copy of the body, copying every byte
// that the editor does not model.
#pragma once

#include "SaveDocument.h"

#include <string>
#include <vector>

namespace savefile {

// Raises an Order that equals an earlier item's by 100 and recomputes
// NextOrder as one more than the highest Order.
void NormaliseItemOrders(SaveDocument& document);

// Runs the Order pass, then replaces SaveBody with the rebuilt body. Throws
// RebuildError and leaves SaveBody as it was when the body cannot be
// rebuilt.
void RebuildBody(SaveDocument& document);

// The surname and given name under which a member's name is written: the
// name's first whole UTF-8 character and the rest.
RoleNameSource SplitRoleName(const std::string& name);

} // namespace savefile
