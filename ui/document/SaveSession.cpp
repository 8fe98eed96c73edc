#include "ui/document/SaveSession.h"

#include "ui/platform/QtConversions.h"
#include "ui/text/Messages.h"

#include <optional>

namespace ui {

namespace {

savefile::BackupTime backupTimeOf(const QDateTime& now)
{
    const QDate date = now.date();
    const QTime time = now.time();
    return {date.year(), date.month(), date.day(), time.hour(), time.minute(), time.second()};
}

} // namespace

SaveSession::SaveSession(QObject* parent) : QObject(parent) {}

SessionOutcome SaveSession::open(const std::filesystem::path& path)
{
    return m_core.open(path);
}

SessionOutcome SaveSession::restore(const std::filesystem::path& backup)
{
    std::optional<savefile::SaveDocument> restored;
    const SessionOutcome outcome = m_core.readBackup(backup, restored);
    if (outcome.Status != SessionStatus::Opened)
        return outcome;
    // The step is named by when the backup was made, as the restore dialog
    // lists it.
    const std::optional<savefile::BackupKey> key =
        savefile::ParseBackupName(restored->SavePath.filename(), backup.filename());
    const QString made = key ? fromUtf8(savefile::BackupTimeText(*key)) : fromPath(backup.filename());
    m_editor.restoreDocument(std::move(*restored), translated(StepRestoreText).arg(made));
    return outcome;
}

SessionOutcome SaveSession::save(const OverwriteQuestion& mayOverwriteChanged)
{
    return m_core.save(mayOverwriteChanged, [this] { return backupTimeOf(m_clock()); });
}

} // namespace ui
