// Export and import of the inventory and of the AoYi list of the member that
// the AoYi page shows: the file is chosen through the dialog seam, the core
// writes or reads it, and an import goes into the document model as one
// undoable step; the outcome is told in a message box. An AoYi list goes to
// the member the player picks, the one the file names picked first.
#pragma once

#include "ui/windows/DialogContext.h"

#include "savefile/Exchange.h"

namespace ui {

class AoYiPage;

class ExchangeCommands
{
public:
    ExchangeCommands(const DialogContext& context, const AoYiPage& aoYiPage);

    // The inventory (Items), or the AoYi list of the member shown on the
    // AoYi page (AoYi), to a JSON file; nothing without a loaded save.
    void exportFile(savefile::ExchangeKind kind);
    // The records of a JSON file into the inventory or a member's AoYi
    // list, as one undoable step; what was added and what was skipped, and
    // why, is shown.
    void importFile(savefile::ExchangeKind kind);

private:
    DialogContext m_context;
    const AoYiPage& m_aoYiPage;
};

} // namespace ui
