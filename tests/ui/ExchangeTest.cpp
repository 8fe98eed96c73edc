// Export and import in the main window: an import is one undoable step and
// tells what it skipped and why, a refused file changes nothing, an export
// writes beside the save; and the command line's set writes the same bytes
// as the same edits typed into the windows.
#include "WindowFixture.h"

#include "cli/Cli.h"
#include "savefile/Exchange.h"
#include "ui/platform/QtConversions.h"
#include "ui/widgets/ReportList.h"

#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>

#include <sstream>

using namespace windowtest;
namespace fs = std::filesystem;

// Runs the main window against queued dialog answers and checks the document, the undo stack, the
// recorded messages and the files on disk. Qt Test calls init() before and cleanup() after each
// test function and each data row, so a case starts with a new window that has loaded the sample
// save and shown no message. A test first queues file names, and where needed a member or an
// answer, then calls the window's import or export. A command that finds no file name queued acts
// as if the file dialog was cancelled, and several tests rely on that.
class ExchangeTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        w = std::make_unique<Window>();
        save = w->dir / "slot.sav";
        WriteSave(save, {}, fixture::SampleBody());
        w->load(save);
        // The tests count messages from zero, so loading the sample must not have produced one.
        QVERIFY(w->dialogs.messages.isEmpty());
        // The question which member receives an AoYi list is answered with
        // the member picked (none: the one preselected).
        pickedMember = -1;
        askedMember = -1;
        w->dialogs.dialogHandler = [this](QDialog& dialog) {
            auto* members = dialog.findChild<QComboBox*>(QStringLiteral("ImportMemberBox"));
            // A dialog without the member box is rejected, and askedMember stays at -1.
            if (members == nullptr)
                return int(QDialog::Rejected);
            // Read before the pick below changes the box, so this is the index the window itself
            // preselected, counted from 0.
            askedMember = members->currentIndex();
            if (pickedMember >= 0)
                members->setCurrentIndex(pickedMember);
            return int(QDialog::Accepted);
        };
    }
    void cleanup() { w.reset(); }

    void importOfItemsIsOneStepAndTellsWhatWasSkipped();
    void importOfAoYiGoesToTheMemberPicked();
    void refusedFileChangesNothing_data();
    void refusedFileChangesNothing();
    void exportWritesBesideTheSave();
    void exportNeverReplacesTheSaveAndAsksBeforeAForeignFile();
    void dialogsStartWhereTheLastExportOrImportWent();
    void commandLineSetWritesWhatTheWindowsWrite();

private:
    // Writes the text and queues its path for one import. Each call overwrites the same
    // import.json, so a test that imports twice must call this again before the second import.
    fs::path importFile(const std::string& text)
    {
        const fs::path path = w->dir / "import.json";
        WriteTextFile(path, text);
        w->dialogs.importFileNames << ui::fromPath(path);
        return path;
    }
    // Gives the live document, not a copy, and needs a loaded save. A test that compares before
    // and after must copy the result.
    const savefile::SaveDocument& document() const { return *w->form->document(); }
    // QUndoStack::count() includes commands that were undone, so this number does not fall after
    // undo().
    int steps() const { return w->form->editor().undoStack().count(); }

    std::unique_ptr<Window> w;
    fs::path save;
    int pickedMember = -1;
    int askedMember = -1;
};

void ExchangeTest::importOfItemsIsOneStepAndTellsWhatWasSkipped()
{
    importFile(R"({"format": "tamsoril-items", "version": 1, "items": [
        {"id": 205, "count": 1},
        {"id": 740, "count": 9},
        {"id": 101, "count": 2, "soulSlots": 1, "souls": [2001], "grade": 2, "bonus": 5}]})");
    // Of the three records, 740 is already in the save and is skipped. The other two join the 4
    // items there, which makes 6.
    const int before = steps();
    auto* list = w->form->findChild<ui::ReportList*>(QStringLiteral("ListView1"));
    // Both spies must exist before the import. The one for removed rows stays silent until the
    // undo further down.
    QSignalSpy inserted(list->model(), &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(list->model(), &QAbstractItemModel::rowsRemoved);
    w->form->importItems();
    QCOMPARE(document().Items.size(), std::size_t(6));
    // The rows go into the list at once, and the last of them is selected.
    QCOMPARE(inserted.size(), 1);
    // The arguments of rowsInserted are parent, first and last, so 4 and 5 are the two new rows
    // after rows 0 to 3.
    QCOMPARE(inserted[0][1].toInt(), 4);
    QCOMPARE(inserted[0][2].toInt(), 5);
    QCOMPARE(list->selectedRow(), 5);
    // The third record of the file lands at index 5, directly after the first, because the skipped
    // one leaves no gap.
    QCOMPARE(document().Items[5].soulA, 2001u);
    QCOMPARE(steps(), before + 1);
    QCOMPARE(w->dialogs.messages.size(), 1);
    const RecordedMessage& message = w->dialogs.messages[0];
    QCOMPARE(message.icon, QMessageBox::Warning);
    QVERIFY2(message.text.contains(QStringLiteral("已导入 2 条记录（文件中共 3 条）。")),
             qPrintable(message.text));
    // The number in the message is the record's place in the file, counted from 1, so the user can
    // find it there.
    QVERIFY(message.text.contains(QStringLiteral("第 2 条（编号 740）：道具已存在，不可重复添加！")));
    QCOMPARE(w->form->editor().undoStack().undoText(), QStringLiteral("导入物品：2 条"));

    w->form->editor().undoStack().undo();
    QCOMPARE(document().Items.size(), std::size_t(4));
    // Undo takes both rows out with a single signal, just as they came in.
    QCOMPARE(removed.size(), 1);
    w->form->editor().undoStack().redo();
    QCOMPARE(document().Items.size(), std::size_t(6));
}

