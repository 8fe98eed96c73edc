/*
 * Carries one save document through load, restore, save, export and import, turning a SaveError
 * raised during a load, restore or save into a SessionOutcome. A load reads into a local
 * OpenResult and moves it into the session only once it has been read whole. A save checks the
 * names, then the file on disk, rebuilds the body and writes it. The SaveGuard links the two: a
 * load starts it from the file's fingerprint, and a save hands it to the disk check and the write.
 * Commands that need a document report NothingLoaded or throw std::logic_error without one.
 */
#include "Session.h"

#include "FieldRules.h"
#include "Rebuild.h"
#include "SaveErrors.h"
#include "Sections.h"

#include <stdexcept>
#include <utility>

namespace savefile {

namespace {

SessionStatus statusOf(SaveStatus status)
{
    switch (status) {
    case SaveStatus::Saved:
        return SessionStatus::Saved;
    // save() gets here with ChangedOnDisk only after the user has answered no to the repeated
    // question, since a yes goes round its loop again.
    case SaveStatus::ChangedOnDisk:
        return SessionStatus::OverwriteDeclined;
    case SaveStatus::BackupFailed:
        return SessionStatus::BackupFailed;
    case SaveStatus::VerifyFailed:
        return SessionStatus::VerifyFailed;
    case SaveStatus::Locked:
        return SessionStatus::Busy;
    case SaveStatus::CannotReplace:
        break;
    }
    return SessionStatus::CannotReplace;
}

SessionOutcome ended(SessionStatus status, const BackupResult& backup = {})
{
    SessionOutcome outcome;
    outcome.Status = status;
    outcome.Backup = backup;
    return outcome;
}

SessionOutcome raised(const SaveError& error)
{
    SessionOutcome outcome;
    outcome.Status = SessionStatus::Raised;
    outcome.Message = error.what();
    return outcome;
}

// Reads the save at path whole into opened (keeping its bytes in file when
// given); Opened, or why not.
SessionOutcome read(const std::filesystem::path& path, OpenResult& opened, Bytes* file = nullptr)
{
    try {
        opened = file != nullptr ? OpenSaveFile(path, *file) : OpenSaveFile(path);
        // The document is dereferenced further down, so these two statuses have to return first.
        if (opened.status == OpenStatus::NotFound)
            return ended(SessionStatus::NotFound);
        if (opened.status == OpenStatus::CannotOpen)
            return ended(SessionStatus::CannotOpen);
        // On a malformed body, opened still holds a document; callers must test the outcome before
        // using it.
        if (!ReadSaveBody(*opened.document))
            return ended(SessionStatus::MalformedBody);
    } catch (const SaveError& error) {
        return raised(error);
    }
    return ended(SessionStatus::Opened);
}

} // namespace

void Session::replace(SaveDocument document)
{
    if (m_listener != nullptr)
        m_listener->replacing();
    m_document = std::move(document);
    // These bytes came from a save of the previous document, so they are dropped before replaced()
    // lets the listener look.
    m_written = {};
    if (m_listener != nullptr)
        m_listener->replaced();
}

SessionOutcome Session::open(const std::filesystem::path& path)
{
    OpenResult opened;
    const SessionOutcome outcome = read(path, opened);
    if (outcome.Status != SessionStatus::Opened)
        return outcome;
    // The file as just read; its first overwrite backs it up.
    m_guard = SaveGuard{opened.fingerprint, false};
    // Cleared before replace(), so replaced() already sees a clean session; during replacing(),
    // document() still gives the old save while isModified() is already false.
    m_modified = false;
    replace(std::move(*opened.document));
    return outcome;
}

SessionOutcome Session::open(const std::filesystem::path& path, Bytes& file)
{
    OpenResult opened;
    Bytes bytes;
    const SessionOutcome outcome = read(path, opened, &bytes);
    if (outcome.Status != SessionStatus::Opened)
        return outcome;
    m_guard = SaveGuard{opened.fingerprint, false};
    m_modified = false;
    replace(std::move(*opened.document));
    // Handed over last: after a failed open the caller's buffer keeps what it held.
    file = std::move(bytes);
    return outcome;
}

SessionOutcome Session::readBackup(const std::filesystem::path& backup,
                                   std::optional<SaveDocument>& document) const
{
    if (!m_document)
        return ended(SessionStatus::NothingLoaded);
    OpenResult opened;
    const SessionOutcome outcome = read(backup, opened);
    if (outcome.Status != SessionStatus::Opened)
        return outcome;
    // Without this the document would keep the path it was opened from, and a later save would go
    // there. The backup's own fingerprint is dropped, because m_guard still describes the save's
    // file.
    opened.document->SavePath = m_document->SavePath;
    document = std::move(opened.document);
    return outcome;
}

void Session::exchangeDocument(SaveDocument& document)
{
    if (!m_document)
        throw std::logic_error("no save is loaded");
    std::swap(*m_document, document);
    // Only the backup flag is reset. The fingerprint stays, since the exchange does not touch the
    // file on disk, and m_modified is left for the caller to set.
    m_guard.BackedUp = false;
}

SessionOutcome Session::save(const OverwriteQuestion& mayOverwriteChanged, const Clock& now)
{
    if (!m_document)
        return ended(SessionStatus::NothingLoaded);
    SaveDocument& document = *m_document;
    // Checked before anything else, so a refused name leaves the document and the guard untouched
    // and asks the user nothing.
    if (const std::optional<ShortRoleName> name = FindShortRoleName(document)) {
        SessionOutcome outcome;
        outcome.Status = SessionStatus::NameRefused;
        outcome.Member = name->Member;
        outcome.NameFault = name->Fault;
        return outcome;
    }
    try {
        // Asked before the rebuild, so that No leaves the document as it is.
        const DiskCheck disk = CheckSaveOnDisk(document.SavePath, m_guard);
        if (disk.State == DiskState::Changed) {
            if (!mayOverwriteChanged())
                return ended(SessionStatus::OverwriteDeclined);
            // The guard takes on the state the user just agreed to overwrite, so the write below
            // is judged against that and not against the older fingerprint.
            m_guard.acceptChanged(disk.Found);
        }
        if (m_listener != nullptr)
            m_listener->rebuilding();
        RebuildBody(document);
        if (m_listener != nullptr)
            m_listener->rebuilt();
        // The body is rebuilt once, but each attempt reads the clock anew. If the first write
        // finds the file changed, the user says yes and the second write succeeds, that makes one
        // rebuild and two clock readings.
        for (;;) {
            SaveResult result = WriteSaveFile(document, m_guard, now());
            if (result.Status == SaveStatus::Saved) {
                // The flag and the written bytes are set before markedSaved(), so the listener can
                // already read both.
                m_modified = false;
                m_written = std::move(result.Written);
                if (m_listener != nullptr)
                    m_listener->markedSaved();
                return ended(SessionStatus::Saved, result.Backup);
            }
            // Changed again since the question: asked again about what is
            // there now.
            if (result.Status == SaveStatus::ChangedOnDisk && mayOverwriteChanged()) {
                m_guard.acceptChanged(result.Found);
                continue;
            }
            return ended(statusOf(result.Status), result.Backup);
        }
    } catch (const RebuildError& error) {
        // RebuildError derives from SaveError, so its handler must come first; otherwise the fault
        // would be lost and only a message returned.
        SessionOutcome outcome;
        outcome.Status = SessionStatus::RebuildFailed;
        outcome.Fault = error.fault();
        return outcome;
    } catch (const SaveError& error) {
        return raised(error);
    }
}

const SaveDocument& Session::loaded() const
{
    if (!m_document)
        throw std::logic_error("no save is loaded");
    return *m_document;
}

Session::ExportFile Session::exportFile(ExchangeKind kind, int member,
                                        const refdata::ReferenceTables& tables) const
{
    const SaveDocument& document = loaded();
    if (kind == ExchangeKind::Items)
        return {ExportItems(document, tables), document.Items.size()};
    std::string content = ExportAoYi(document, member, tables);
    // member indexes the lists directly and must be a valid party slot; for Items it is ignored.
    return {std::move(content), document.AoYiHeads[member].size()};
}

bool Session::writeExport(ExchangeKind kind, int member, const refdata::ReferenceTables& tables,
                          const std::filesystem::path& path, std::size_t& count) const
{
    const ExportFile file = exportFile(kind, member, tables);
    // Set before the write, so the caller has the count even when false is returned.
    count = file.Count;
    return WriteExportFile(path, file.Content);
}

Session::ImportFile Session::readImport(const std::filesystem::path& path)
{
    ImportFile read;
    WholeText text = ReadWholeText(path, MaxImportFileBytes);
    read.Status = text.Status;
    read.Size = text.Size;
    if (text.Status == ReadStatus::Read)
        read.Content = std::move(text.Content);
    return read;
}

ImportPlan Session::planImport(const ImportFile& file, const refdata::ReferenceTables& tables,
                               std::optional<int> member) const
{
    // A file of exactly MaxImportFileBytes passes. A larger one has no text in Content, so it must
    // be refused here, before an empty string is planned as if it were the file. Status is not
    // looked at, so the caller checks it first.
    if (file.Size > MaxImportFileBytes)
        throw ExchangeError(ExchangeFault::TooLarge, std::to_string(file.Size));
    return PlanImport(loaded(), file.Content, tables, member);
}

void Session::applyImport(const ImportPlan& plan)
{
    if (!m_document)
        throw std::logic_error("no save is loaded");
    ApplyImport(*m_document, plan);
    // Set only once ApplyImport has returned, so an exception from it leaves the flag as it was.
    // The listener is not told of an import.
    m_modified = true;
}

} // namespace savefile
