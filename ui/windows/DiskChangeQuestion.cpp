/*
 * Asks what to do about a save file that has changed on disk, and lists what changed. ask() gets
 * the details from changes() and reduces the answer to whether the running save may go on. Taking
 * the disk version also answers no, and queues the load for later.
 */
#include "ui/windows/DiskChangeQuestion.h"

#include "ui/document/DocumentEditor.h"
#include "ui/platform/PlatformDialogs.h"
#include "ui/platform/QtConversions.h"
#include "ui/text/Messages.h"
#include "ui/windows/DifferenceList.h"

#include <QTimer>

namespace ui {

// Needs a loaded document, which ask() makes sure of before calling it.
QStringList DiskChangeQuestion::changes(DocumentEditor& document)
{
    const std::filesystem::path path = document.document()->SavePath;
    const ComparedSave onDisk = ReadSaveToCompare(path);
    if (!onDisk.Document)
        return {translated(ChangedOnDiskUnreadable).arg(ReadProblemText(onDisk.Outcome, path))};
    // The comparison starts from the file as loaded, not from the edited document, so the player's
    // own edits do not appear as changes on disk. Without that copy the question has no details.
    const std::optional<savefile::SaveDocument> asLoaded = document.session().fileAsLoaded();
    if (!asLoaded)
        return {};
    return QStringList{translated(ChangedOnDiskDetails)} +
           DifferenceLines(CompareWithTables(*asLoaded, *onDisk.Document, document.gameTables()));
}

bool DiskChangeQuestion::ask(DocumentEditor& document, PlatformDialogs& dialogs, QWidget* owner,
                             const std::function<void(const QString& path)>& load)
{
    if (document.document() == nullptr)
        return false;
    const QString path = fromPath(document.document()->SavePath);
    const QMessageBox::StandardButton answer =
        dialogs.askWithDetails(owner, QString::fromUtf8(ApplicationTitle), QMessageBox::Warning,
                               translated(ChangedOnDiskQuestion), changes(document),
                               {{Overwrite, translated(OverwriteButtonCaption)},
                                {TakeDiskVersion, translated(TakeDiskVersionCaption)},
                                {Cancel, translated(KeepEditsButtonCaption)}},
                               Overwrite | TakeDiskVersion | Cancel, Cancel);
    // The zero timer runs the load once control is back in the event loop, after the save has
    // unwound. The lambda holds copies of load and path because the call has ended by then, and
    // owner as context drops the load if that window is destroyed first.
    if (answer == TakeDiskVersion) {
        QTimer::singleShot(0, owner, [load, path] { load(path); });
        return false;
    }
    return answer == Overwrite;
}

} // namespace ui
