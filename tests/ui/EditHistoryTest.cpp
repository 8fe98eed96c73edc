// Undo and redo across the pages, the modified mark, the unsaved-edits
// question on close and on load, and the window faults found when the
// editor was worked as a user works it: the selection after a delete, values
// longer than their box, a click that leaves an empty box.
#include "WindowFixture.h"

#include "ui/Version.h"
#include "ui/document/SaveEditor.h"
#include "ui/platform/QtConversions.h"
#include "ui/widgets/ReportList.h"
#include "ui/windows/AddItem.h"
#include "ui/windows/SkillEdit.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace windowtest;
namespace fs = std::filesystem;
using fixture::Bytes;

namespace {

// Names the action that raises the unsaved-edits question, so one test body serves both through a
// data column.
enum class Trigger
{
    Close,
    Load,
};

// Joins the cells of a row with a bar into one string, so the whole content of a list can be kept
// as a snapshot and compared later in a single QCOMPARE, after edits have changed the live list.
QStringList rowsOf(const ui::ReportList* list)
{
    QStringList rows;
    for (int row = 0; row < list->rowCount(); ++row)
        rows << list->row(row).join(u'|');
    return rows;
}

} // namespace

// Lets addColumn and QFETCH carry a Trigger. The macro specialises a Qt template and has to stand
// at global scope, which is why it follows the closed namespace.
Q_DECLARE_METATYPE(Trigger)

class EditHistoryTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void undoAndRedoEveryKindOfEditAcrossThePages();
    void aBoxEditIsOneStepAndTheKeysWorkInsideTheBox();
    void unsavedEditsAreAskedAbout_data();
    void unsavedEditsAreAskedAbout();
    void failedSaveKeepsTheWindowOpen();
    void deleteSelectsTheNextRow_data();
    void deleteSelectsTheNextRow();
    void valuesLongerThanTheirBoxCanBeShortened();
    void clickThatLeavesAnEmptyBoxRunsNoCommand();

private:
    // The header values are fixed and the body has a default, so two calls without a body describe
    // the same save under different names. The undo test relies on this to compare bytes. The 111
    // is the money that Edit25 shows after a load.
    fs::path writeSave(const char* name, const fixture::BodyPlan& body = fixture::SampleBody())
    {
        const fs::path path = w->dir / name;
        WriteSave(path, {111, 7, {2013, 9, 6}}, body);
        return path;
    }
    ui::ReportList* list(const char* name) const { return w->child<ui::ReportList>(name); }
    // Clicks the middle of the cell in column 1. visualRect answers in viewport coordinates, so
    // the click goes to the viewport and not to the list itself. Callers show the page of the list
    // first.
    void clickRow(const char* listName, int row)
    {
        ui::ReportList* view = list(listName);
        const QRect cell = view->visualRect(view->model()->index(row, 1));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    }
    // Looks the control up by object name in the item dialog. findChild gives null when the name
    // or the type does not match, and callers use the result unchecked.
    template <typename Control> Control* inForm2(const char* name) const
    {
        return form2->findChild<Control*>(QString::fromLatin1(name));
    }
    template <typename Control> Control* inForm3(const char* name) const
    {
        return form3->findChild<Control*>(QString::fromLatin1(name));
    }
    // Types text into the box one character event at a time.
    static void typeInto(QLineEdit* box, const QString& text)
    {
        // Empties the box first, so the text replaces the old value instead of being added to it.
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        for (const QChar character : text) {
            // The line edit inserts the text carried by the event, so a character that has no key
            // of its own, such as a Chinese one, can be typed with Key_unknown.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(character));
            QApplication::sendEvent(box, &press);
        }
    }
    // A key of the focused control of the main window.
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers)
    {
        // Sending the key to the focused control lets a text box see Ctrl+Z before the window
        // does, as it would for a user. The form takes the key when nothing has focus.
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : w->form.get();
        QTest::keyClick(target, key, modifiers);
    }
    void undo() { key(Qt::Key_Z, Qt::ControlModifier); }
    // Gives the title as the user sees it. Qt keeps the [*] placeholder in windowTitle and draws a
    // star there while the window is modified, so "a.sav[*]" reads as "a.sav*" or "a.sav".
    // windowTitle returns a copy, so the form's own title stays as it is.
    QString caption() const
    {
        return w->form->windowTitle().replace(QStringLiteral("[*]"),
                                              w->form->isWindowModified() ? QStringLiteral("*") : QString());
    }

    // Declared before the dialogs because they are built from its form's dialog context. Members
    // are destroyed in reverse order, so the window would still outlast them if cleanup did not
    // run.
    std::unique_ptr<Window> w;
    std::unique_ptr<ui::TForm2> form2;
    std::unique_ptr<ui::TForm3> form3;
};

