#include "ui/windows/RestoreBackup.h"

#include "ui/platform/PlatformDialogs.h"
#include "ui/platform/QtConversions.h"
#include "ui/text/Messages.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace ui {

namespace {

// When the backup was made, as its name gives it (the local time of the
// save).
QString madeAt(const savefile::BackupFile& backup)
{
    return fromUtf8(savefile::BackupTimeText(backup.Key));
}

} // namespace

RestoreBackupDialog::RestoreBackupDialog(const std::vector<savefile::BackupFile>& backups, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("RestoreDialog"));
    setWindowTitle(translated(RestoreDialogCaption));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(translated(RestoreDialogPrompt), this));

    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("BackupList"));
    m_list->setRootIsDecorated(false);
    m_list->setHeaderLabels({translated(RestoreTimeCaption), translated(RestoreSizeCaption)});
    for (const savefile::BackupFile& backup : backups) {
        auto* row = new QTreeWidgetItem(m_list);
        row->setText(0, madeAt(backup));
        row->setText(1, QLocale().formattedDataSize(static_cast<qint64>(backup.Size)));
        row->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        row->setToolTip(0, fromPath(backup.Path));
    }
    m_list->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_list->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    m_list->header()->setStretchLastSection(false);
    if (m_list->topLevelItemCount() > 0)
        m_list->setCurrentItem(m_list->topLevelItem(0));
    layout->addWidget(m_list);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(translated(RestoreButtonCaption));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_list, &QTreeWidget::itemActivated, this, &QDialog::accept);
    layout->addWidget(buttons);
    resize(420, 260);
}

int RestoreBackupDialog::chosen() const
{
    QTreeWidgetItem* current = m_list->currentItem();
    return current ? m_list->indexOfTopLevelItem(current) : -1;
}

std::optional<std::filesystem::path>
RestoreBackupDialog::chooseBackup(const std::filesystem::path& save, PlatformDialogs& dialogs, QWidget* owner)
{
    const std::vector<savefile::BackupFile> backups = savefile::ListBackups(save);
    if (backups.empty()) {
        dialogs.showMessage(owner, translated(NoticeTitle), QMessageBox::Information,
                            translated(NoBackupsMessage).arg(fromPath(save.filename())));
        return std::nullopt;
    }
    RestoreBackupDialog dialog(backups, owner);
    if (dialogs.runDialog(dialog) != QDialog::Accepted || dialog.chosen() < 0)
        return std::nullopt;
    return backups[static_cast<std::size_t>(dialog.chosen())].Path;
}

} // namespace ui
