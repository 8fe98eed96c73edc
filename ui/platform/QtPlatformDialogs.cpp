#include "ui/platform/QtPlatformDialogs.h"

#include "ui/platform/Settings.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>

namespace ui {

void QtPlatformDialogs::showMessage(QWidget* owner, const QString& title, QMessageBox::Icon icon,
                                    const QString& text)
{
    // Errors also go to the program's error output, where a report of a
    // fault can quote them and a start without a desktop can see them.
    if (icon == QMessageBox::Critical)
        qWarning().noquote() << title + QStringLiteral(": ") + text;
    QMessageBox box(icon, title, text, QMessageBox::Ok, owner);
    // A path or an error in a message can be selected and copied.
    box.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    box.exec();
}

QMessageBox::StandardButton QtPlatformDialogs::ask(QWidget* owner, const QString& title,
                                                   QMessageBox::Icon icon, const QString& text,
                                                   QMessageBox::StandardButtons buttons,
                                                   QMessageBox::StandardButton defaultButton)
{
    QMessageBox box(icon, title, text, buttons, owner);
    box.setDefaultButton(defaultButton);
    box.setEscapeButton(buttons.testFlag(QMessageBox::Cancel) ? QMessageBox::Cancel : defaultButton);
    const int answer = box.exec();
    return buttons.testFlag(static_cast<QMessageBox::StandardButton>(answer))
               ? static_cast<QMessageBox::StandardButton>(answer)
               : defaultButton;
}

QString QtPlatformDialogs::chooseSaveFile(QWidget* owner)
{
    QFileDialog dialog(owner);
    dialog.setObjectName(QStringLiteral("OpenDialog1"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // Any name is returned, also one of a file that does not exist: the load
    // command passes over a missing file in silence.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(QStringLiteral("SAV Files (*.sav)"));
    dialog.setDefaultSuffix(QStringLiteral("sav"));
    // Where the last save was loaded from; on the first run the dialog
    // starts where the platform's own would.
    const QString folder = LastSaveFolder();
    if (!folder.isEmpty())
        dialog.setDirectory(folder);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

namespace {

QString jsonFilter()
{
    return QCoreApplication::translate("ui::QtPlatformDialogs", "JSON 文件 (*.json)");
}

} // namespace

QString QtPlatformDialogs::chooseExportFile(QWidget* owner, const QString& suggestedPath)
{
    QFileDialog dialog(owner);
    dialog.setObjectName(QStringLiteral("ExportDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(jsonFilter());
    dialog.setDefaultSuffix(QStringLiteral("json"));
    dialog.selectFile(suggestedPath);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

QString QtPlatformDialogs::chooseImportFile(QWidget* owner, const QString& folder)
{
    QFileDialog dialog(owner);
    dialog.setObjectName(QStringLiteral("ImportDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(jsonFilter());
    if (!folder.isEmpty())
        dialog.setDirectory(folder);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

QString QtPlatformDialogs::chooseFolder(QWidget* owner, const QString& title, const QString& folder)
{
    QFileDialog dialog(owner, title);
    dialog.setObjectName(QStringLiteral("FolderDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    if (!folder.isEmpty())
        dialog.setDirectory(folder);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

bool QtPlatformDialogs::openUrl(const QUrl& url)
{
    return QDesktopServices::openUrl(url);
}

int QtPlatformDialogs::runDialog(QDialog& dialog)
{
    return dialog.exec();
}

} // namespace ui