void ExchangeTest::importOfAoYiGoesToTheMemberPicked()
{
    // The page shows member 1; the file is member 3's.
    const std::string file = R"({"format": "tamsoril-aoyi", "version": 1, "member": 3, "aoyi": [
        {"id": 1, "name": "天罡剑"}, {"id": 7, "name": "试招"}]})";
    importFile(file);
    const int before = steps();
    w->form->importAoYi();
    // The file counts members from 1 and the box from 0, so member 3 is index 2. It is preselected
    // although the page shows member 1.
    QCOMPARE(askedMember, 2);
    QCOMPARE(steps(), before + 1);
    // Member 3 held 3 records and receives both from the file, while member 1 keeps its 2.
    QCOMPARE(document().AoYiHeads[2].size(), std::size_t(5));
    QCOMPARE(document().AoYiHeads[0].size(), std::size_t(2));
    // The message and the step name the member who received the records.
    QCOMPARE(w->dialogs.messages.constLast().text,
             QStringLiteral("已为 3.瑚月 导入 2 条记录（文件中共 2 条）。"));
    QCOMPARE(w->form->editor().undoStack().undoText(), QStringLiteral("导入奥义：2 条（3.瑚月）"));

    // Another member picked: what is skipped is that member's, who holds id
    // 1 already.
    importFile(file);
    // Index 4 is member 5, picked against the file's own member 3. Id 1 is skipped there, so only
    // id 7 is added to the one record held.
    pickedMember = 4;
    w->form->importAoYi();
    QCOMPARE(document().AoYiHeads[4].size(), std::size_t(2));
    // Names lie in an array parallel to the heads, so the new record's name must stand at the same
    // index, 1.
    QCOMPARE(document().AoYiNames[4][1], std::string("试招"));
    QVERIFY(w->dialogs.messages.constLast().text.startsWith(QStringLiteral("已为 5.姬亭 导入 1 条记录")));
    QVERIFY(w->dialogs.messages.constLast().text.contains(QStringLiteral("同一角色的奥义不允许重复添加！")));
    w->form->editor().undoStack().undo();
    QCOMPARE(document().AoYiHeads[4].size(), std::size_t(1));

    // Cancelled, nothing is imported and nothing is said.
    const qsizetype said = w->dialogs.messages.size();
    const int stepsBefore = steps();
    // A file is queued so that the cancel happens at the member question and not already at the
    // choice of file.
    importFile(file);
    w->dialogs.dialogHandler = [](QDialog&) { return int(QDialog::Rejected); };
    w->form->importAoYi();
    QCOMPARE(steps(), stepsBefore);
    QCOMPARE(w->dialogs.messages.size(), said);
}

