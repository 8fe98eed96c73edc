// What the pages and the two editor dialogs reach of the program, instead of
// the main window: the document model, the reference tables and their
// indexes, the tables' source that says when they are replaced, the error
// handler, the dialog seam and the window they belong to; and the two ways
// in which a page or a dialog speaks up through them.
#pragma once

#include "ui/platform/ErrorHandler.h"

class QString;
class QWidget;

namespace refdata {
struct ReferenceTables;
class TableIndex;
} // namespace refdata

namespace ui {

class GameTables;
class PlatformDialogs;
class SaveEditor;

struct DialogContext
{
    SaveEditor& Editor;
    const refdata::ReferenceTables& Tables;
    const refdata::TableIndex& ItemIndex;
    const refdata::TableIndex& SkillIndex;
    // Holds the three above and signals when other tables replace them.
    const GameTables& TablesInUse;
    const ErrorHandler& Errors;
    PlatformDialogs& Dialogs;
    // The main window: it owns the messages of the pages, the item editor is
    // its child, the AoYi editor disables it while it is shown.
    QWidget& Owner;
};

// A handler of a page, for connect(), that runs inside the error handler
// with its messages owned by the main window.
template <typename Page>
auto guardedHandler(const DialogContext& context, Page* page, void (Page::*handler)())
{
    const ErrorHandler* errors = &context.Errors;
    QWidget* owner = &context.Owner;
    return [errors, owner, page, handler] { errors->run(owner, [page, handler] { (page->*handler)(); }); };
}

// Shows an error about the value of control and gives it the focus back.
void warnAndReturnFocus(const DialogContext& context, QWidget* control, const QString& text);

// Whether tables are in use, for a command that picks from them; says that
// they are needed when none are.
bool tablesNeededAreInUse(const DialogContext& context);

} // namespace ui
