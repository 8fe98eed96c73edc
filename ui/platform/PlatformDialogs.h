// The platform's modal parts that the windows use: message boxes, the
// file dialogs, the folder dialog and the browser. The windows receive one object of this
// interface, so tests can answer the dialogs and record the messages.
#pragma once

#include <QList>
#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <QUrl>

class QDialog;
class QWidget;

namespace ui {

class PlatformDialogs
{
public:
    virtual ~PlatformDialogs() = default;

    // A modal message box with an OK button, owned by owner; returns when the
    // user has closed it.
    virtual void showMessage(QWidget* owner, const QString& title, QMessageBox::Icon icon,
                             const QString& text) = 0;

    // A modal question with the given buttons, owned by owner; returns the
    // button the user chose, or defaultButton when the box is closed without
    // a choice.
    virtual QMessageBox::StandardButton ask(QWidget* owner, const QString& title, QMessageBox::Icon icon,
                                            const QString& text, QMessageBox::StandardButtons buttons,
                                            QMessageBox::StandardButton defaultButton) = 0;

    // A button of a question and the caption it shows instead of the
    // platform's own.
    struct ButtonCaption
    {
        QMessageBox::StandardButton Button;
        QString Text;
    };

    // A question as ask() puts it, with lines of detail under its text (all
    // of them behind the box's details button when there are many), its
    // buttons captioned as captions says. A platform that shows no details
    // asks the question alone.
    virtual QMessageBox::StandardButton askWithDetails(QWidget* owner, const QString& title,
                                                       QMessageBox::Icon icon, const QString& text,
                                                       const QStringList& details,
                                                       const QList<ButtonCaption>& captions,
                                                       QMessageBox::StandardButtons buttons,
                                                       QMessageBox::StandardButton defaultButton)
    {
        (void)details;
        (void)captions;
        return ask(owner, title, icon, text, buttons, defaultButton);
    }

    // The path chosen in the save file open dialog, or an empty text when the
    // user cancels. A typed name of a file that does not exist is returned
    // too.
    virtual QString chooseSaveFile(QWidget* owner) = 0;

    // The path of a JSON file to export to, chosen in a save dialog that
    // proposes suggestedPath; an empty text when the user cancels.
    virtual QString chooseExportFile(QWidget* owner, const QString& suggestedPath) = 0;

    // The JSON file to import, chosen in an open dialog that starts in
    // folder; an empty text when the user cancels.
    virtual QString chooseImportFile(QWidget* owner, const QString& folder) = 0;

    // A folder chosen in a folder dialog titled title that starts in folder;
    // an empty text when the user cancels.
    virtual QString chooseFolder(QWidget* owner, const QString& title, const QString& folder) = 0;

    // Opens a web address in the user's browser, or a local folder in the
    // file manager; false when the system has nothing to open it with.
    virtual bool openUrl(const QUrl& url) = 0;

    // Shows a dialog of the program's own modally and returns its result
    // (QDialog::Accepted or Rejected) once the user has closed it.
    virtual int runDialog(QDialog& dialog) = 0;
};

} // namespace ui