void ExchangeTest::refusedFileChangesNothing_data()
{
    // The column names and types must match the QFETCH lines of the test. aoYi selects which of
    // the two imports reads the content.
    QTest::addColumn<bool>("aoYi");
    QTest::addColumn<QString>("content");
    QTest::addColumn<QString>("says");
    QTest::newRow("no JSON") << false << QStringLiteral("PK\x03\x04 zip")
                             << QStringLiteral("不是有效的 JSON");
    QTest::newRow("cut short") << false << QStringLiteral(R"({"format": "tamsoril-items", "version": 1, )")
                               << QStringLiteral("不是有效的 JSON");
    QTest::newRow("other format") << false << QStringLiteral(R"({"format": "inventory", "version": 1})")
                                  << QStringLiteral("“format”为 \"inventory\"");
    // A long value is quoted by its first 64 characters and its length.
    QTest::newRow("long format")
        << false << QStringLiteral(R"({"format": "%1", "version": 1})").arg(QString(5000, u'x'))
        << QStringLiteral("“format”为 \"%1…（共 5002 个字符），").arg(QString(63, u'x'));
    QTest::newRow("newer version") << true
                                   << QStringLiteral(
                                          R"({"format": "tamsoril-aoyi", "version": 2, "aoyi": []})")
                                   << QStringLiteral("只读取版本 1");
    // The content is a well-formed AoYi export, so only the mismatch with the items command can
    // refuse it.
    QTest::newRow("AoYi for items") << false
                                    << QStringLiteral(
                                           R"({"format": "tamsoril-aoyi", "version": 1, "aoyi": []})")
                                    << QStringLiteral("不是物品的导出文件");
    // The file names no member and the import goes to member 1, who already holds id 2. The format
    // is accepted, but no record is left to add.
    QTest::newRow("nothing to add")
        << true
        << QStringLiteral(R"({"format": "tamsoril-aoyi", "version": 1, "aoyi": [{"id": 2, "name": "a"}]})")
        << QStringLiteral("没有可为 1.凤天凌 导入的记录");
}

void ExchangeTest::refusedFileChangesNothing()
{
    QFETCH(bool, aoYi);
    QFETCH(QString, content);
    QFETCH(QString, says);
    importFile(ui::toUtf8(content));
    // A copy by value. A reference would follow the live document and the comparison below would
    // then always hold.
    const savefile::SaveDocument before = document();
    const int stepsBefore = steps();
    if (aoYi)
        w->form->importAoYi();
    else
        w->form->importItems();
    QVERIFY(SameContent(document(), before));
    QCOMPARE(steps(), stepsBefore);
    QCOMPARE(w->dialogs.messages.size(), 1);
    QVERIFY2(w->dialogs.messages[0].text.contains(says), qPrintable(w->dialogs.messages[0].text));
    // A cancelled choice does nothing at all.
    w->form->importItems();
    // The first import used up the only queued name, so this second one is the cancelled choice
    // and the count stays at 1.
    QCOMPARE(w->dialogs.messages.size(), 1);
}

void ExchangeTest::exportWritesBesideTheSave()
{
    const fs::path items = w->dir / "items.json";
    w->dialogs.exportFileNames << ui::fromPath(items);
    w->form->exportItems();
    // The suggested name is built from the save's file name without its extension, plus the kind
    // of records.
    QVERIFY(w->dialogs.suggestedExports.constLast().endsWith(QStringLiteral("slot-物品.json")));
    QCOMPARE(w->dialogs.messages.constLast().icon, QMessageBox::Information);
    QVERIFY(w->dialogs.messages.constLast().text.startsWith(QStringLiteral("已导出 4 条记录")));
    const fixture::Bytes written = fixture::ReadFileBytes(items);
    // The export is read back through the import's own planner, which shows that it finds all 4
    // records in the file and not merely that a file was written.
    const savefile::ImportPlan plan = savefile::PlanImport(
        document(), std::string(reinterpret_cast<const char*>(written.data()), written.size()), {});
    QCOMPARE(plan.total(), std::size_t(4));

    w->dialogs.exportFileNames << ui::fromPath(w->dir / "aoyi.json");
    w->form->exportAoYi();
    // AoYi belong to one member, so the suggested name also carries the number and name of the
    // member on the page.
    QVERIFY(w->dialogs.suggestedExports.constLast().endsWith(QStringLiteral("slot-奥义-1.凤天凌.json")));
    QVERIFY(fs::exists(w->dir / "aoyi.json"));
}

void ExchangeTest::exportNeverReplacesTheSaveAndAsksBeforeAForeignFile()
{
    const fixture::Bytes before = fixture::ReadFileBytes(save);
    // The extra "." spells the path differently from the loaded one, so the refusal must recognise
    // the same file and not just the same text.
    w->dialogs.exportFileNames << ui::fromPath(w->dir / "." / "slot.sav");
    w->form->exportItems();
    // The save is refused outright, without offering the player a choice to overwrite it.
    QVERIFY(w->dialogs.questions.isEmpty());
    QVERIFY2(w->dialogs.messages.constLast().text.contains(QStringLiteral("它就是当前载入的存档。")),
             qPrintable(w->dialogs.messages.constLast().text));
    QVERIFY(fixture::ReadFileBytes(save) == before);

    // A file that is no export is replaced only when the player says yes.
    const fs::path notes = w->dir / "notes.txt";
    WriteTextFile(notes, "notes\n");
    const fixture::Bytes foreign = fixture::ReadFileBytes(notes);
    // Two names and two answers for two exports, used in order: the first is declined, the second
    // confirmed.
    w->dialogs.exportFileNames << ui::fromPath(notes) << ui::fromPath(notes);
    w->dialogs.answers << QMessageBox::No << QMessageBox::Yes;
    const qsizetype messages = w->dialogs.messages.size();
    w->form->exportItems();
    QCOMPARE(w->dialogs.questions.size(), 1);
    QVERIFY(w->dialogs.questions[0].text.contains(QStringLiteral("不是导出文件")));
    // Declining is silent: neither a success nor an error message follows.
    QCOMPARE(w->dialogs.messages.size(), messages);
    QVERIFY(fixture::ReadFileBytes(notes) == foreign);
    w->form->exportItems();
    QVERIFY(w->dialogs.messages.constLast().text.startsWith(QStringLiteral("已导出 4 条记录")));
    QVERIFY(fixture::ReadFileBytes(notes) != foreign);
}

