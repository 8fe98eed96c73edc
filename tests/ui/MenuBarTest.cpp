// The main window's menu bar: the client area below it keeps its size and
// places, the commands and their keys, the recent saves, the edit history,
// the restore of a backup, the language and the about box.
#include "WindowFixture.h"

#include "savefile/Backups.h"
#include "ui/Version.h"
#include "ui/platform/Language.h"
#include "ui/platform/QtConversions.h"
#include "ui/platform/Settings.h"
#include "ui/windows/AddItem.h"
#include "ui/windows/SkillEdit.h"

#include <QAbstractItemView>
#include <QAction>
#include <QDateTime>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <QUndoStack>
#include <QUndoView>

using namespace windowtest;
namespace fs = std::filesystem;
using fixture::Bytes;

class MenuBarTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Tamsoril"), QStringLiteral("Tamsoril"))
            .clear();
        w = std::make_unique<Window>();
        now = QDateTime(QDate(2026, 12, 16), QTime(14, 15, 30));
        w->form->setClock([this] { return now; });
    }
    void cleanup() { w.reset(); }

    void clientAreaKeepsItsSizeAndPlaces();
    void commandsRunFromTheMenuAndTheirKeys();
    void recentSavesNewestFirstAndGoneOnesDisabled();
    void undoNamesTheStepAndTheHistoryGoesBackToAnyStep();
    void restoredBackupIsTheUnsavedDocumentOfTheSave();
    void backupThatDoesNotLoadChangesNothing();
    void restoreIsOneStepThatUndoTakesBack();
    void languageIsRememberedForTheNextStart();
    void aboutNamesTheVersions();

private:
    fs::path writeSave(const char* name, std::int32_t money = 100)
    {
        const fs::path path = w->dir.path() / name;
        WriteSave(path, {money, 7, {2013, 9, 6}}, fixture::SampleBody());
        return path;
    }
    QAction* action(const char* name) const { return w->child<QAction>(name); }
    QString lastMessage() const { return w->dialogs.messages.isEmpty() ? QString() : w->dialogs.messages.last().text; }
    void editAndSave(const QString& money)
    {
        w->type("Edit25", money);
        w->click("Button2");
    }

    std::unique_ptr<Window> w;
    QDateTime now;
};

