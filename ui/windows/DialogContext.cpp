/*
 * Reports a wrong value or missing tables through the context's error handler, over the owner
 * window.
 */
#include "ui/windows/DialogContext.h"

#include "ui/document/GameTables.h"
#include "ui/text/Messages.h"
#include "ui/widgets/ExitWatcher.h"

namespace ui {

void warnAndReturnFocus(const DialogContext& context, QWidget* control, const QString& text)
{
    context.Errors.showError(&context.Owner, text);
    // Comes after the message, since a box shown later would take the focus away again.
    returnFocus(control);
}

bool tablesNeededAreInUse(const DialogContext& context)
{
    if (context.TablesInUse.inUse())
        return true;
    context.Errors.showError(&context.Owner, translated(TablesNeededMessage));
    return false;
}

} // namespace ui
