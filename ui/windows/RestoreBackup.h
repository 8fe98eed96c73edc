// The list of a save's backups that the restore command offers: when each
// was made, newest first, and its size; the user picks one to restore.
#pragma once

#include "savefile/Backups.h"

#include <QDialog>

#include <vector>

class QTreeWidget;

namespace ui {

class RestoreBackupDialog : public QDialog
{
    Q_OBJECT

public:
    // backups as ListBackups gives them, newest first; the newest is
    // selected.
    RestoreBackupDialog(const std::vector<savefile::BackupFile>& backups, QWidget* parent);

    // The position in backups of the one selected, or -1.
    int chosen() const;

private:
    QTreeWidget* m_list = nullptr;
};

} // namespace ui
