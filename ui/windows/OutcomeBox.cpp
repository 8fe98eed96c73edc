/*
 * Shows at most one message box for a session's outcome, with the status choosing title, icon and
 * text from a table and the outcome supplying the details.
 */
#include "ui/windows/OutcomeBox.h"

#include "ui/platform/ErrorHandler.h"
#include "ui/platform/PlatformDialogs.h"
#include "ui/platform/QtConversions.h"
#include "ui/text/OutcomeMessages.h"

#include <QDir>

namespace ui {

void ShowOutcome(PlatformDialogs& dialogs, QWidget* owner, const savefile::SessionOutcome& outcome)
{
    const OutcomeMessage& message = OutcomeMessageOf(outcome.Status);
    // A row without a title marks an outcome that is passed over in silence.
    if (message.Title == nullptr)
        return;
    QString text = translated(message.Text);
    // The first three cases fill placeholders in the text. A finished save instead gains a second
    // line, and only when a backup path is present. Other texts stay as the table has them.
    if (outcome.Status == SessionStatus::Raised)
        text = text.arg(ExplainedSaveError(QString::fromUtf8(outcome.Message)));
    else if (outcome.Status == SessionStatus::RebuildFailed)
        text = text.arg(translated(RebuildFaultTextOf(outcome.Fault)));
    else if (outcome.Status == SessionStatus::BackupFailed)
        text = text.arg(QDir::toNativeSeparators(fromPath(outcome.Backup.Path)),
                        translated(BackupFailureReasonOf(outcome.Backup.Status)));
    else if (outcome.Status == SessionStatus::Saved && !outcome.Backup.Path.empty())
        text += QLatin1Char('\n') +
                translated(SaveDoneBackupLine).arg(QDir::toNativeSeparators(fromPath(outcome.Backup.Path)));
    dialogs.showMessage(owner, translated(message.Title), message.Icon, text);
}

} // namespace ui
