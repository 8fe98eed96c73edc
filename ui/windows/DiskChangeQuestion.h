// The question that a save asks when the save file on disk is no longer what
// was loaded or last saved: what the other program (the game, usually)
// changed, the file on disk against the file as loaded, in the player's
// words, and three answers: overwrite it (backed up first), take the
// version on disk (a load of it), or cancel.
#pragma once

#include <QMessageBox>
#include <QString>
#include <QStringList>

#include <functional>

namespace ui {

class DocumentEditor;
class PlatformDialogs;

class DiskChangeQuestion
{
public:
    // The answers as the question's buttons.
    static constexpr QMessageBox::StandardButton Overwrite = QMessageBox::Yes;
    static constexpr QMessageBox::StandardButton TakeDiskVersion = QMessageBox::Open;
    static constexpr QMessageBox::StandardButton Cancel = QMessageBox::No;

    // What the question lists under its text: what changed from the file as
    // loaded to the file on disk, or why the file on disk cannot be read.
    static QStringList changes(DocumentEditor& document);

    // Asks about the loaded save's file; true lets the save overwrite it.
    // Taking the version on disk loads it through load once the save has
    // ended, so that the load asks about the unsaved edits as any load does.
    static bool ask(DocumentEditor& document, PlatformDialogs& dialogs, QWidget* owner,
                    const std::function<void(const QString& path)>& load);
};

} // namespace ui
