/*
 * Joins the session, which reads and writes save files, to the editor, which keeps the undo
 * history of the same document. open() and save() hand the work to the session and, on success
 * alone, take over the bytes of the file as it now stands. restore() goes through the editor
 * instead, so that it becomes an undoable step, and leaves those bytes alone. fileAsLoaded()
 * parses them afresh whenever it is called.
 */
#include "ui/document/SaveSession.h"

#include "savefile/Container.h"
#include "savefile/SaveErrors.h"
#include "savefile/Sections.h"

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
    savefile::Bytes file;
    const SessionOutcome outcome = m_core.open(path, file);
    // On any other outcome the old bytes stay, and so keep matching the document that is still
    // loaded.
    if (outcome.Status == SessionStatus::Opened)
        m_loadedFile = std::move(file);
    return outcome;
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
    // A file name that does not parse as a backup's names the step by itself. The key has to be
    // taken before the next line moves restored away.
    const QString made = key ? fromUtf8(savefile::BackupTimeText(*key)) : fromPath(backup.filename());
    m_editor.restoreDocument(std::move(*restored), translated(StepRestoreText).arg(made));
    return outcome;
}

SessionOutcome SaveSession::save(const OverwriteQuestion& mayOverwriteChanged)
{
    // The clock goes in as a callable, so the time is taken when the session asks for it, not when
    // save() starts.
    const SessionOutcome outcome =
        m_core.save(mayOverwriteChanged, [this] { return backupTimeOf(m_clock()); });
    if (outcome.Status == SessionStatus::Saved)
        m_loadedFile = m_core.takeWrittenFile();
    return outcome;
}

std::optional<savefile::SaveDocument> SaveSession::fileAsLoaded() const
{
    if (m_loadedFile.empty())
        return std::nullopt;
    try {
        savefile::SaveDocument document = savefile::ParseSaveFile(m_loadedFile);
        // Bytes can fail in two ways, a SaveError thrown or a body that does not read; both end in
        // nullopt.
        if (savefile::ReadSaveBody(document))
            return document;
    } catch (const savefile::SaveError&) {
    }
    return std::nullopt;
}

} // namespace ui
