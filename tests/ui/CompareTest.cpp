// The differences between two saves in the editor: the compare window on a
// save that differs in each kind, the restore dialog's preview of the
// backup selected, and the three answers of the question that a save asks
// when the file changed on disk.
#include "WindowFixture.h"

#include "savefile/Backups.h"
#include "ui/platform/QtConversions.h"
#include "ui/text/Messages.h"
#include "ui/windows/DifferenceList.h"

#include <QAction>
#include <QLabel>
#include <QTest>
#include <QTreeWidget>

using namespace windowtest;
namespace fs = std::filesystem;

namespace {

// A save that differs from the sample in every kind.
fixture::BodyPlan otherBody()
{
    // Starts from the sample and edits it in place, so each statement accounts for one or more
    // lines of otherLines(). A change here needs the matching line changed there.
    fixture::BodyPlan plan = fixture::SampleBody();
    plan.Roles[0].Data.Level = 15;
    plan.Roles[1].GivenName = "兰";
    plan.Items[1].Count = 9;
    // The fourth item is 205, which is reported as removed. Erasing it leaves the indexes below 3
    // alone, so the count set on Items[1] stays with item 740.
    plan.Items.erase(plan.Items.begin() + 3);
    plan.Items.push_back(fixture::MakeItem(5, 2001, 2));
    // The id stays 2 and only the name differs, so the pair is reported as a rename and not as one
    // removal and one addition.
    plan.AoYi[0][1] = fixture::MakeAoYi(2, "凌霄");
    plan.AoYi[3].push_back(fixture::MakeAoYi(3, "三式"));
    // Flipping one bit changes the byte whatever its value was, so exactly one byte differs and
    // the last expected line can say 1.
    plan.After[0] ^= 0x01;
    return plan;
}

// Differs from the default header in all three parts: money 12345 becomes 777, place 7 becomes 8,
// and the day 6 becomes 7.
const fixture::HeaderPlan OtherHeader{777, 8, {2013, 9, 7}};

// The order is part of what is tested: header, members, items, AoYi, then the remaining bytes. The
// sample's value stands left of the arrow and the other save's value right of it. Money must stay
// first, because one test drops it with mid(1).
QStringList otherLines()
{
    return {
        QStringLiteral("金钱 12345 → 777"),
        QStringLiteral("地点 7 试验场 → 8 别处"),
        QStringLiteral("存档日期 2013-9-6 → 2013-9-7"),
        QStringLiteral("人物 1 凤天凌：等级 20 → 15"),
        QStringLiteral("人物 2 迦兰：姓名 迦兰多 → 迦兰"),
        QStringLiteral("物品 740 试药：数量 5 → 9"),
        QStringLiteral("移除物品 205 试甲，数量 1"),
        QStringLiteral("新增物品 2001 试魂，数量 2"),
        QStringLiteral("人物 1 奥义 2 试招二 改名：凌云 → 凌霄"),
        QStringLiteral("人物 4 新增奥义 3 试招三：三式"),
        QStringLiteral("游戏的其他数据有 1 个字节不同"),
    };
}

} // namespace

// Qt Test runs init() and cleanup() around each test function and around each row of a data-driven
// one, so every case gets its own window with the sample already loaded from slot.sav.
class CompareTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        w = std::make_unique<Window>();
        save = w->dir / "slot.sav";
        WriteSave(save, {}, fixture::SampleBody());
        w->load(save);
        QVERIFY(w->form->document() != nullptr);
    }
    void cleanup() { w.reset(); }

    void compareWindowListsEachKindOfDifference();
    void compareWindowSaysWhyASaveCannotBeRead();
    void restorePreviewShowsTheBackupSelected();
    void changedOnDiskQuestionShowsWhatChanged_data();
    void changedOnDiskQuestionShowsWhatChanged();

private:
    // Looks the action up by object name in the whole tree under the form, so renaming an action
    // breaks these tests only when they run.
    QAction* action(const char* name) const
    {
        return w->form->findChild<QAction*>(QString::fromLatin1(name));
    }

    std::unique_ptr<Window> w;
    fs::path save;
};

