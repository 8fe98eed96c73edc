/*
 * Lets the user pick one of a save's backups and returns its path; the restoring itself is left to
 * the caller. chooseBackup lists the backups, runs the dialog and turns the selected row back into
 * a path. The rows are created in the order of the backups, so a row's position doubles as an
 * index into that vector, both for the preview and for the result. Sorting or filtering the list
 * would break this link.
 */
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

RestoreBackupDialog::RestoreBackupDialog(const std::vector<savefile::BackupFile>& backups, QWidget* parent,
                                         const BackupPreview::Source* preview)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("RestoreDialog"));
    setWindowTitle(translated(RestoreDialogCaption));
    auto* layout = new QVBoxLayout(this);
    auto* prompt = new QLabel(translated(RestoreDialogPrompt), this);
    layout->addWidget(prompt);

    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("BackupList"));
    m_list->setRootIsDecorated(false);
    prompt->setBuddy(m_list);
    m_list->setAccessibleName(prompt->text());
    m_list->setHeaderLabels({translated(RestoreTimeCaption), translated(RestoreSizeCaption)});
    for (const savefile::BackupFile& backup : backups) {
        // Creating the item with the list as its parent appends it, which keeps row n at
        // backups[n].
        auto* row = new QTreeWidgetItem(m_list);
        row->setText(0, madeAt(backup));
        // Gives a readable size in the user's locale, such as 2.00 KiB for 2048 bytes in English.
        row->setText(1, QLocale().formattedDataSize(static_cast<qint64>(backup.Size)));
        row->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        row->setToolTip(0, fromPath(backup.Path));
    }
    m_list->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_list->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    // A tree's header stretches its last column by default, which would override the fit to
    // contents set for the sizes.
    m_list->header()->setStretchLastSection(false);
    layout->addWidget(m_list);
    if (preview != nullptr) {
        auto* shown = new BackupPreview(*preview, this);
        layout->addWidget(shown);
        // The handler captures backups by value because it runs after the constructor has
        // returned, when the caller's vector need not exist any more. It is connected before the
        // first row is made current below, so that the first backup is previewed at once.
        connect(m_list, &QTreeWidget::currentItemChanged, this,
                [this, shown, backups](QTreeWidgetItem* current) {
                    // current is null when no row is current, and the preview then stays as it is.
                    const int row = current ? m_list->indexOfTopLevelItem(current) : -1;
                    if (row >= 0)
                        shown->showBackup(backups[static_cast<std::size_t>(row)].Path);
                });
    }
    if (m_list->topLevelItemCount() > 0)
        m_list->setCurrentItem(m_list->topLevelItem(0));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(translated(RestoreButtonCaption));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Activating a row, for instance by a double click, accepts the dialog just as the restore
    // button does.
    connect(m_list, &QTreeWidget::itemActivated, this, &QDialog::accept);
    layout->addWidget(buttons);
    resize(420, preview != nullptr ? 460 : 260);
}

int RestoreBackupDialog::chosen() const
{
    // With nothing selected the result is -1, which callers must check before using it as an
    // index.
    QTreeWidgetItem* current = m_list->currentItem();
    return current ? m_list->indexOfTopLevelItem(current) : -1;
}

std::optional<std::filesystem::path> RestoreBackupDialog::chooseBackup(const std::filesystem::path& save,
                                                                       PlatformDialogs& dialogs,
                                                                       QWidget* owner,
                                                                       const BackupPreview::Source* preview)
{
    const std::vector<savefile::BackupFile> backups = savefile::ListBackups(save);
    // Without backups the dialog is not built at all; a notice names the save instead.
    if (backups.empty()) {
        dialogs.showMessage(owner, translated(NoticeTitle), QMessageBox::Information,
                            translated(NoBackupsMessage).arg(fromPath(save.filename())));
        return std::nullopt;
    }
    RestoreBackupDialog dialog(backups, owner, preview);
    // Cancelling and accepting without a selected row both count as no choice, so the index below
    // is never negative.
    if (dialogs.runDialog(dialog) != QDialog::Accepted || dialog.chosen() < 0)
        return std::nullopt;
    // The path is copied into the result, as backups ends with this call. Position 0 gives the
    // first backup listed.
    return backups[static_cast<std::size_t>(dialog.chosen())].Path;
}

} // namespace ui
