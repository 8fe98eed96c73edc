// The list of a save's backups that the restore command offers: when each
// was made, newest first, and its size; the user picks one to restore.
#pragma once

#include "ui/windows/BackupPreview.h"

#include "savefile/Backups.h"

#include <QDialog>

#include <filesystem>
#include <optional>
#include <vector>

class QTreeWidget;

namespace ui {

class PlatformDialogs;

class RestoreBackupDialog : public QDialog
{
    Q_OBJECT

public:
    // backups as ListBackups gives them, newest first; the newest is
    // selected. With a preview source, the dialog shows what restoring the
    // backup selected would change.
    RestoreBackupDialog(const std::vector<savefile::BackupFile>& backups, QWidget* parent,
                        const BackupPreview::Source* preview = nullptr);

    // The position in backups of the one selected, or -1.
    int chosen() const;

    // Offers the backups of the save at save, or says that it has none;
    // the backup picked, or nothing.
    static std::optional<std::filesystem::path> chooseBackup(const std::filesystem::path& save,
                                                             PlatformDialogs& dialogs, QWidget* owner,
                                                             const BackupPreview::Source* preview = nullptr);

private:
    QTreeWidget* m_list = nullptr;
};

} // namespace ui