void CompareTest::compareWindowListsEachKindOfDifference()
{
    const fs::path other = w->dir / "other.sav";
    WriteSave(other, OtherHeader, otherBody());
    QStringList shown;
    QString title;
    QString prompt;
    // The handler runs inside trigger(), so the captured strings are filled by the time trigger()
    // returns. It stays set for all three comparisons below and overwrites them each time.
    w->dialogs.dialogHandler = [&](QDialog& dialog) {
        title = dialog.windowTitle();
        prompt = dialog.findChild<QLabel*>(QStringLiteral("ComparePrompt"))->text();
        shown = dialog.findChild<ui::DifferenceList*>(QStringLiteral("DifferenceList"))->lines();
        return int(QDialog::Rejected);
    };
    w->dialogs.fileNames << ui::fromPath(other);
    action("CompareAction")->trigger();
    QCOMPARE(title, QStringLiteral("比较存档"));
    QCOMPARE(prompt, QStringLiteral("other.sav 与当前载入的 slot.sav 相比："));
    QCOMPARE(shown, otherLines());

    // The loaded document as it is now, its unsaved edits included; the same
    // save lists nothing.
    w->type("Edit25", QStringLiteral("777"));
    // Moves the focus off the money field before comparing again. The lines expected next hold
    // only if 777 has reached the document.
    w->focus("Button1");
    w->dialogs.fileNames << ui::fromPath(other);
    action("CompareAction")->trigger();
    // Both sides now have money 777, so the first of the eleven lines disappears and the other ten
    // stay as they were.
    QCOMPARE(shown, otherLines().mid(1));
    w->dialogs.fileNames << ui::fromPath(save);
    action("CompareAction")->trigger();
    // The loaded document is the left side even against its own file: 777 as typed, then 12345 as
    // still on disk.
    QCOMPARE(shown, QStringList{QStringLiteral("金钱 777 → 12345")});
    QVERIFY(w->dialogs.messages.isEmpty());
    // Comparing must leave the document alone, so the typed 777 is still there after two other
    // saves were read.
    QCOMPARE(w->form->document()->Money, 777);
}

void CompareTest::compareWindowSaysWhyASaveCannotBeRead()
{
    const fs::path broken = w->dir / "broken.sav";
    // The file is built the regular way around a body of 100 equal bytes, so reading fails at the
    // body and gives the malformed body message.
    fixture::WriteFileBytes(broken, fixture::BuildSaveFile({}, fixture::Bytes(100, 0x41)));
    bool opened = false;
    w->dialogs.dialogHandler = [&](QDialog&) {
        opened = true;
        return int(QDialog::Rejected);
    };
    // Each trigger takes one name: first the broken file, then one that was never created. The
    // third trigger below finds no name left, which stands for a cancelled choice.
    w->dialogs.fileNames << ui::fromPath(broken) << ui::fromPath(w->dir / "none.sav");
    action("CompareAction")->trigger();
    action("CompareAction")->trigger();
    QVERIFY(!opened);
    QCOMPARE(w->dialogs.messages.size(), qsizetype(2));
    QCOMPARE(w->dialogs.messages[0].text, ui::translated(ui::MalformedBodyMessage));
    QVERIFY(w->dialogs.messages[1].text.startsWith(QStringLiteral("找不到存档文件：")));
    // A cancelled choice does nothing.
    action("CompareAction")->trigger();
    QCOMPARE(w->dialogs.messages.size(), qsizetype(2));
}

void CompareTest::restorePreviewShowsTheBackupSelected()
{
    // The dates in the two paths decide the order in the list: the backup of the 17th is item 0
    // and the unreadable one of the 16th is item 1.
    const fs::path newer = savefile::BackupPath(save, {2026, 12, 17, 10, 4, 33});
    WriteSave(newer, OtherHeader, otherBody(), false);
    fixture::WriteFileBytes(savefile::BackupPath(save, {2026, 12, 16, 9, 0, 0}),
                            fixture::BuildSaveFile({}, fixture::Bytes(100, 0x41)));
    QStringList first;
    QStringList second;
    QStringList again;
    w->dialogs.dialogHandler = [&](QDialog& dialog) {
        auto* list = dialog.findChild<QTreeWidget*>(QStringLiteral("BackupList"));
        const auto* preview = dialog.findChild<ui::DifferenceList*>(QStringLiteral("DifferenceList"));
        // Read before anything is selected by hand, so this checks that the dialog opens with the
        // newest backup already previewed.
        first = preview->lines();
        list->setCurrentItem(list->topLevelItem(1));
        // Read straight after the selection changes, with no events processed in between, so the
        // preview has to be updated within the selection change itself.
        second = preview->lines();
        list->setCurrentItem(list->topLevelItem(0));
        again = preview->lines();
        return int(QDialog::Rejected);
    };
    action("RestoreAction")->trigger();
    QCOMPARE(first, otherLines());
    // An unreadable backup gives its reason as the single line of the preview; going back to item
    // 0 must replace it with the differences again.
    QCOMPARE(second,
             QStringList{QStringLiteral("无法读取此备份：") + ui::translated(ui::MalformedBodyMessage)});
    QCOMPARE(again, otherLines());
    // Nothing is restored before the dialog's answer.
    QCOMPARE(w->form->document()->Money, 12345);
    QVERIFY(!w->form->editor().isModified());
}