// Qt Test calls this before each test function and again for each data row, so no test sees the
// edits, messages or queued answers of another. The form gets plain pointers to the dialogs, while
// this class keeps them in its own unique_ptrs.
void EditHistoryTest::init()
{
    w = std::make_unique<Window>();
    form2 = std::make_unique<ui::TForm2>(w->form->dialogContext());
    w->form->setItemDialog(form2.get());
    form3 = std::make_unique<ui::TForm3>(w->form->dialogContext());
    w->form->setAoYiDialog(form3.get());
}

void EditHistoryTest::cleanup()
{
    // Takes down in the reverse order of init: the dialogs were made from the window's dialog
    // context, so they go first.
    form3.reset();
    form2.reset();
    w.reset();
}

// Makes ten edits over three pages, undoes them all, redoes them, undoes them again and saves.
// Content is checked against copies of the document, the pages against row snapshots, and the
// final file against one saved without edits.
void EditHistoryTest::undoAndRedoEveryKindOfEditAcrossThePages()
{
    // The file an unedited save writes, from a twin of the save edited below.
    const fs::path twin = writeSave("twin.sav");
    w->load(twin);
    w->click("Button2");
    const Bytes unedited = fixture::ReadFileBytes(twin);
    const fs::path path = writeSave("a.sav");
    w->load(path);
    // Saving the twin leaves a message behind. Without this the check for no messages after the
    // edits would fail, and the count of one after the last save would be wrong.
    w->dialogs.messages.clear();
    // A full copy, not a reference: the edits below change the form's document in place, and this
    // must keep the loaded state to compare with.
    const savefile::SaveDocument loaded = *w->form->document();
    const QStringList itemRows = rowsOf(list("ListView1"));
    QCOMPARE(caption(), QString::fromUtf8(ui::CaptionPrefix) + QStringLiteral(" - a.sav"));

    w->type("Edit25", "4321");
    // Moving the focus away ends the edit of the box, so the money counts as a step of its own.
    // The same is done after the name and after Edit20.
    w->focus("Edit24");
    w->showPage("TabSheet1");
    w->type("Edit1", QStringLiteral("新名字"));
    w->focus("Edit2");
    w->type("Edit20", "123");
    w->focus("Edit19");
    QTest::mouseClick(w->child<QCheckBox>("CheckBox2"), Qt::LeftButton);

    w->showPage("TabSheet2");
    w->click("Button5");
    QTest::mouseClick(inForm2<QPushButton>("Button1"), Qt::LeftButton);
    clickRow("ListView1", 1);
    w->click("Button4");
    typeInto(inForm2<QLineEdit>("Edit1"), "9");
    QTest::mouseClick(inForm2<QPushButton>("Button1"), Qt::LeftButton);
    clickRow("ListView1", 0);
    w->click("Button6");

    w->showPage("TabSheet4");
    w->click("Button8");
    auto* skills = inForm3<QComboBox>("ComboBox1");
    // End moves to the last entry of the skill list, so the skill added here is known without
    // counting entries.
    QTest::keyClick(skills, Qt::Key_End);
    QTest::mouseClick(inForm3<QPushButton>("Button1"), Qt::LeftButton);
    clickRow("ListView2", 0);
    w->click("Button9");
    typeInto(inForm3<QLineEdit>("Edit1"), QStringLiteral("新招"));
    QTest::mouseClick(inForm3<QPushButton>("Button1"), Qt::LeftButton);
    clickRow("ListView2", 1);
    w->click("Button7");
    // Lets events still in the queue run, so that a message they might raise is caught by the next
    // check.
    QApplication::processEvents();

    QVERIFY2(w->dialogs.messages.isEmpty(), qPrintable(w->dialogs.messages.value(0).text));
    // One step per user action.
    QCOMPARE(w->form->editor().undoStack().count(), 10);
    QCOMPARE(caption(), QString::fromUtf8(ui::CaptionPrefix) + QStringLiteral(" - a.sav*"));
    const savefile::SaveDocument edited = *w->form->document();
    QCOMPARE(edited.Money, 4321);
    QCOMPARE(edited.RoleNames[0], std::string("新名字"));
    // One item was added and one deleted, so the number is back where it was. The row snapshots
    // taken below are what tell the edited list from the loaded one.
    QCOMPARE(edited.Items.size(), loaded.Items.size());
    // The add made three names out of two, the change renamed the first and the delete took the
    // middle one. That leaves the renamed entry and the newly added one.
    QCOMPARE(edited.AoYiNames[0], (std::vector<std::string>{"新招", "试招三"}));
    const QStringList editedItemRows = rowsOf(list("ListView1"));
    const QStringList editedAoYiRows = rowsOf(list("ListView2"));

    for (int i = 0; i < 10; ++i)
        undo();
    QVERIFY(SameContent(*w->form->document(), loaded));
    QCOMPARE(caption(), QString::fromUtf8(ui::CaptionPrefix) + QStringLiteral(" - a.sav"));
    // What the pages show follows: the last step undone was the money.
    QCOMPARE(w->child<QLineEdit>("Edit25")->text(), QStringLiteral("111"));
    QCOMPARE(rowsOf(list("ListView1")), itemRows);
    w->showPage("TabSheet1");
    QCOMPARE(w->child<QLineEdit>("Edit1")->text(), QStringLiteral("凤天凌"));
    QCOMPARE(w->child<QLineEdit>("Edit20")->text(), QString::number(loaded.Roles[0].Exp));
    QCOMPARE(w->child<QCheckBox>("CheckBox2")->isChecked(), loaded.Roles[0].isFight == 1);
    // An eleventh undo on an emptied history must do nothing.
    undo();
    QVERIFY(SameContent(*w->form->document(), loaded));

    // Both redo shortcuts are tried on one history: Ctrl+Y for the first five steps and
    // Ctrl+Shift+Z for the other five, together the ten that were undone.
    for (int i = 0; i < 5; ++i)
        key(Qt::Key_Y, Qt::ControlModifier);
    for (int i = 0; i < 5; ++i)
        key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(SameContent(*w->form->document(), edited));
    QCOMPARE(rowsOf(list("ListView1")), editedItemRows);
    QCOMPARE(w->child<QComboBox>("ComboBox2")->currentIndex(), 0);
    QCOMPARE(rowsOf(list("ListView2")), editedAoYiRows);
    QCOMPARE(caption(), QString::fromUtf8(ui::CaptionPrefix) + QStringLiteral(" - a.sav*"));

    for (int i = 0; i < 10; ++i)
        undo();
    w->click("Button2");
    QCOMPARE(w->dialogs.messages.size(), 1);
    // Equal bytes show that the edits and their undoing left no trace, even in parts of the file
    // that the pages do not show.
    QCOMPARE(fixture::ReadFileBytes(path), unedited);
}

