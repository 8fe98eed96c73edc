// What the two editor dialogs reach of the program, instead of the main
// window: the document model, the reference tables and their indexes, the
// tables' source that says when they are replaced, the error handler, the
// dialog seam and the window they belong to.
#pragma once

class QWidget;

namespace refdata {
struct ReferenceTables;
class TableIndex;
} // namespace refdata

namespace ui {

class ErrorHandler;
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
    // The main window: the item editor is its child, the AoYi editor
    // disables it while it is shown.
    QWidget& Owner;
};

} // namespace ui
