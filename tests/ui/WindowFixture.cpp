/*
 * Scripted answers and recorded calls stand in for the user's part in a dialog, while synthetic
 * mouse, key and drop events drive the real main form. A test writes its saves into the window's
 * folder, queues answers in the dialogs, then triggers a command; the form's call to a dialog
 * takes the front of the matching queue and leaves a record to check afterwards. Queues are shared
 * by the whole life of a window, so answers must be queued in the order the form asks. Helpers
 * that cannot do their step throw through one function, and a further helper runs a body in a
 * child process without root's rights.
 */
#include "WindowFixture.h"

#include "savefile/Container.h"
#include "savefile/Sections.h"
#include "ui/platform/QtConversions.h"

#include <QApplication>
#include <QColor>
#include <QDialog>
#include <QDropEvent>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <cstring>
#include <fstream>
#include <stdexcept>

#ifndef _WIN32
#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace windowtest {

void FixtureFailed(const std::string& reason)
{
    qCritical("The test's fixture failed: %s", reason.c_str());
    throw std::runtime_error(reason);
}

namespace fs = std::filesystem;

void ScriptedDialogs::showMessage(QWidget* owner, const QString& title, QMessageBox::Icon icon,
                                  const QString& text)
{
    messages.append({owner, title, icon, text});
}

QMessageBox::StandardButton ScriptedDialogs::ask(QWidget* owner, const QString& title, QMessageBox::Icon icon,
                                                 const QString& text, QMessageBox::StandardButtons,
                                                 QMessageBox::StandardButton defaultButton)
{
    // Recorded before the answer is picked, so the question is on record whichever way it is
    // answered; askWithDetails() relies on it being the last entry.
    questions.append({owner, title, icon, text});
    // Answers are used up in order: with one Cancel queued, the first question gets Cancel and the
    // second gets its default button. An answer that no question took stays for the next one.
    return answers.isEmpty() ? defaultButton : answers.takeFirst();
}

QMessageBox::StandardButton ScriptedDialogs::askWithDetails(QWidget* owner, const QString& title,
                                                            QMessageBox::Icon icon, const QString& text,
                                                            const QStringList& details,
                                                            const QList<ButtonCaption>& captions,
                                                            QMessageBox::StandardButtons buttons,
                                                            QMessageBox::StandardButton defaultButton)
{
    const QMessageBox::StandardButton answer = ask(owner, title, icon, text, buttons, defaultButton);
    // ask() has just appended this question, so last() is the entry to complete.
    questions.last().details = details;
    for (const ButtonCaption& caption : captions)
        questions.last().captions << caption.Text;
    return answer;
}

QString ScriptedDialogs::chooseSaveFile(QWidget*)
{
    return fileNames.isEmpty() ? QString() : fileNames.takeFirst();
}

QString ScriptedDialogs::chooseExportFile(QWidget*, const QString& suggestedPath)
{
    // The proposal is recorded even when the queue is empty and the dialog counts as cancelled.
    suggestedExports.append(suggestedPath);
    return exportFileNames.isEmpty() ? QString() : exportFileNames.takeFirst();
}

QString ScriptedDialogs::chooseImportFile(QWidget*, const QString& folder)
{
    importStarts.append(folder);
    return importFileNames.isEmpty() ? QString() : importFileNames.takeFirst();
}

QString ScriptedDialogs::chooseFolder(QWidget*, const QString&, const QString& folder)
{
    folderStarts.append(folder);
    return folderNames.isEmpty() ? QString() : folderNames.takeFirst();
}

bool ScriptedDialogs::openUrl(const QUrl& url)
{
    openedUrls.append(url);
    return urlsOpen;
}

int ScriptedDialogs::runDialog(QDialog& dialog)
{
    return dialogHandler ? dialogHandler(dialog) : QDialog::Rejected;
}