// Follows one box through typing, undo, redo and leaving, and counts the steps on the stack to see
// where one step ends and the next begins.
void EditHistoryTest::aBoxEditIsOneStepAndTheKeysWorkInsideTheBox()
{
    w->load(writeSave("a.sav"));
    w->showPage("TabSheet1");
    const std::uint32_t exp = w->role(0).Exp;
    w->focus("Edit20");
    w->typeMore("Edit20", "12");
    w->typeMore("Edit20", "3");
    // Three characters typed in two calls, with the focus staying in the box, still make one step.
    QCOMPARE(w->form->editor().undoStack().count(), 1);
    const QString typed = w->child<QLineEdit>("Edit20")->text();

    // The box's own undo gives way to the window's.
    undo();
    QCOMPARE(w->role(0).Exp, exp);
    QCOMPARE(w->child<QLineEdit>("Edit20")->text(), QString::number(exp));
    QVERIFY(!w->form->isWindowModified());
    key(Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(w->child<QLineEdit>("Edit20")->text(), typed);

    // Leaving the box ends the step; typing back what was loaded is no
    // change.
    w->focus("Edit19");
    w->focus("Edit20");
    w->typeMore("Edit20", "4");
    // The redone step is the first and the 4 is the second. Had leaving the box not closed the
    // first step, the 4 would have joined it and the count would still be 1.
    QCOMPARE(w->form->editor().undoStack().count(), 2);
    w->type("Edit3", "5");
    w->type("Edit3", QString::number(w->role(0).HP));
}

// goesOn says whether the close or load is carried out, and saved whether the file on disk
// changes. Save gives both, Discard goes on without writing, and Cancel does neither.
void EditHistoryTest::unsavedEditsAreAskedAbout_data()
{
    QTest::addColumn<Trigger>("trigger");
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<bool>("goesOn");
    QTest::addColumn<bool>("saved");
    QTest::newRow("close, save") << Trigger::Close << QMessageBox::Save << true << true;
    QTest::newRow("close, discard") << Trigger::Close << QMessageBox::Discard << true << false;
    QTest::newRow("close, cancel") << Trigger::Close << QMessageBox::Cancel << false << false;
    QTest::newRow("load, save") << Trigger::Load << QMessageBox::Save << true << true;
    QTest::newRow("load, discard") << Trigger::Load << QMessageBox::Discard << true << false;
    QTest::newRow("load, cancel") << Trigger::Load << QMessageBox::Cancel << false << false;
}

void EditHistoryTest::unsavedEditsAreAskedAbout()
{
    QFETCH(Trigger, trigger);
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(bool, goesOn);
    QFETCH(bool, saved);
    const fs::path path = writeSave("a.sav");
    const fs::path other = writeSave("b.sav");
    // Read before any edit, as the base for telling later whether the file was written.
    const Bytes bytes = fixture::ReadFileBytes(path);

    // Unmodified again after undo: no question.
    w->load(path);
    w->type("Edit25", "4321");
    undo();
    w->load(other);
    QVERIFY(w->dialogs.questions.isEmpty());
    QCOMPARE(w->form->document()->SavePath, other);

    w->load(path);
    w->type("Edit25", "4321");
    // The answer has to be queued before the trigger, because the question comes up while close or
    // load is still running.
    w->dialogs.answers << answer;
    bool closed = false;
    if (trigger == Trigger::Close) {
        // QWidget::close returns false when the window refuses to close, which is what Cancel must
        // lead to.
        closed = w->form->close();
    } else {
        w->load(other);
    }

    QCOMPARE(w->dialogs.questions.size(), 1);
    const RecordedMessage& question = w->dialogs.questions[0];
    QCOMPARE(question.owner, w->form.get());
    QCOMPARE(question.text, QStringLiteral("存档已修改，是否保存？"));
    QCOMPARE(question.icon, QMessageBox::Question);
    QCOMPARE(fixture::ReadFileBytes(path) != bytes, saved);
    if (saved)
        QCOMPARE(ReadDocument(path).Money, 4321);
    if (trigger == Trigger::Close) {
        QCOMPARE(closed, goesOn);
        QCOMPARE(w->form->isVisible(), !goesOn);
    } else {
        QCOMPARE(w->form->document()->SavePath, goesOn ? other : path);
        // Cancel leaves the open dialog unshown.
        QCOMPARE(w->dialogs.fileNames.size(), goesOn ? 0 : 1);
        // Only Cancel leaves the edited document open, so only then is the window still marked as
        // modified.
        QCOMPARE(w->form->isWindowModified(), !goesOn);
    }
}

void EditHistoryTest::failedSaveKeepsTheWindowOpen()
{
    const fs::path path = writeSave("a.sav");
    w->load(path);
    w->type("Edit25", "4321");
    // A folder in the save's place: the write is refused.
    fs::remove(path);
    fs::create_directory(path);
    w->dialogs.answers << QMessageBox::Save;
    // Answering Save is not enough to close: when the write fails, the close is refused and the
    // edit stays in the window, still marked as unsaved.
    QVERIFY(!w->form->close());
    QVERIFY(w->form->isVisible());
    QCOMPARE(w->dialogs.messages.size(), 1);
    QCOMPARE(w->dialogs.messages[0].text, QStringLiteral("保存存档失败！"));
    QVERIFY(w->form->isWindowModified());
}

// Each row names a page, its list, its delete button and a second button that also needs a
// selected row.
void EditHistoryTest::deleteSelectsTheNextRow_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("listName");
    QTest::addColumn<QString>("remove");
    QTest::addColumn<QString>("other");
    QTest::newRow("items") << "TabSheet2"
                           << "ListView1"
                           << "Button6"
                           << "Button4";
    QTest::newRow("AoYi") << "TabSheet4"
                          << "ListView2"
                          << "Button7"
                          << "Button9";
}

