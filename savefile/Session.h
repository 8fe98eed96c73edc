// One loaded save as a session, without windows: the document, the file it
// came from and what that file looked like when it was loaded or last saved,
// and the steps of the load, restore and save commands. The editor and the
// command line both run it; they differ only in how they ask the user and
// how they tell the outcome.
#pragma once

#include "Backups.h"
#include "Bytes.h"
#include "Container.h"
#include "Exchange.h"
#include "SafeSave.h"
#include "SaveDocument.h"
#include "SessionOutcome.h"
#include "WholeFile.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <utility>
#include <string>
#include <string_view>

namespace savefile {

// Told by a session as it changes its document, so that whoever shows the
// document (the editor's model) can follow. Each call comes from inside the
// session's command, at the point it names.
class SessionListener
{
public:
    virtual ~SessionListener() = default;
    // Before and after a load puts another document in place (a restore is
    // an exchange, which its caller tells of itself).
    virtual void replacing() {}
    virtual void replaced() {}
    // Before and after a save rebuilds the body from the records (which
    // normalises the items' Orders); after a failed rebuild the second call
    // does not come.
    virtual void rebuilding() {}
    virtual void rebuilt() {}
    // The document as it is now is the file on disk (written).
    virtual void markedSaved() {}
};

class Session
{
public:
    // Asked when the save file on disk is no longer what was loaded or last
    // saved: true lets the save back up and overwrite what is there now.
    using OverwriteQuestion = std::function<bool()>;
    // The local time that names a backup, read when a write begins.
    using Clock = std::function<BackupTime()>;

    Session() = default;
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Whom the session tells of its changes; nullptr for nobody.
    void setListener(SessionListener* listener) { m_listener = listener; }

    // The loaded save, or nullptr before the first load. Edits made through
    // the mutable one are saved by the next save().
    const SaveDocument* document() const { return m_document ? &*m_document : nullptr; }
    SaveDocument* document() { return m_document ? &*m_document : nullptr; }

    // Whether the document differs from the file it was loaded from or last
    // saved to. A load and a save clear it; whoever edits or exchanges
    // the document says so with setModified.
    bool isModified() const { return m_modified; }
    void setModified(bool modified) { m_modified = modified; }

    // Reads the save at path. It replaces the loaded one only when it has
    // been read whole; after any other outcome the loaded save stays as it
    // was.
    SessionOutcome open(const std::filesystem::path& path);
    // The same, from one buffer that is left in file when the save is
    // opened: the file's bytes as read, to compare with what a save would
    // write.
    SessionOutcome open(const std::filesystem::path& path, Bytes& file);

    // A restore of a backup, in two halves. The first reads the backup at
    // path whole into document, with the loaded save's path, so that it is
    // written to the save's own file, and only when the user saves. The
    // outcomes are open()'s, NothingLoaded before a load; the loaded save is
    // not touched.
    SessionOutcome readBackup(const std::filesystem::path& backup, std::optional<SaveDocument>& document) const;
    // The second: document and the loaded one change places, without
    // telling the listener (whoever exchanges them keeps its own history of
    // the two). The file on disk stays what was loaded or last saved; since
    // the document put in place is no edit of it, the save that replaces it
    // backs it up first, also when this session has backed it up before.
    // Throws std::logic_error before a load.
    void exchangeDocument(SaveDocument& document);

    // Saves the loaded save to its file: the check of the names (a name
    // changed into one shorter than the editor asks for is never written),
    // the check of the file on disk (asking before anything is rebuilt, and
    // again should it change once more before the replace), the rebuild of
    // the body, the write with its read-back check, the backup before the
    // first overwrite of the file, and the clean state.
    SessionOutcome save(const OverwriteQuestion& mayOverwriteChanged, const Clock& now);
    // The bytes of the file that the last save wrote, handed over once
    // (empty before a save, after a load and once taken): what the file on
    // disk is then expected to hold, for whoever words what changed in it.
    Bytes takeWrittenFile() { return std::exchange(m_written, {}); }

    // Export and import. Each needs a loaded save (std::logic_error before
    // a load).

    // The export file of the loaded save's inventory (Items) or of member's
    // AoYi list, and how many records it holds.
    struct ExportFile
    {
        std::string Content;
        std::size_t Count = 0;
    };
    ExportFile exportFile(ExchangeKind kind, int member, const refdata::ReferenceTables& tables) const;
    // Writes the export file to path (WriteExportFile); false when the file
    // system refuses.
    bool writeExport(ExchangeKind kind, int member, const refdata::ReferenceTables& tables,
                     const std::filesystem::path& path, std::size_t& count) const;

    // An import file: Status Read with its size and, unless it is larger
    // than an import file may be, its text; or why it was not read. A file
    // over the limit is judged by its size and never read.
    struct ImportFile
    {
        ReadStatus Status = ReadStatus::NotFound;
        std::uintmax_t Size = 0;
        std::string Content;
    };
    static ImportFile readImport(const std::filesystem::path& path);
    // What the import file would add to the loaded save, as it is now
    // (PlanImport); throws ExchangeError for a file refused whole.
    ImportPlan planImport(const ImportFile& file, const refdata::ReferenceTables& tables,
                          std::optional<int> member = std::nullopt) const;
    // Appends what plan adds, made on the document as it is now; the
    // document is then modified. The editor applies a plan through its undo
    // history instead.
    void applyImport(const ImportPlan& plan);

private:
    // The loaded save; throws std::logic_error before a load.
    const SaveDocument& loaded() const;

    // Puts document in place as the file found by opened, telling the
    // listener.
    void replace(SaveDocument document);

    std::optional<SaveDocument> m_document;
    // What the loaded save's file looked like when it was loaded or last
    // saved, and whether it has been backed up; a load starts it afresh.
    SaveGuard m_guard;
    bool m_modified = false;
    SessionListener* m_listener = nullptr;
    Bytes m_written;
};

} // namespace savefile
