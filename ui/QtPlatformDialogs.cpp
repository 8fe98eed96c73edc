/*
 * Shows message boxes, questions and the open dialog modally over an owner window, and hands links
 * to the desktop. Each dialog is a local object that runs its own event loop in exec, so the
 * caller waits and gets the answer as a plain return value.
 */
#include "QtPlatformDialogs.h"

#include <QDesktopServices>
#include <QFileDialog>

namespace ui {

void QtPlatformDialogs::showMessage(QWidget* owner, const QString& title, QMessageBox::Icon icon,
                                    const QString& text)
{
    QMessageBox box(icon, title, text, QMessageBox::Ok, owner);
    box.exec();
}

QMessageBox::StandardButton QtPlatformDialogs::ask(QWidget* owner, const QString& title,
                                                   QMessageBox::Icon icon, const QString& text,
                                                   QMessageBox::StandardButtons buttons,
                                                   QMessageBox::StandardButton defaultButton)
{
    QMessageBox box(icon, title, text, buttons, owner);
    box.setDefaultButton(defaultButton);
    // Escape answers Cancel when that button is offered, otherwise the default: with Yes and No
    // and a default of No, it gives No.
    box.setEscapeButton(buttons.testFlag(QMessageBox::Cancel) ? QMessageBox::Cancel : defaultButton);
    const int answer = box.exec();
    // A result that is none of the offered buttons is turned into the default button.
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
    // An empty string tells the caller that no file was chosen.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

void QtPlatformDialogs::openUrl(const QUrl& url)
{
    QDesktopServices::openUrl(url);
}

} // namespace ui
