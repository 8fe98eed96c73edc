// The real platform dialogs: QMessageBox, QFileDialog and the desktop's URL
// handler.
#pragma once

#include "ui/platform/PlatformDialogs.h"

namespace ui {

// Builds each message box and file dialog afresh for one call, runs it modally and hands back the
// answer, so the class keeps no state between calls. The choose methods return an empty text when
// the user cancels.
class QtPlatformDialogs : public PlatformDialogs
{
public:
    void showMessage(QWidget* owner, const QString& title, QMessageBox::Icon icon,
                     const QString& text) override;
    QMessageBox::StandardButton ask(QWidget* owner, const QString& title, QMessageBox::Icon icon,
                                    const QString& text, QMessageBox::StandardButtons buttons,
                                    QMessageBox::StandardButton defaultButton) override;
    // Shows up to 12 details under the question; from 13 on, an ellipsis follows the first 12 and
    // the whole list goes behind the details button. A caption whose button is not in the box is
    // passed over.
    QMessageBox::StandardButton askWithDetails(QWidget* owner, const QString& title, QMessageBox::Icon icon,
                                               const QString& text, const QStringList& details,
                                               const QList<ButtonCaption>& captions,
                                               QMessageBox::StandardButtons buttons,
                                               QMessageBox::StandardButton defaultButton) override;
    QString chooseSaveFile(QWidget* owner) override;
    QString chooseExportFile(QWidget* owner, const QString& suggestedPath) override;
    QString chooseImportFile(QWidget* owner, const QString& folder) override;
    QString chooseFolder(QWidget* owner, const QString& title, const QString& folder) override;
    bool openUrl(const QUrl& url) override;
    int runDialog(QDialog& dialog) override;
};

} // namespace ui
