// One loaded save as a session, without windows: the document model, the
// file the save came from and what that file looked like when it was loaded
// or last saved, the clock that names its backups, and the steps of the load
// and save commands. A window asks the user what only the user can answer,
// calls open() or save() and shows the outcome.
#pragma once

#include "ui/document/SaveEditor.h"

#include "savefile/Container.h"
#include "savefile/SafeSave.h"
#include "savefile/SessionOutcome.h"

#include <QDateTime>
#include <QObject>

#include <filesystem>
#include <functional>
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

    // The clock whose local time names the backups; tests set their own.
    void setClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }

    // Reads the save at path. It replaces the loaded one (and the editor
    // signals documentReplaced) only when it has been read whole; after any
    // other outcome the loaded save stays as it was.
    SessionOutcome open(const std::filesystem::path& path);

    // Reads the backup at path as the loaded save's document: the document
    // keeps the save's path and is unsaved, and nothing is written until
    // save(), which backs up the file on disk first. The outcomes are
    // open()'s, NothingLoaded before a load; after any outcome but Opened the
    // loaded save stays as it was.
    SessionOutcome restore(const std::filesystem::path& backup);

    // Asked when the save file on disk is no longer what was loaded or last
    // saved: true lets the save back up and overwrite what is there now.
    using OverwriteQuestion = std::function<bool()>;

    // Saves the loaded save to its file: the check of the names (a name
    // changed into one shorter than the editor asks for is never written),
    // the check of the file on disk, the
    // rebuild of the body, the write with its read-back check, the backup
    // before the first overwrite of the file, and the clean state.
    SessionOutcome save(const OverwriteQuestion& mayOverwriteChanged);

private:
    // Reads the save at path whole into opened; Opened, or why not.
    static SessionOutcome read(const std::filesystem::path& path, savefile::OpenResult& opened);

    SaveEditor m_editor;
    // What the loaded save's file looked like when it was loaded or last
    // saved, and whether it has been backed up; a load starts it afresh.
    savefile::SaveGuard m_guard;
    std::function<QDateTime()> m_clock = [] { return QDateTime::currentDateTime(); };
};

} // namespace ui