void EditHistoryTest::deleteSelectsTheNextRow()
{
    QFETCH(QString, page);
    QFETCH(QString, listName);
    QFETCH(QString, remove);
    QFETCH(QString, other);
    fixture::BodyPlan body = fixture::SampleBody();
    // Three entries give the list a middle row to delete with one row after it and one before it.
    body.AoYi[0] = {fixture::MakeAoYi(1, "一"), fixture::MakeAoYi(2, "二"), fixture::MakeAoYi(3, "三")};
    w->load(writeSave("a.sav", body));
    w->showPage(qPrintable(page));
    // Kept in a variable because its characters are used in several statements below. The buffer
    // from qPrintable lasts just to the end of its own statement.
    const QByteArray name = listName.toLatin1();
    ui::ReportList* view = list(name.constData());
    auto* removeButton = w->child<QPushButton>(qPrintable(remove));
    auto* otherButton = w->child<QPushButton>(qPrintable(other));

    // The row that took the deleted one's place is selected, its commands
    // enabled: a second delete needs no click.
    const QStringList third = view->row(2);
    clickRow(name.constData(), 1);
    QTest::mouseClick(removeButton, Qt::LeftButton);
    QCOMPARE(view->selectedCount(), 1);
    QCOMPARE(view->row(view->selectedRow()), third);
    QVERIFY(removeButton->isEnabled());
    QVERIFY(otherButton->isEnabled());

    // After the last row, the one before it, now the last.
    const int last = view->rowCount() - 1;
    const QStringList beforeLast = view->row(last - 1);
    clickRow(name.constData(), last);
    QTest::mouseClick(removeButton, Qt::LeftButton);
    QCOMPARE(view->row(view->selectedRow()), beforeLast);
    // The last row of all leaves nothing to select.
    for (int left = view->rowCount(); left > 0; --left)
        QTest::mouseClick(removeButton, Qt::LeftButton);
    // The loop above clicks the button without selecting a row, so it gets to zero only if each
    // delete leaves another row selected.
    QCOMPARE(view->rowCount(), 0);
    QCOMPARE(view->selectedCount(), 0);
    QVERIFY(!removeButton->isEnabled());
    QVERIFY(!otherButton->isEnabled());
}