void CompareTest::changedOnDiskQuestionShowsWhatChanged_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("overwrite") << int(QMessageBox::Yes);
    QTest::newRow("take the version on disk") << int(QMessageBox::Open);
    QTest::newRow("cancel") << int(QMessageBox::No);
}

void CompareTest::changedOnDiskQuestionShowsWhatChanged()
{
    QFETCH(int, answer);
    // An unsaved edit that must not appear among the differences shown, and whose fate depends on
    // the answer.
    w->type("Edit25", QStringLiteral("4321"));
    // The game saves into the same slot meanwhile.
    WriteSave(save, OtherHeader, otherBody());
    // The bytes as the other program left them. The rows that do not overwrite compare the file
    // with these at the end.
    const fixture::Bytes changed = fixture::ReadFileBytes(save);

    // The first answer is for the question about the changed file. Discard is for the question
    // that follows when the version on disk is loaded over unsaved edits.
    w->dialogs.answers = {QMessageBox::StandardButton(answer), QMessageBox::Discard};
    w->click("Button2");
    QCOMPARE(w->dialogs.questions.size(), qsizetype(1));
    const RecordedMessage& question = w->dialogs.questions[0];
    QCOMPARE(question.text, ui::translated(ui::ChangedOnDiskQuestion));
    // The details compare the file as it was loaded with the file now on disk, so money reads
    // 12345 → 777 and the typed 4321 is absent.
    QCOMPARE(question.details, QStringList{QStringLiteral("其他程序作出的修改：")} + otherLines());
    QCOMPARE(question.captions,
             (QStringList{QStringLiteral("覆盖(&O)"), QStringLiteral("载入磁盘上的版本(&L)"),
                          QStringLiteral("取消(&C)")}));
    // The load of the version on disk comes once the save has ended.
    QCoreApplication::processEvents();

    switch (QMessageBox::StandardButton(answer)) {
    case QMessageBox::Yes: {
        QCOMPARE(ReadDocument(save).Money, 4321);
        QVERIFY(!w->form->editor().isModified());
        // Compared with the file as this save wrote it from now on: the
        // header block as loaded, with the money typed.
        WriteSave(save, {555, 7, {2013, 9, 6}}, fixture::SampleBody());
        w->type("Edit25", QStringLiteral("1"));
        w->click("Button2");
        QCOMPARE(w->dialogs.questions.size(), qsizetype(2));
        // The left side is 4321, the value this editor last wrote, and neither 777 nor the newly
        // typed 1. Place and date were written back as loaded, so money is the only difference.
        QCOMPARE(w->dialogs.questions[1].details,
                 (QStringList{QStringLiteral("其他程序作出的修改："), QStringLiteral("金钱 4321 → 555")}));
        break;
    }
    case QMessageBox::Open:
        // A load of it, after the question about the unsaved edits.
        QCOMPARE(w->dialogs.questions.size(), qsizetype(2));
        QCOMPARE(w->dialogs.questions[1].text, ui::translated(ui::UnsavedEditsQuestion));
        QCOMPARE(w->form->document()->Money, 777);
        // A name from the body, next to the money from the header, shows that the whole save was
        // loaded.
        QCOMPARE(w->form->document()->RoleNames[1], std::string("迦兰"));
        QVERIFY(!w->form->editor().isModified());
        QCOMPARE(fixture::ReadFileBytes(save), changed);
        break;
    default:
        // Cancelling writes nothing and loses nothing: the file keeps the other program's bytes
        // and the edit stays in the document, still unsaved.
        QCOMPARE(fixture::ReadFileBytes(save), changed);
        QCOMPARE(w->form->document()->Money, 4321);
        QVERIFY(w->form->editor().isModified());
        break;
    }
}

WINDOW_TEST_MAIN(CompareTest)
#include "CompareTest.moc"
