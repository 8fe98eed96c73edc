#include "ui/document/SaveSession.h"

#include "savefile/Container.h"
#include "savefile/SaveErrors.h"
#include "savefile/Sections.h"

#include <optional>
#include <utility>

namespace ui {

namespace {

savefile::BackupTime backupTimeOf(const QDateTime& now)
{
    const QDate date = now.date();
    const QTime time = now.time();
    return {date.year(), date.month(), date.day(), time.hour(), time.minute(), time.second()};
}

SessionStatus statusOf(savefile::SaveStatus status)
{
    switch (status) {
    case savefile::SaveStatus::Saved:
        return SessionStatus::Saved;
    case savefile::SaveStatus::ChangedOnDisk:
        return SessionStatus::OverwriteDeclined;
    case savefile::SaveStatus::BackupFailed:
        return SessionStatus::BackupFailed;
    case savefile::SaveStatus::VerifyFailed:
        return SessionStatus::VerifyFailed;
    case savefile::SaveStatus::Locked:
        return SessionStatus::Busy;
    case savefile::SaveStatus::CannotReplace:
        break;
    }
    return SessionStatus::CannotReplace;
}

SessionOutcome ended(SessionStatus status, const savefile::BackupResult& backup = {})
{
    SessionOutcome outcome;
    outcome.Status = status;
    outcome.Backup = backup;
    return outcome;
}

SessionOutcome raised(const savefile::SaveError& error)
{
    SessionOutcome outcome;
    outcome.Status = SessionStatus::Raised;
    outcome.Message = error.what();
    return outcome;
}

} // namespace

SaveSession::SaveSession(QObject* parent) : QObject(parent) {}

SessionOutcome SaveSession::read(const std::filesystem::path& path, savefile::OpenResult& opened)
{
    try {
        opened = savefile::OpenSaveFile(path);
        if (opened.status == savefile::OpenStatus::NotFound)
            return ended(SessionStatus::NotFound);
        if (opened.status == savefile::OpenStatus::CannotOpen)
            return ended(SessionStatus::CannotOpen);
        if (!savefile::ReadSaveBody(*opened.document))
            return ended(SessionStatus::MalformedBody);
    } catch (const savefile::SaveError& error) {
        return raised(error);
    }
    return ended(SessionStatus::Opened);
}

SessionOutcome SaveSession::open(const std::filesystem::path& path)
{
    savefile::OpenResult opened;
    const SessionOutcome outcome = read(path, opened);
    if (outcome.Status != SessionStatus::Opened)
        return outcome;
    // The file as just read; its first overwrite backs it up.
    m_guard = savefile::SaveGuard{opened.fingerprint, false};
    m_editor.replaceDocument(std::move(*opened.document));
    return outcome;
}

SessionOutcome SaveSession::restore(const std::filesystem::path& backup)
{
    const savefile::SaveDocument* loaded = m_editor.document();
    if (loaded == nullptr)
        return ended(SessionStatus::NothingLoaded);
    savefile::OpenResult opened;
    const SessionOutcome outcome = read(backup, opened);
    if (outcome.Status != SessionStatus::Opened)
        return outcome;
    // The backup's content as the document of the save: it is written to
    // the save's own file, and only when the user saves. The file on disk
    // stays what was loaded or last saved, and the save that replaces it
    // backs it up first, also when this session has backed it up before.
    opened.document->SavePath = loaded->SavePath;
    m_guard.BackedUp = false;
    m_editor.replaceDocument(std::move(*opened.document));
    m_editor.markUnsaved();
    return outcome;
}

SessionOutcome SaveSession::save(const OverwriteQuestion& mayOverwriteChanged)
{
    const savefile::SaveDocument* document = m_editor.document();
    if (document == nullptr)
        return ended(SessionStatus::NothingLoaded);
    if (const std::optional<savefile::ShortRoleName> name = savefile::FindShortRoleName(*document)) {
        SessionOutcome outcome;
        outcome.Status = SessionStatus::NameRefused;
        outcome.Member = name->Member;
        outcome.NameFault = name->Fault;
        return outcome;
    }
    try {
        // Asked before the rebuild, so that No leaves the document as it is.
        const savefile::DiskCheck disk = savefile::CheckSaveOnDisk(document->SavePath, m_guard);
        if (disk.State == savefile::DiskState::Changed) {
            if (!mayOverwriteChanged())
                return ended(SessionStatus::OverwriteDeclined);
            m_guard.acceptChanged(disk.Found);
        }
        m_editor.rebuildBody();
        for (;;) {
            const savefile::SaveResult result =
                savefile::WriteSaveFile(*document, m_guard, backupTimeOf(m_clock()));
            if (result.Status == savefile::SaveStatus::Saved) {
                m_editor.markSaved();
                return ended(SessionStatus::Saved, result.Backup);
            }
            // Changed again since the question: asked again about what is
            // there now.
            if (result.Status == savefile::SaveStatus::ChangedOnDisk && mayOverwriteChanged()) {
                m_guard.acceptChanged(result.Found);
                continue;
            }
            return ended(statusOf(result.Status), result.Backup);
        }
    } catch (const savefile::RebuildError& error) {
        SessionOutcome outcome;
        outcome.Status = SessionStatus::RebuildFailed;
        outcome.Fault = error.fault();
        return outcome;
    } catch (const savefile::SaveError& error) {
        return raised(error);
    }
}

} // namespace ui
