// The restore dialog's preview: what restoring the backup selected would
// change in the loaded document as it is now, before anything is restored.
// Each backup is read once, when it is first selected.
#pragma once

#include "savefile/SaveDocument.h"

#include <QStringList>
#include <QWidget>

#include <filesystem>
#include <map>

namespace ui {

class DifferenceList;
class GameTables;

class BackupPreview : public QWidget
{
    Q_OBJECT

public:
    // What the backups are compared with, and the tables that name them.
    struct Source
    {
        const savefile::SaveDocument& Loaded;
        const GameTables& Tables;
    };

    BackupPreview(const Source& source, QWidget* parent);

    // Shows the differences of the backup at path from the loaded document,
    // or why it cannot be read.
    void showBackup(const std::filesystem::path& path);

    const DifferenceList& list() const { return *m_list; }

private:
    Source m_source;
    DifferenceList* m_list = nullptr;
    // The lines of the backups shown before.
    std::map<std::filesystem::path, QStringList> m_shown;
};

} // namespace ui