void MenuBarTest::clientAreaKeepsItsSizeAndPlaces()
{
    QWidget* client = w->form->clientArea();
    auto* bar = w->child<QMenuBar>("MenuBar1");
    QVERIFY(client && bar);
    QCOMPARE(client->size(), QSize(467, 443));
    QCOMPARE(client->mapTo(w->form.get(), QPoint()), QPoint(0, bar->height()));
    QCOMPARE(w->form->size(), QSize(467, 443 + bar->height()));
    qInfo("menu bar height: %d px", bar->height());
    // Places in the client area, as without a menu bar.
    QCOMPARE(w->child<QGroupBox>("GroupBox2")->parentWidget(), client);
    QCOMPARE(w->child<QGroupBox>("GroupBox2")->geometry(), QRect(8, 8, 451, 53));
    QCOMPARE(w->child<QTabWidget>("PageControl1")->geometry(), QRect(8, 67, 449, 354));
    QCOMPARE(w->child<QPushButton>("Button1")->mapTo(client, QPoint()), QPoint(8 + 119, 8 + 17));
    // The dialogs, of fixed size, offer no maximize; the main window, which
    // grows, does.
    ui::TForm2 form2(w->form->dialogContext());
    ui::TForm3 form3(w->form->dialogContext());
    for (QWidget* window : {static_cast<QWidget*>(&form2), static_cast<QWidget*>(&form3)})
        QVERIFY2(!window->windowFlags().testFlag(Qt::WindowMaximizeButtonHint), qPrintable(window->objectName()));
    QVERIFY(w->form->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
}

void MenuBarTest::commandsRunFromTheMenuAndTheirKeys()
{
    const struct
    {
        const char* action;
        QKeySequence keys;
        bool enabledBeforeLoad;
    } commands[] = {
        {"LoadAction", QKeySequence::Open, true},    {"SaveAction", QKeySequence::Save, false},
        {"OpenFolderAction", {}, false},             {"RestoreAction", {}, false},
        {"QuitAction", QKeySequence::Quit, true},    {"UndoAction", QKeySequence::Undo, false},
        {"HistoryAction", {}, true},                 {"AboutAction", {}, true},
    };
    for (const auto& command : commands) {
        QAction* a = action(command.action);
        QVERIFY2(a, command.action);
        QVERIFY2(!a->associatedObjects().isEmpty(), command.action);
        QCOMPARE(a->shortcut(), QKeySequence(command.keys));
        QCOMPARE(a->isEnabled(), command.enabledBeforeLoad);
    }

    for (const char* menu : {"ExportMenu", "ImportMenu"})
        QVERIFY2(!w->child<QMenu>(menu)->menuAction()->isEnabled(), menu);

    // Ctrl+O is the load command, Ctrl+S the save command.
    const fs::path path = writeSave("slot.sav");
    w->dialogs.fileNames << ui::fromPath(path);
    QTest::keyClick(w->form.get(), Qt::Key_O, Qt::ControlModifier);
    QVERIFY(w->form->document());
    for (const char* name : {"SaveAction", "OpenFolderAction", "RestoreAction"})
        QVERIFY2(action(name)->isEnabled(), name);
    w->type("Edit25", QStringLiteral("4321"));
    QTest::keyClick(w->form.get(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(lastMessage().section(QLatin1Char('\n'), 0, 0), QStringLiteral("保存完成！"));
    QCOMPARE(ReadDocument(path).Money, 4321);

    for (const char* menu : {"ExportMenu", "ImportMenu"})
        QVERIFY2(w->child<QMenu>(menu)->menuAction()->isEnabled(), menu);
    const fs::path exported = w->dir.path() / "items.json";
    w->dialogs.exportFileNames << ui::fromPath(exported);
    action("ExportItemsAction")->trigger();
    QVERIFY(fs::file_size(exported) > 0);

    action("OpenFolderAction")->trigger();
    QCOMPARE(w->dialogs.openedUrls, QList<QUrl>{QUrl::fromLocalFile(ui::fromPath(path.parent_path()))});
    // Where the system has nothing to show a folder with, that is said, and
    // the folder named.
    const qsizetype said = w->dialogs.messages.size();
    w->dialogs.urlsOpen = false;
    action("OpenFolderAction")->trigger();
    QCOMPARE(w->dialogs.messages.size(), said + 1);
    QCOMPARE(w->dialogs.messages.constLast().icon, QMessageBox::Critical);
    QVERIFY(w->dialogs.messages.constLast().text.endsWith(
        QLatin1Char('\n') + QDir::toNativeSeparators(ui::fromPath(path.parent_path()))));
    w->dialogs.urlsOpen = true;

    // Quit asks about unsaved edits like closing the window.
    w->type("Edit25", QStringLiteral("99"));
    w->dialogs.answers << QMessageBox::Cancel;
    action("QuitAction")->trigger();
    QCOMPARE(w->dialogs.questions.size(), 1);
    QVERIFY(w->form->isVisible());
}

void MenuBarTest::recentSavesNewestFirstAndGoneOnesDisabled()
{
    std::vector<fs::path> saves;
    for (int i = 0; i < ui::KeptRecentSaves + 1; ++i) {
        saves.push_back(writeSave(qPrintable(QStringLiteral("slot%1.sav").arg(i))));
        w->load(saves.back());
    }
    w->load(saves[3]); // loaded again: first in the list, once
    auto* menu = w->child<QMenu>("RecentMenu");
    QList<QAction*> entries = menu->actions();
    QCOMPARE(entries.size(), ui::KeptRecentSaves);
    QCOMPARE(entries[0]->data().toString(), ui::fromPath(saves[3]));
    QCOMPARE(entries[1]->data().toString(), ui::fromPath(saves[8]));
    QCOMPARE(entries[6]->data().toString(), ui::fromPath(saves[2]));
    QCOMPARE(entries[7]->data().toString(), ui::fromPath(saves[1]));
    QVERIFY(entries[0]->text().startsWith(QStringLiteral("&1 ")));

    // A save removed since is shown disabled when the menu opens.
    fs::remove(saves[8]);
    emit menu->aboutToShow();
    entries = menu->actions();
    QVERIFY(!entries[1]->isEnabled());
    QVERIFY(entries[2]->isEnabled());

    // Opening one asks about unsaved edits like any load: Cancel keeps the
    // edit and the save in force.
    w->type("Edit25", QStringLiteral("77"));
    w->dialogs.answers << QMessageBox::Cancel;
    entries[2]->trigger();
    QCOMPARE(w->dialogs.questions.size(), 1);
    QCOMPARE(w->form->document()->SavePath, saves[3]);
    w->dialogs.answers << QMessageBox::Discard;
    entries[2]->trigger();
    QCOMPARE(w->form->document()->SavePath, saves[7]);

    // The list is the next start's too.
    Window next;
    QCOMPARE(next.child<QMenu>("RecentMenu")->actions().first()->data().toString(), ui::fromPath(saves[7]));
}

void MenuBarTest::undoNamesTheStepAndTheHistoryGoesBackToAnyStep()
{
    w->load(writeSave("slot.sav", 100));
    // Two typed values, each from focus-in to focus-out.
    const auto typeMoney = [&](const char* money) {
        w->focus("Edit25");
        w->type("Edit25", QString::fromLatin1(money));
        w->focus("Button1");
    };
    typeMoney("200");
    typeMoney("300");
    QCOMPARE(action("UndoAction")->text(), QStringLiteral("撤销(&U) 修改金钱"));

    action("HistoryAction")->trigger();
    auto* view = w->child<QUndoView>("HistoryView");
    QVERIFY(view);
    QTRY_VERIFY(view->isVisible());
    // The save as loaded, then each step.
    QCOMPARE(view->model()->rowCount(), 3);
    QCOMPARE(view->model()->index(0, 0).data().toString(), QStringLiteral("载入时的存档"));
    QCOMPARE(view->model()->index(1, 0).data().toString(), QStringLiteral("修改金钱"));

    const auto clickRow = [&](int row) {
        const QRect place = view->visualRect(view->model()->index(row, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, place.center());
    };
    clickRow(0);
    QCOMPARE(w->form->document()->Money, 100);
    QCOMPARE(w->child<QLineEdit>("Edit25")->text(), QStringLiteral("100"));
    QVERIFY(!w->form->editor().isModified());
    clickRow(2);
    QCOMPARE(w->form->document()->Money, 300);
    clickRow(1);
    QCOMPARE(w->form->document()->Money, 200);
    // A value typed after going back is a step of its own after that step.
    w->form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w->form.get()));
    typeMoney("250");
    QCOMPARE(view->model()->rowCount(), 3);
    QCOMPARE(w->form->document()->Money, 250);
    action("UndoAction")->trigger();
    QCOMPARE(w->form->document()->Money, 200);
}

void MenuBarTest::restoredBackupIsTheUnsavedDocumentOfTheSave()
{
    const fs::path path = writeSave("slot.sav", 100);
    const Bytes first = fixture::ReadFileBytes(path);
    // Nothing to restore before the first save.
    w->load(path);
    action("RestoreAction")->trigger();
    QCOMPARE(lastMessage(), QStringLiteral("slot.sav 还没有备份。"));

    editAndSave(QStringLiteral("200")); // backs up the 100
    now = now.addSecs(60);
    w->load(path);
    editAndSave(QStringLiteral("300")); // backs up the 200
    const Bytes saved = fixture::ReadFileBytes(path);
    now = now.addSecs(60);

    QStringList shown;
    w->dialogs.dialogHandler = [&](QDialog& dialog) {
        auto* list = dialog.findChild<QTreeWidget*>(QStringLiteral("BackupList"));
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            shown << list->topLevelItem(i)->text(0);
        list->setCurrentItem(list->topLevelItem(1)); // the older one
        return int(QDialog::Accepted);
    };
    action("RestoreAction")->trigger();
    QCOMPARE(shown, (QStringList{QStringLiteral("2026-12-16 14:16:30"), QStringLiteral("2026-12-16 14:15:30")}));
    QCOMPARE(w->form->document()->Money, 100);
    QCOMPARE(w->form->document()->SavePath, path);
    QCOMPARE(w->child<QLineEdit>("Edit25")->text(), QStringLiteral("100"));
    QVERIFY(w->form->editor().isModified());
    QVERIFY(w->form->windowTitle().contains(QStringLiteral("slot.sav")));
    QVERIFY(lastMessage().startsWith(QStringLiteral("已载入备份 ")));
    // Nothing is written until the save command.
    QCOMPARE(fixture::ReadFileBytes(path), saved);

    w->click("Button2");
    QCOMPARE(fixture::ReadFileBytes(path), first);
    // What was there is backed up first, although this load backed up once.
    const fs::path backup = savefile::BackupPath(path, {2026, 12, 16, 14, 17, 30});
    QCOMPARE(fixture::ReadFileBytes(backup), saved);
    QCOMPARE(lastMessage(), QStringLiteral("保存完成！\n原存档已备份为 ") + QDir::toNativeSeparators(ui::fromPath(backup)));
    QVERIFY(!w->form->editor().isModified());
}

void MenuBarTest::backupThatDoesNotLoadChangesNothing()
{
    const fs::path path = writeSave("slot.sav", 100);
    w->load(path);
    w->type("Edit25", QStringLiteral("555"));
    w->focus("Button1");
    fixture::WriteFileBytes(savefile::BackupPath(path, {2026, 1, 2, 3, 4, 5}), Bytes(40, 0x5a));
    w->dialogs.dialogHandler = [](QDialog&) { return int(QDialog::Accepted); };

    // Unsaved edits stay in the history before a restore: nothing is asked.
    const qsizetype shown = w->dialogs.messages.size();
    const int steps = w->form->editor().undoStack().count();
    action("RestoreAction")->trigger();
    QCOMPARE(w->dialogs.questions.size(), 0);
    QCOMPARE(w->dialogs.messages.size(), shown + 1);
    QCOMPARE(w->dialogs.messages.last().icon, QMessageBox::Critical);
    QCOMPARE(w->form->document()->Money, 555);
    QCOMPARE(w->child<QLineEdit>("Edit25")->text(), QStringLiteral("555"));
    QCOMPARE(w->form->editor().undoStack().count(), steps);
}

void MenuBarTest::restoreIsOneStepThatUndoTakesBack()
{
    const fs::path path = writeSave("slot.sav", 100);
    QUndoStack& stack = w->form->editor().undoStack();
    w->dialogs.dialogHandler = [](QDialog&) { return int(QDialog::Accepted); }; // the newest

    // Right after a load the document is the file: undoing the restore
    // leaves nothing to save.
    w->load(path);
    editAndSave(QStringLiteral("200")); // backs up the 100
    w->load(path);
    action("RestoreAction")->trigger();
    QCOMPARE(w->form->document()->Money, 100);
    QVERIFY(w->form->editor().isModified());
    action("UndoAction")->trigger();
    QCOMPARE(w->form->document()->Money, 200);
    QVERIFY(!w->form->editor().isModified());
    QVERIFY(!w->form->isWindowModified());

    // Over an unsaved edit: one step named by the backup's time, after the
    // edit, which undo reaches again.
    w->load(path);
    w->type("Edit25", QStringLiteral("250"));
    w->focus("Button1");
    action("RestoreAction")->trigger();
    QCOMPARE(stack.count(), 2);
    QCOMPARE(stack.text(0), QStringLiteral("修改金钱"));
    QCOMPARE(stack.text(1), QStringLiteral("恢复备份：2026-12-16 14:15:30"));
    QCOMPARE(w->child<QLineEdit>("Edit25")->text(), QStringLiteral("100"));
    action("UndoAction")->trigger();
    QCOMPARE(w->form->document()->Money, 250);
    QCOMPARE(w->child<QLineEdit>("Edit25")->text(), QStringLiteral("250"));
    QVERIFY(w->form->editor().isModified());
    action("UndoAction")->trigger();
    QCOMPARE(w->form->document()->Money, 200);
    QVERIFY(!w->form->editor().isModified());
    action("RedoAction")->trigger();
    action("RedoAction")->trigger();
    QCOMPARE(w->form->document()->Money, 100);
    QVERIFY(w->form->editor().isModified());

    // Saved, the backup's content is the file, the 200 backed up first;
    // undone after that, the document is no longer the file.
    const Bytes before = fixture::ReadFileBytes(path);
    now = now.addSecs(60);
    w->click("Button2");
    QCOMPARE(w->form->document()->Money, 100);
    QCOMPARE(fixture::ReadFileBytes(savefile::BackupPath(path, {2026, 12, 16, 14, 16, 30})), before);
    QVERIFY(!w->form->editor().isModified());
    action("UndoAction")->trigger();
    QCOMPARE(w->form->document()->Money, 250);
    QVERIFY(w->form->editor().isModified());
    // Saving that writes the 250 over the 100, which is backed up first.
    now = now.addSecs(60);
    const Bytes restored = fixture::ReadFileBytes(path);
    w->click("Button2");
    QCOMPARE(fixture::ReadFileBytes(savefile::BackupPath(path, {2026, 12, 16, 14, 17, 30})), restored);
    QCOMPARE(w->form->document()->Money, 250);
}

void MenuBarTest::languageIsRememberedForTheNextStart()
{
    QVERIFY(action("Language_zh_CN")->isChecked());
    action("Language_en")->trigger();
    QCOMPARE(ui::LanguageSetting(), QStringLiteral("en"));
    QCOMPARE(lastMessage(), QStringLiteral("重新启动 Tamsoril 后，界面语言将改为 English。"));
    QVERIFY(action("Language_en")->isChecked());
    QVERIFY(!action("Language_zh_CN")->isChecked());
    // Back to the language in use: nothing more to say.
    const qsizetype shown = w->dialogs.messages.size();
    action("Language_zh_CN")->trigger();
    QCOMPARE(ui::LanguageSetting(), QStringLiteral("zh_CN"));
    QCOMPARE(w->dialogs.messages.size(), shown);
}

void MenuBarTest::aboutNamesTheVersions()
{
    action("AboutAction")->trigger();
    QCOMPARE(w->dialogs.messages.last().title, QStringLiteral("关于 Tamsoril"));
    QVERIFY(lastMessage().startsWith(QStringLiteral("Tamsoril " TAMSORIL_VERSION "\n")));
    QVERIFY(lastMessage().contains(QStringLiteral("Qt ") + QString::fromLatin1(qVersion()) + QLatin1Char('\n')));
    // And where the tables came from.
    QVERIFY(lastMessage().endsWith(QStringLiteral("参考表：") +
                                   QDir::toNativeSeparators(ui::fromPath(w->dir.path() / "GameData"))));
}

WINDOW_TEST_MAIN(MenuBarTest)

#include "MenuBarTest.moc"