void EditHistoryTest::valuesLongerThanTheirBoxCanBeShortened()
{
    fixture::BodyPlan body = fixture::SampleBody();
    body.Roles[0].Surname = "一";
    body.Roles[0].GivenName = "二三四五六七";
    // The largest 32-bit unsigned value, ten digits long. One more digit would make it overflow.
    body.Roles[0].Data.Exp = 4294967295u;
    WriteSave(w->dir / "neg.sav", {-5, 7, {1, 1, 1}}, body);
    w->load(w->dir / "neg.sav");
    QCOMPARE(w->form->document()->Money, -5);

    auto* money = w->child<QLineEdit>("Edit25");
    money->setFocus();
    money->setCursorPosition(0);
    // Deleting the minus sign turns -5 into 5, and the document follows at once, without the focus
    // leaving the box.
    QTest::keyClick(money, Qt::Key_Delete);
    QCOMPARE(money->text(), QStringLiteral("5"));
    QCOMPARE(w->form->document()->Money, 5);

    w->showPage("TabSheet1");
    auto* exp = w->child<QLineEdit>("Edit20");
    exp->setFocus();
    // Puts the cursor at the end with nothing selected. With the text selected, the next key would
    // replace the whole value instead of adding to it.
    exp->end(false);
    // Adding is held back; taking away is not.
    QTest::keyClick(exp, Qt::Key_1);
    QCOMPARE(exp->text(), QStringLiteral("4294967295"));
    QTest::keyClick(exp, Qt::Key_Backspace);
    QCOMPARE(exp->text(), QStringLiteral("429496729"));
    QCOMPARE(w->role(0).Exp, 429496729u);

    auto* name = w->child<QLineEdit>("Edit1");
    name->setFocus();
    name->end(false);
    // The loaded name has seven characters, one of surname and six of given name. Taking one away
    // must be accepted and must reach the document.
    QTest::keyClick(name, Qt::Key_Backspace);
    QCOMPARE(name->text(), QStringLiteral("一二三四五六"));
    QCOMPARE(w->form->document()->RoleNames[0], std::string("一二三四五六"));
    QVERIFY(w->dialogs.messages.isEmpty());
}

