// The editor's face of the session (savefile::Session, which holds the
// document, the file it came from and the steps of the load and save
// commands): the document model with its undo history on the session's
// document, and the clock of the local time that names the backups. A window
// asks the user what only the user can answer, calls open() or save() and
// shows the outcome.
#pragma once

#include "ui/document/SaveEditor.h"

#include "savefile/Session.h"
#include "savefile/SessionOutcome.h"

#include <QDateTime>
#include <QObject>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace ui {

// The outcome types live in the format core, where the texts that tell
// them can reach them without the document.
using savefile::SessionOutcome;
using savefile::SessionStatus;

class SaveSession : public QObject
{
    Q_OBJECT

public:
    explicit SaveSession(QObject* parent = nullptr);

    // The document model: every edit of the loaded save goes through it.
    SaveEditor& editor() { return m_editor; }
    const SaveEditor& editor() const { return m_editor; }
    // The loaded save, or nullptr before the first load.
    const savefile::SaveDocument* document() const { return m_editor.document(); }
    // The session itself, for what reads the loaded save without editing it.
    const savefile::Session& core() const { return m_core; }

    // The clock whose local time names the backups; tests set their own.
    void setClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }

    // Reads the save at path. It replaces the loaded one (and the editor
    // signals documentReplaced) only when it has been read whole; after any
    // other outcome the loaded save stays as it was.
    SessionOutcome open(const std::filesystem::path& path);

    // Reads the backup at path as the loaded save's document, one step of
    // the edit history that undo takes back: the document keeps the save's
    // path and is unsaved, and nothing is written until save(), which backs
    // up the file on disk first. The outcomes are open()'s, NothingLoaded
    // before a load; after any outcome but Opened the loaded save stays as
    // it was.
    SessionOutcome restore(const std::filesystem::path& backup);

    // Asked when the save file on disk is no longer what was loaded or last
    // saved: true lets the save back up and overwrite what is there now.
    using OverwriteQuestion = savefile::Session::OverwriteQuestion;

    // Saves the loaded save to its file: the check of the names (a name
    // changed into one shorter than the editor asks for is never written),
    // the check of the file on disk, the
    // rebuild of the body, the write with its read-back check, the backup
    // before the first overwrite of the file, and the clean state.
    SessionOutcome save(const OverwriteQuestion& mayOverwriteChanged);

    // The save file as it was loaded or last saved, read into a document of
    // its own, so that the file on disk can be compared with it; nothing
    // before a load (or when the bytes kept do not read, which a file that
    // loaded never does). A restore leaves it: the file is still the one
    // loaded or saved.
    std::optional<savefile::SaveDocument> fileAsLoaded() const;

private:
    savefile::Session m_core;
    // Constructed after the session, whose document it edits.
    SaveEditor m_editor{m_core};
    std::function<QDateTime()> m_clock = [] { return QDateTime::currentDateTime(); };
    // The file as loaded or last saved: its bytes, which are smaller than
    // the body.
    savefile::Bytes m_loadedFile;
};

} // namespace ui
