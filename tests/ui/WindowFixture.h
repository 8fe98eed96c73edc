// Support for the window tests: dialogs that answer from a script and record
// every message box, reference tables and saves written to a temporary
// folder, and the main window built on them.
#pragma once

#include "SaveFixture.h"

#include "savefile/SaveDocument.h"
#include "ui/platform/Language.h"
#include "ui/platform/PlatformDialogs.h"
#include "ui/windows/MainForm.h"

#include <QList>
#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace windowtest {

struct RecordedMessage
{
    QWidget* owner = nullptr;
    QString title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString text;
    // A question's lines of detail, and the captions given to its buttons.
    QStringList details = {};
    QStringList captions = {};
};

// Answers the open dialog with the queued file names (an empty name, or none
// left, is a cancel) and questions with the queued answers (none left: the
// default button), and records message boxes, questions and opened
// addresses.
class ScriptedDialogs : public ui::PlatformDialogs
{
public:
    void showMessage(QWidget* owner, const QString& title, QMessageBox::Icon icon,
                     const QString& text) override;
    QMessageBox::StandardButton ask(QWidget* owner, const QString& title, QMessageBox::Icon icon,
                                    const QString& text, QMessageBox::StandardButtons buttons,
                                    QMessageBox::StandardButton defaultButton) override;
    // Records the details and captions with the question; answers as ask().
    QMessageBox::StandardButton askWithDetails(QWidget* owner, const QString& title, QMessageBox::Icon icon,
                                               const QString& text, const QStringList& details,
                                               const QList<ButtonCaption>& captions,
                                               QMessageBox::StandardButtons buttons,
                                               QMessageBox::StandardButton defaultButton) override;
    QString chooseSaveFile(QWidget* owner) override;
    QString chooseExportFile(QWidget* owner, const QString& suggestedPath) override;
    QString chooseImportFile(QWidget* owner, const QString& folder) override;
    // Answers with the queued folders (none left: a cancel), recording where
    // the dialog started.
    QString chooseFolder(QWidget* owner, const QString& title, const QString& folder) override;
    bool openUrl(const QUrl& url) override;
    // Hands the dialog to dialogHandler, which plays the user; without one
    // the dialog is cancelled.
    int runDialog(QDialog& dialog) override;

    QStringList fileNames;
    std::function<int(QDialog&)> dialogHandler;
    // Answers of the export and import dialogs, what the export dialog
    // proposed and where the import dialog started.
    QStringList exportFileNames;
    QStringList importFileNames;
    QStringList suggestedExports;
    QStringList importStarts;
    QStringList folderNames;
    QStringList folderStarts;
    QList<QMessageBox::StandardButton> answers;
    QList<RecordedMessage> messages;
    QList<RecordedMessage> questions;
    QList<QUrl> openedUrls;
    // What openUrl answers: false plays a system with nothing to open with.
    bool urlsOpen = true;
};

// Ends the test because a step of the fixture failed, with the reason in the
// test's log: QtTest says only that an exception ended the test, not which.
[[noreturn]] void FixtureFailed(const std::string& reason);

// The location of the sample header (7) is listed; so is 8.
inline constexpr const char* SampleLocationName = "试验场";
inline constexpr const char* OtherLocationName = "别处";

// Writes text to path as it stands (UTF-8 bytes, no line-end translation).
void WriteTextFile(const std::filesystem::path& path, const std::string& text);

// Writes ItemInfo.dat, MapInfo.dat and SkillInfo.dat into folder.
void WriteGameData(const std::filesystem::path& folder);

// Writes a save built from header and body to path, and a thumbnail beside it
// unless withThumbnail is false.
void WriteSave(const std::filesystem::path& path, const fixture::HeaderPlan& header,
               const fixture::BodyPlan& body, bool withThumbnail = true);

// The document that the core reads from the save at path.
savefile::SaveDocument ReadDocument(const std::filesystem::path& path);

// Whether two documents hold the same header fields, body and records.
bool SameContent(const savefile::SaveDocument& a, const savefile::SaveDocument& b);

// The main window on scripted dialogs and tables of its own, shown and
// active so that focus changes behave as for a user.
class Window
{
public:
    Window();
    ~Window();

    template <typename Control> Control* child(const char* name) const
    {
        return form->findChild<Control*>(QString::fromLatin1(name));
    }
    // Runs the load command with path as the user's choice.
    void load(const std::filesystem::path& path);
    // Drops files on the window as a file manager does and lets the load
    // that follows run; returns whether the window took the drag.
    bool drop(const QList<std::filesystem::path>& files);
    // Clicks the named button.
    void click(const char* button);
    // Shows the named page of the tab control.
    void showPage(const char* page);
    // Replaces the text of the named edit box as a user typing it would.
    void type(const char* edit, const QString& text);
    // Types text at the cursor of the named edit box.
    void typeMore(const char* edit, const QString& text);
    // Moves the focus to the named control as the Tab key would and lets the
    // handlers that this sets off run.
    void focus(const char* control);
    // The member's record in the loaded document.
    const savefile::RoleData& role(int member) const;

    fixture::TempDir dir;
    ScriptedDialogs dialogs;
    std::unique_ptr<ui::TForm1> form;
};

// Runs body in a forked child that, when the tests run as root, has dropped
// to the unprivileged user "nobody", so that file permissions apply (a
// read-only save is then refused); returns body's result, or 100 + the
// signal number when the child dies. The rest of the test program keeps its
// own user, so a checkout that only root can read still works.
// On Windows, where the read-only attribute binds every user, body runs in
// this process.
int RunAsOrdinaryUser(const std::function<int()>& body);

// A test main that runs the test object.
#define WINDOW_TEST_MAIN(TestObject)                                                                         \
    int main(int argc, char* argv[])                                                                         \
    {                                                                                                        \
        QApplication app(argc, argv);                                                                        \
        /* The user's own settings stay untouched. */                                                        \
        QTemporaryDir settings;                                                                              \
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());                     \
        /* The program's own language, whatever the system's. */                                             \
        ui::InstallTranslations(ui::Language::SimplifiedChinese);                                            \
        TestObject test;                                                                                     \
        return QTest::qExec(&test, argc, argv);                                                              \
    }

} // namespace windowtest
