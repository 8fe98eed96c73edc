// The message box that tells how a load, a save or the restore of a backup
// ended: title, icon and text from the table of outcome messages, with the
// outcome's own details (the error, the fault, the backup) filled in. An
// outcome that needs no word shows nothing.
#pragma once

#include "savefile/SessionOutcome.h"

class QWidget;

namespace ui {

class PlatformDialogs;

void ShowOutcome(PlatformDialogs& dialogs, QWidget* owner, const savefile::SessionOutcome& outcome);

} // namespace ui