void WriteTextFile(const fs::path& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
    // A failed open leaves the stream in a failed state, so this one check covers both the opening
    // and the output.
    if (!out)
        FixtureFailed("cannot write " + ui::toUtf8(ui::fromPath(path)));
}

namespace {

// Compares the raw bytes of two records, padding included. It suits plain records without
// pointers; a type that owns memory would compare addresses instead of contents.
template <typename T> bool sameBytes(const T& a, const T& b)
{
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

} // namespace

void WriteGameData(const fs::path& folder)
{
    fs::create_directories(folder);
    WriteTextFile(folder / "ItemInfo.dat",
                  "101|试剑|一把剑\n205|试甲|一副甲\n740|试药|一包药\n2001|试魂|一块石\n");
    // Only the places 7 and 8 have names; the list of saves shows a save at place 999 by its bare
    // number.
    WriteTextFile(folder / "MapInfo.dat",
                  std::string("7|") + SampleLocationName + "\n8|" + OtherLocationName + "\n");
    WriteTextFile(folder / "SkillInfo.dat", "1|试招一|一\n2|试招二|二\n3|试招三|三\n");
}

void WriteSave(const fs::path& path, const fixture::HeaderPlan& header, const fixture::BodyPlan& body,
               bool withThumbnail)
{
    fixture::WriteFileBytes(path, fixture::BuildSaveFile(header, fixture::BuildBody(body)));
    // Without a thumbnail none is written, but one left by an earlier call for the same path is
    // not removed either.
    if (withThumbnail) {
        QImage thumbnail(32, 24, QImage::Format_RGB32);
        thumbnail.fill(QColor(40, 90, 160));
        if (!thumbnail.save(ui::fromPath(savefile::ThumbnailPath(path)), "PNG"))
            FixtureFailed("cannot write the thumbnail of " + ui::toUtf8(ui::fromPath(path)));
    }
}

savefile::SaveDocument ReadDocument(const fs::path& path)
{
    savefile::OpenResult opened = savefile::OpenSaveFile(path);
    if (!opened.document || !savefile::ReadSaveBody(*opened.document))
        FixtureFailed("cannot read " + ui::toUtf8(ui::fromPath(path)));
    // Moved explicitly because the document is part of opened, not a local variable of its own,
    // and would otherwise be copied.
    return std::move(*opened.document);
}

bool SameContent(const savefile::SaveDocument& a, const savefile::SaveDocument& b)
{
    // The sizes are compared before the elements, so the index stays inside both lists.
    for (int m = 0; m < savefile::PartySize; ++m) {
        if (!sameBytes(a.Roles[m], b.Roles[m]) || a.AoYiHeads[m].size() != b.AoYiHeads[m].size())
            return false;
        for (std::size_t i = 0; i < a.AoYiHeads[m].size(); ++i) {
            if (!sameBytes(a.AoYiHeads[m][i], b.AoYiHeads[m][i]))
                return false;
        }
    }
    if (a.Items.size() != b.Items.size())
        return false;
    for (std::size_t i = 0; i < a.Items.size(); ++i) {
        if (!sameBytes(a.Items[i], b.Items[i]))
            return false;
    }
    // The path counts too: the same bytes read from two different files are not the same content
    // here.
    return a.SavePath == b.SavePath && a.SaveHeader == b.SaveHeader && a.SaveBody == b.SaveBody &&
           a.Money == b.Money && a.LocationId == b.LocationId && a.SaveDate == b.SaveDate &&
           a.RoleValues == b.RoleValues && a.RoleNames == b.RoleNames && a.NextOrder == b.NextOrder &&
           a.AoYiNames == b.AoYiNames;
}

Window::Window()
{
    // The tables must be on disk before the form is built, since it is given their folder.
    WriteGameData(dir / "GameData");
    form = std::make_unique<ui::TForm1>(dialogs, dir / "GameData");
    form->show();
    form->activateWindow();
    if (!QTest::qWaitForWindowActive(form.get()))
        FixtureFailed("the main window does not become active");
    // The tables may still be being read; the tests look at them at once.
    form->waitForTables();
}

// Members go in reverse order of declaration: the form first, then the dialogs and the folder that
// it was given.
Window::~Window() = default;

void Window::load(const fs::path& path)
{
    // The name joins the end of the queue, so a name left over from before would be taken first.
    // The click delivers its events directly, and the button's handler has run when it returns.
    dialogs.fileNames.append(ui::fromPath(path));
    click("Button1");
}

bool Window::drop(const QList<fs::path>& files)
{
    QMimeData data;
    QList<QUrl> urls;
    for (const fs::path& file : files)
        urls << QUrl::fromLocalFile(ui::fromPath(file));
    data.setUrls(urls);
    const QPointF where = form->rect().center();
    QDragEnterEvent enter(where.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(form.get(), &enter);
    // As in a real drag, a window that refuses the drag on entering gets no drop.
    if (!enter.isAccepted())
        return false;
    QDropEvent dropped(where, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(form.get(), &dropped);
    QCoreApplication::processEvents();
    return dropped.isAccepted();
}

void Window::click(const char* button)
{
    QTest::mouseClick(child<QPushButton>(button), Qt::LeftButton);
}

void Window::showPage(const char* page)
{
    child<QTabWidget>("PageControl1")->setCurrentWidget(child<QWidget>(page));
}

void Window::type(const char* edit, const QString& text)
{
    // Emptied by a key press, not by setText(), so that the box reports an edit by the user. The
    // keys go straight to the box and the focus stays where it is; a test that needs the box to be
    // left calls focus() afterwards.
    auto* box = child<QLineEdit>(edit);
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    typeMore(edit, text);
}

void Window::typeMore(const char* edit, const QString& text)
{
    // One key event per character, as a keyboard or an input method in
    // direct mode delivers it; QTest::keyClicks knows Latin-1 only.
    auto* box = child<QLineEdit>(edit);
    // Goes by UTF-16 units: "-5" gives two presses and two releases, and a character beyond the
    // basic plane would arrive as two halves.
    for (const QChar character : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(character));
        QApplication::sendEvent(box, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(character));
        QApplication::sendEvent(box, &release);
    }
}

void Window::focus(const char* control)
{
    child<QWidget>(control)->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
}

// The reference points into the form's document, so a save must be loaded and member must lie from
// 0 to PartySize - 1.
const savefile::RoleData& Window::role(int member) const
{
    return form->document()->Roles[member];
}

#ifdef _WIN32
int RunAsOrdinaryUser(const std::function<int()>& body)
{
    // The read-only attribute binds every user, administrators too.
    return body();
}
#else
int RunAsOrdinaryUser(const std::function<int()>& body)
{
    const pid_t pid = ::fork();
    // The child works on a copy of the program's memory: what body changes is not seen by the
    // parent, and just the exit status comes back. It leaves by _exit() so that the parent's exit
    // handlers and buffered output are not run a second time.
    if (pid == 0) {
        if (::geteuid() == 0) {
            const passwd* nobody = ::getpwnam("nobody");
            // The order matters: groups first, then the group, the user last, because once the
            // user is no longer root the groups can no longer be changed. A failure ends the child
            // with 90, which the caller gets as the result.
            if (nobody == nullptr || ::setgroups(0, nullptr) != 0 || ::setgid(nobody->pw_gid) != 0 ||
                ::setuid(nobody->pw_uid) != 0)
                ::_exit(90);
        }
        ::_exit(body());
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A child killed by signal 11 gives 111. A normal exit keeps the low eight bits of body's
    // result, so body should return small values, apart from 90 and from those above 100.
    if (WIFSIGNALED(status))
        return 100 + WTERMSIG(status);
    return WEXITSTATUS(status);
}
#endif

} // namespace windowtest