void EditHistoryTest::clickThatLeavesAnEmptyBoxRunsNoCommand()
{
    w->load(writeSave("a.sav"));
    const fs::path other = writeSave("b.sav");
    w->focus("Edit25");
    w->type("Edit25", "");
    // The answer and the file name are queued although no load is expected. If the click did run
    // the command, the load would go through and take the file name, and the checks below would
    // notice.
    w->dialogs.answers << QMessageBox::Discard;
    w->dialogs.fileNames << ui::fromPath(other);
    // Press and release before the leave warning can come up.
    w->click("Button1");
    QApplication::processEvents();

    QCOMPARE(w->dialogs.messages.size(), 1);
    QCOMPARE(w->dialogs.messages[0].text, QStringLiteral("请填入数值！"));
    QCOMPARE(w->dialogs.fileNames.size(), 1);
    QCOMPARE(w->form->document()->SavePath, w->dir / "a.sav");
    // The focus is back in the empty box, so the user can fill it at once.
    QCOMPARE(QApplication::focusWidget(), w->child<QWidget>("Edit25"));
    // The button must not stay drawn as pressed after its click was dropped.
    QVERIFY(!w->child<QPushButton>("Button1")->isDown());

    // A click that leaves a filled box runs its command.
    w->type("Edit25", "5");
    // The edited money makes this load ask first. It uses the Discard and the file name left in
    // the queues by the refused click, and so ends at b.sav.
    w->click("Button1");
    QApplication::processEvents();
    QCOMPARE(w->form->document()->SavePath, other);
}

WINDOW_TEST_MAIN(EditHistoryTest)

#include "EditHistoryTest.moc"