void ExchangeTest::dialogsStartWhereTheLastExportOrImportWent()
{
    // Before any export or import, and after the folder of the last one is
    // gone, the save's folder.
    // Folders compared as folders: Qt's dialogs give them with slashes,
    // the paths of the test with the platform's separators.
    const auto folder = [](const QString& path) { return QDir::cleanPath(QDir::fromNativeSeparators(path)); };
    const QString saveFolder = ui::fromPath(w->dir.path());
    // No name is queued, so this import is cancelled, but the folder the dialog would open in is
    // recorded all the same.
    w->form->importItems();
    QCOMPARE(folder(w->dialogs.importStarts.constLast()), folder(saveFolder));
    const fs::path elsewhere = w->dir / "导出 文件";
    fs::create_directories(elsewhere);
    w->dialogs.exportFileNames << ui::fromPath(elsewhere / "mine.json");
    w->form->exportItems();
    w->form->importAoYi();
    // Exporting items has moved the start folder for importing AoYi too, so both kinds and both
    // directions share one folder.
    QCOMPARE(folder(w->dialogs.importStarts.constLast()), folder(ui::fromPath(elsewhere)));
    w->form->exportAoYi();
    QCOMPARE(folder(QFileInfo(w->dialogs.suggestedExports.constLast()).absolutePath()),
             folder(ui::fromPath(elsewhere)));

    // An import moves it too.
    w->dialogs.importFileNames << ui::fromPath(w->dir / "none.json");
    // none.json does not exist, yet the folder follows the file chosen, whether or not it could be
    // read.
    w->form->importItems();
    w->form->exportItems();
    QCOMPARE(folder(QFileInfo(w->dialogs.suggestedExports.constLast()).absolutePath()), folder(saveFolder));

    w->dialogs.importFileNames << ui::fromPath(elsewhere / "none.json");
    w->form->importItems();
    // Removed only after the import above made it the last folder used, so the next dialog has to
    // fall back to the save's folder.
    fs::remove_all(elsewhere);
    w->form->importItems();
    QCOMPARE(folder(w->dialogs.importStarts.constLast()), folder(saveFolder));
}

void ExchangeTest::commandLineSetWritesWhatTheWindowsWrite()
{
    const fs::path copy = w->dir / "copy.sav";
    // The copy must be taken before the window edits and saves slot.sav, so that both routes start
    // from the same bytes.
    fs::copy_file(save, copy);
    w->type("Edit25", QStringLiteral("999"));
    w->showPage("TabSheet1");
    w->type("Edit3", QStringLiteral("4321"));
    w->type("Edit2", QStringLiteral("-1"));
    w->type("Edit1", QStringLiteral("凤天"));
    w->click("Button2");
    // Only the first line of the message is compared, so whatever follows it does not matter here.
    QCOMPARE(w->dialogs.messages.constLast().text.section(QLatin1Char('\n'), 0, 0),
             QStringLiteral("保存完成！"));

    std::ostringstream out;
    std::ostringstream err;
    // The same four values as typed above, including the negative level and a name shorter than
    // the stored one, applied to the untouched copy.
    const int status = cli::Run({"set", cli::Utf8FromPath(copy), "money=999", "member.1.HP=4321",
                                 "member.1.Level=-1", "member.1.name=凤天"},
                                out, err);
    QCOMPARE(status, 0);
    // Comparing whole files also covers what neither route meant to change.
    QVERIFY(fixture::ReadFileBytes(copy) == fixture::ReadFileBytes(save));
}

// The class with Q_OBJECT is defined in this source file, so the moc output must be included here,
// after the definition.
WINDOW_TEST_MAIN(ExchangeTest)
#include "ExchangeTest.moc"
