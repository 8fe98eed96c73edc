// The character page: write-through of every box into the member shown, the
// empty-value and name warnings, the name key filter, the party flags.
#include "WindowFixture.h"

#include "ui/platform/QtConversions.h"

#include "savefile/FieldRules.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

#include <algorithm>
#include <cstddef>
#include <cstring>

using namespace windowtest;
using savefile::RoleData;
using ui::fromUtf8;

namespace {

// Copies four bytes out of the record instead of casting the pointer, which keeps alignment and
// aliasing rules. The offset must leave four bytes inside RoleData, so this suits the 32-bit
// numbers and not the one-byte party flags.
std::uint32_t field(const RoleData& role, int offset)
{
    std::uint32_t value = 0;
    std::memcpy(&value, reinterpret_cast<const std::uint8_t*>(&role) + offset, sizeof value);
    return value;
}

// Compares every byte, padding included, so a write that strays into a neighbouring field is
// caught. An expected record therefore has to start as a copy of the real one and be changed in
// place, not be filled in field by field.
bool sameRole(const RoleData& a, const RoleData& b)
{
    return std::memcmp(&a, &b, sizeof(RoleData)) == 0;
}

} // namespace

// Qt Test calls init() and cleanup() around each test function and each data row, so every row
// starts with its own window and a newly written save, and no edit carries over to the next.
class CharacterPageTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup() { w.reset(); }

    void numberBoxesWriteThroughIntoTheMemberShown_data();
    void numberBoxesWriteThroughIntoTheMemberShown();
    void emptyNumberBoxKeepsTheValueAndWarnsOnLeaving_data();
    void emptyNumberBoxKeepsTheValueAndWarnsOnLeaving();
    void levelBoxConvertsAnyTwoCharacters_data();
    void levelBoxConvertsAnyTwoCharacters();
    void largeValuesAreShownWholeAndStayEditable();
    void nameBoxTakesOnlyCharactersOutsideAscii();
    void nameBoxShortcutsWorkAndPasteFollowsTheTypingRules();
    void nameBoxRefusesHiddenCharactersHoweverTheyCome();
    void aCharacterBeyondU_FFFFCountsOnce();
    void nameWarningsOnLeaving_data();
    void nameWarningsOnLeaving();
    void saveChecksTheNameBoxWhateverStartsIt_data();
    void saveChecksTheNameBoxWhateverStartsIt();
    void saveRefusesAShortNameOfAnyMember();
    void memberSelectorsFollowARenameAndItsUndo();
    void partyFlagsFollowTheirBoxes();
    void everyBoxFollowsTheFieldTable();

private:
    // Picks a member in the member selector with the keyboard, as a user.
    void pickMember(int member)
    {
        // Home gives a known starting point whatever member was shown before, then one Down per
        // step reaches the index: member 3 is Home and three Downs. The final check returns only
        // from this helper, so after a failure the calling test still runs on.
        auto* members = w->child<QComboBox>("ComboBox1");
        members->setFocus(Qt::MouseFocusReason);
        QCoreApplication::processEvents();
        QTest::keyClick(members, Qt::Key_Home);
        for (int i = 0; i < member; ++i)
            QTest::keyClick(members, Qt::Key_Down);
        QCOMPARE(members->currentIndex(), member);
    }
    // Gives what the box shows, which can differ from what is stored: an emptied name box reads as
    // "" while name() still gives the old name.
    QString text(const char* edit) const { return w->child<QLineEdit>(edit)->text(); }
    // Reads the document, not the box, and returns UTF-8, so tests compare it with std::string
    // literals.
    std::string name(int member) const { return w->form->document()->RoleNames[member]; }
    // Expects exactly one message since the window was made or the list was last cleared; it does
    // not clear the list itself. The count comes first because a failed check returns, which keeps
    // messages[0] from being read out of an empty list.
    void expectOneError(const QString& title, const QString& message)
    {
        QCOMPARE(w->dialogs.messages.size(), 1);
        QCOMPARE(w->dialogs.messages[0].owner, w->form.get());
        QCOMPARE(w->dialogs.messages[0].title, title);
        QCOMPARE(w->dialogs.messages[0].icon, QMessageBox::Critical);
        QCOMPARE(w->dialogs.messages[0].text, message);
    }

    // Made in init() and destroyed in cleanup(), so the window is gone before the next one is
    // built.
    std::unique_ptr<Window> w;
};

void CharacterPageTest::init()
{
    // Members 1 and 2 get values at the edges, while member 0 keeps the sample's own, which many
    // tests rely on as "凤天凌".
    fixture::BodyPlan body = fixture::SampleBody();
    // One character of surname and six of given name make seven, one more than the name box lets a
    // user type.
    body.Roles[1].Surname = "一";
    body.Roles[1].GivenName = "二三四五六七";
    // 4294967295 is the largest 32-bit unsigned value and 2147483648 the first that a signed
    // 32-bit integer cannot hold, so any detour through a signed type would show.
    body.Roles[1].Data.Exp = 4294967295u;
    body.Roles[1].Data.HP = 2147483648u;
    // A flag of 2 is neither 0 nor 1; partyFlagsFollowTheirBoxes uses it to tell showing a value
    // from storing one.
    body.Roles[2].Data.isJoin = 2;
    body.Roles[2].Data.isFight = 1;
    w = std::make_unique<Window>();
    WriteSave(w->dir / "slot.sav", {}, body);
    w->load(w->dir / "slot.sav");
    w->showPage("TabSheet1");
    // Loading and showing the page must not warn, or the single message that expectOneError()
    // counts would not be the one under test.
    QVERIFY(w->dialogs.messages.isEmpty());
}

void CharacterPageTest::numberBoxesWriteThroughIntoTheMemberShown_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<int>("offset");
    // The offsets come from the struct itself, so the rows follow a change in its layout. Edit1 is
    // absent because it holds the name, which is not a number in RoleData.
    const struct
    {
        const char* edit;
        std::size_t offset;
    } boxes[] = {
        {"Edit2", offsetof(RoleData, Level)},      {"Edit3", offsetof(RoleData, HP)},
        {"Edit4", offsetof(RoleData, MaxHP)},      {"Edit5", offsetof(RoleData, MP)},
        {"Edit6", offsetof(RoleData, MaxMP)},      {"Edit7", offsetof(RoleData, AP)},
        {"Edit8", offsetof(RoleData, MaxAP)},      {"Edit9", offsetof(RoleData, WuJi)},
        {"Edit10", offsetof(RoleData, LingHui)},   {"Edit11", offsetof(RoleData, TiPo)},
        {"Edit12", offsetof(RoleData, QiMai)},     {"Edit13", offsetof(RoleData, LingMin)},
        {"Edit14", offsetof(RoleData, GeDang)},    {"Edit15", offsetof(RoleData, JiYun)},
        {"Edit16", offsetof(RoleData, ShanJi)},    {"Edit17", offsetof(RoleData, YiNian)},
        {"Edit18", offsetof(RoleData, QLunLevel)}, {"Edit19", offsetof(RoleData, QLunExp)},
        {"Edit20", offsetof(RoleData, Exp)},
    };
    // The cast is needed because the column was declared as int, and QFETCH requires the type
    // stored in the row to match the one fetched.
    for (const auto& box : boxes)
        QTest::newRow(box.edit) << QString::fromLatin1(box.edit) << static_cast<int>(box.offset);
}

void CharacterPageTest::numberBoxesWriteThroughIntoTheMemberShown()
{
    QFETCH(QString, edit);
    QFETCH(int, offset);
    const QByteArray box = edit.toLatin1();
    // A full copy, not a reference: the edits below change the live document, and all five members
    // are compared with this state afterwards.
    const savefile::SaveDocument before = *w->form->document();

    // Member 3 is not the one shown at the start, so a box that kept writing to the first member
    // would fail here.
    pickMember(3);
    QCOMPARE(text(box), QString::number(field(before.Roles[3], offset)));
    w->type(box, "43");
    QCOMPARE(field(w->role(3), offset), 43u);

    // The expected record is the old one with only the four bytes at this offset replaced by 43.
    // Comparing whole records shows both that the number arrived and that nothing else moved.
    RoleData expected = before.Roles[3];
    const std::uint32_t typed = 43;
    std::memcpy(reinterpret_cast<std::uint8_t*>(&expected) + offset, &typed, sizeof typed);
    QVERIFY(sameRole(w->role(3), expected));
    for (int member : {0, 1, 2, 4})
        QVERIFY(sameRole(w->role(member), before.Roles[member]));

    // Going to another member and back makes the page fill the box again, so the 43 seen at the
    // end comes from the record and is not text left over from typing.
    pickMember(0);
    QCOMPARE(text(box), QString::number(field(before.Roles[0], offset)));
    pickMember(3);
    QCOMPARE(text(box), QStringLiteral("43"));
    QVERIFY(w->dialogs.messages.isEmpty());
}

void CharacterPageTest::emptyNumberBoxKeepsTheValueAndWarnsOnLeaving_data()
{
    // "edit" is the box that is emptied; "next" is the one that then takes the focus and so sets
    // off the check on leaving.
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("next");
    QTest::newRow("Edit3") << "Edit3"
                           << "Edit4";
    QTest::newRow("Edit18") << "Edit18"
                            << "Edit19";
    QTest::newRow("Edit19") << "Edit19"
                            << "Edit20";
    QTest::newRow("Edit20 by pointer") << "Edit20"
                                       << "Edit1";
}

void CharacterPageTest::emptyNumberBoxKeepsTheValueAndWarnsOnLeaving()
{
    QFETCH(QString, edit);
    QFETCH(QString, next);
    const RoleData before = w->role(0);

    w->focus(edit.toLatin1());
    // Emptying alone neither writes a zero nor warns: the record stays as it was, and the message
    // waits until the focus moves.
    w->type(edit.toLatin1(), "");
    QVERIFY(sameRole(w->role(0), before));
    QVERIFY(w->dialogs.messages.isEmpty());

    w->focus(next.toLatin1());
    expectOneError("错误", "请填入数值！");
    // The warning hands the focus back to the empty box. That move must not count as another
    // leaving, so the pending events are run and the number of messages is checked again.
    QCOMPARE(QApplication::focusWidget(), w->child<QLineEdit>(edit.toLatin1()));
    QCoreApplication::processEvents();
    QCOMPARE(w->dialogs.messages.size(), 1);
    QVERIFY(sameRole(w->role(0), before));
}

void CharacterPageTest::levelBoxConvertsAnyTwoCharacters_data()
{
    // "level" is what the record holds after typing. The rows with 20 are those whose text never
    // converts, so the member's old level stays.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<uint>("level");
    QTest::addColumn<QString>("error");
    QTest::newRow("number") << "12" << 12u << QString();
    QTest::newRow("third character not taken") << "123" << 12u << QString();
    // The sign alone, typed first, is no number yet.
    QTest::newRow("negative, stored as its pattern") << "-1" << 4294967295u << "“-”不是有效的整数。";
    QTest::newRow("letter") << "a" << 20u << "“a”不是有效的整数。";
    QTest::newRow("sign alone") << "+" << 20u << "“+”不是有效的整数。";
}

void CharacterPageTest::levelBoxConvertsAnyTwoCharacters()
{
    QFETCH(QString, typed);
    QFETCH(uint, level);
    QFETCH(QString, error);

    // The keys arrive one at a time and each change is converted. "-1" passes through "-", which
    // gives the one error, and then becomes -1, stored as 4294967295; "123" stops at "12" because
    // the box takes two characters.
    w->type("Edit2", typed);
    QCOMPARE(text("Edit2"), typed.left(2));
    QCOMPARE(w->role(0).Level, level);
    if (error.isEmpty())
        QVERIFY(w->dialogs.messages.isEmpty());
    else
        expectOneError("Tamsoril", error);
    // Showing the member again shows what the record holds, unsigned.
    pickMember(1);
    // Picking the member again replaces the typed text with the stored number: "-1" comes back as
    // 4294967295 and "a" as 20, even though the first is far longer than the two characters that
    // can be typed.
    pickMember(0);
    QCOMPARE(text("Edit2"), QString::number(level));
}

void CharacterPageTest::largeValuesAreShownWholeAndStayEditable()
{
    const savefile::SaveDocument before = *w->form->document();
    pickMember(1);
    QCOMPARE(text("Edit1"), QStringLiteral("一二三四五六七"));
    QCOMPARE(text("Edit3"), QStringLiteral("2147483648"));
    QCOMPARE(text("Edit20"), QStringLiteral("4294967295"));
    // Showing a seven-character name and ten-digit numbers must not cut them to the typing limits
    // and write the result back, so the whole document is compared.
    QVERIFY(SameContent(*w->form->document(), before));

    // Typing is held to the limit even beside a longer value.
    auto* exp = w->child<QLineEdit>("Edit20");
    // The cursor goes to the end so that the keys act on the last digit. "1" is refused beside ten
    // digits; Backspace leaves 429496729, which is written at once; "5" is then refused too,
    // because nine digits already leave no room.
    exp->end(false);
    w->typeMore("Edit20", "1");
    QCOMPARE(exp->text(), QStringLiteral("4294967295"));
    QTest::keyClick(exp, Qt::Key_Backspace);
    QCOMPARE(w->role(1).Exp, 429496729u);
    w->typeMore("Edit20", "5");
    QCOMPARE(exp->text(), QStringLiteral("429496729"));
    QVERIFY(w->dialogs.messages.isEmpty());
}

void CharacterPageTest::nameBoxTakesOnlyCharactersOutsideAscii()
{
    auto* box = w->child<QLineEdit>("Edit1");
    w->focus("Edit1");
    // None of these characters is accepted, so the box ends up empty. An empty name box writes
    // nothing, which is why the document still has the old name.
    w->type("Edit1", "ab1 -");
    QCOMPARE(box->text(), QString());
    QCOMPARE(name(0), std::string("凤天凌"));

    w->typeMore("Edit1", "凤a天");
    QCOMPARE(box->text(), QStringLiteral("凤天"));
    QCOMPARE(name(0), std::string("凤天"));

    // Text from an input method does not come as key presses, so it needs a check of its own: the
    // "x" is dropped from the commit and the rest is kept.
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("x翔"));
    QApplication::sendEvent(box, &commit);
    QCOMPARE(box->text(), QStringLiteral("凤天翔"));

    // Three characters are in the box and four are typed: the first three fill it to six and the
    // fourth is dropped. Backspace then leaves five, and the document follows.
    w->typeMore("Edit1", "一二三四");
    QCOMPARE(box->text(), QStringLiteral("凤天翔一二三"));
    QTest::keyClick(box, Qt::Key_Backspace);
    QCOMPARE(name(0), std::string("凤天翔一二"));
    QVERIFY(w->dialogs.messages.isEmpty());
}

void CharacterPageTest::nameBoxShortcutsWorkAndPasteFollowsTheTypingRules()
{
    auto* box = w->child<QLineEdit>("Edit1");
    w->focus("Edit1");
    QClipboard* clipboard = QGuiApplication::clipboard();

    // The letters of the shortcuts are ASCII, which the name filter refuses as text; with Control
    // held they must still work as commands.
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(box->selectedText(), QStringLiteral("凤天凌"));
    QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(clipboard->text(), QStringLiteral("凤天凌"));

    // What may not be typed is dropped; a name of no such character
    // changes nothing.
    clipboard->setText(QStringLiteral("Tom"));
    // The whole name is still selected here. Pasting "Tom" leaves nothing to insert, and the
    // selection must survive instead of being deleted; the next paste relies on it to replace the
    // name with "云飞".
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(box->text(), QStringLiteral("凤天凌"));
    clipboard->setText(QStringLiteral("T云o飞m"));
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(box->text(), QStringLiteral("云飞"));
    QCOMPARE(name(0), std::string("云飞"));

    // Of a name too long the box takes what fits.
    clipboard->setText(QString(200, QChar(0x5927)));
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    // Of 200 pasted characters the first six stay, so the paste is cut to the limit and not
    // refused as a whole.
    QCOMPARE(box->text(), QString(6, QChar(0x5927)));

    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(box->text(), QString());
    QCOMPARE(clipboard->text(), QString(6, QChar(0x5927)));
    QVERIFY(w->dialogs.messages.isEmpty());
}

void CharacterPageTest::nameBoxRefusesHiddenCharactersHoweverTheyCome()
{
    auto* box = w->child<QLineEdit>("Edit1");
    w->focus("Edit1");
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    w->typeMore("Edit1", "云");
    // Apart from U+007F these lie outside ASCII, so a filter that tested only for ASCII would let
    // them in: control characters, a zero-width space, a direction override, a line separator, a
    // byte order mark and a noncharacter.
    for (const char16_t hidden : {u'\u007f', u'\u0085', u'\u200b', u'\u202e', u'\u2028', u'\ufeff', u'\uffff'}) {
        // The event is built by hand with key code 0 and the character as its text, since the
        // filter has to judge the text and not the key.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(QChar(hidden)));
        QApplication::sendEvent(box, &press);
    }
    QCOMPARE(box->text(), QStringLiteral("云"));

    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("飞\u2066"));
    QApplication::sendEvent(box, &commit);
    QCOMPARE(box->text(), QStringLiteral("云飞"));

    // The last character lies beyond U+FFFF and takes two UTF-16 units, so it is recognised as
    // hidden only when the pair is read as one. Of the four pasted characters just "扬" remains.
    QGuiApplication::clipboard()->setText(QStringLiteral("\u200d扬\u202a") + QString::fromUcs4(U"\U000E0041"));
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(box->text(), QStringLiteral("云飞扬"));

    // A text put in by a drop goes past the key filter, not past the box's
    // limit.
    box->insert(QStringLiteral("\u200b"));
    QCOMPARE(box->text(), QStringLiteral("云飞扬"));
    QCOMPARE(name(0), std::string("云飞扬"));
    QVERIFY(w->dialogs.messages.isEmpty());
}

void CharacterPageTest::aCharacterBeyondU_FFFFCountsOnce()
{
    // An input method commits such a character as a surrogate pair.
    auto* box = w->child<QLineEdit>("Edit1");
    w->focus("Edit1");
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QInputMethodEvent commit;
    // This one character has a QString length of 2. Counting UTF-16 units would take it for a name
    // of two characters and give no warning; the warning below shows that it counts as one.
    commit.setCommitString(QString::fromUcs4(U"\U00020000"));
    QApplication::sendEvent(box, &commit);
    QCOMPARE(name(0), std::string("\U00020000"));
    w->focus("Edit2");
    expectOneError("错误", QStringLiteral("角色名至少两个字！请修改"));

    // Six of them fill the box.
    commit.setCommitString(QString::fromUcs4(U"\U00020001\U00020002\U00020003\U00020004\U00020005"));
    // The five new characters join the one already there. That makes six characters in twelve
    // UTF-16 units, and all of them are kept, so the upper limit counts characters as well.
    QApplication::sendEvent(box, &commit);
    QCOMPARE(name(0), std::string("\U00020000\U00020001\U00020002\U00020003\U00020004\U00020005"));
}

void CharacterPageTest::nameWarningsOnLeaving_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    // "stored" shows the difference between the two cases: an empty box never reaches the
    // document, while a single character is written as it is typed and only complained about on
    // leaving.
    QTest::addColumn<QString>("stored");
    QTest::newRow("empty") << ""
                           << "请输入角色名！"
                           << "凤天凌";
    QTest::newRow("one character") << "龙"
                                   << "角色名至少两个字！请修改"
                                   << "龙";}

void CharacterPageTest::nameWarningsOnLeaving()
{
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(QString, stored);

    w->focus("Edit1");
    w->type("Edit1", typed);
    w->focus("Edit2");
    expectOneError("错误", message);
    QCOMPARE(QApplication::focusWidget(), w->child<QLineEdit>("Edit1"));
    QCOMPARE(name(0), stored.toStdString());
    // The selector's entry keeps a fixed name in front and the member's present name in brackets,
    // so the short name appears there even while it is being complained about.
    QCOMPARE(w->child<QComboBox>("ComboBox1")->itemText(0), QStringLiteral("1.凤天凌 (%1)").arg(stored));
}

void CharacterPageTest::saveChecksTheNameBoxWhateverStartsIt_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    // Three ways to save times two bad names give six rows.
    for (const char* how : {"button", "menu", "shortcut"}) {
        QTest::addRow("one character, %s", how) << how << "天"
                                                << "角色名至少两个字！请修改"
                                                << "天";
        // The empty box wrote nothing: afterwards it shows the name that
        // the document still holds.
        QTest::addRow("empty, %s", how) << how << ""
                                        << "请输入角色名！"
                                        << "凤天凌";
    }
}

void CharacterPageTest::saveChecksTheNameBoxWhateverStartsIt()
{
    QFETCH(QString, how);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(QString, shown);

    // The file's bytes from before are compared after the refusal, so even a save that wrote the
    // bad name and then warned would fail.
    const fixture::Bytes before = fixture::ReadFileBytes(w->dir / "slot.sav");
    w->focus("Edit1");
    w->type("Edit1", typed);
    // The box is not left before the save is asked for.
    if (how == QLatin1String("button"))
        w->click("Button2");
    else if (how == QLatin1String("menu"))
        w->child<QAction>("SaveAction")->trigger();
    else
        QTest::keyClick(w->child<QLineEdit>("Edit1"), Qt::Key_S, Qt::ControlModifier);
    // Lets any focus changes still waiting take place, so that a second warning from leaving the
    // box would be counted below.
    QCoreApplication::processEvents();

    expectOneError("错误", message);
    QCOMPARE(fixture::ReadFileBytes(w->dir / "slot.sav"), before);
    QCOMPARE(QApplication::focusWidget(), w->child<QLineEdit>("Edit1"));
    // What the window shows is what the document holds.
    QCOMPARE(fromUtf8(name(0)), shown);
    QCOMPARE(text("Edit1"), shown);
    // The two are compared with each other and not with a fixed value, because the rows differ:
    // the single character was written to the document, the empty text was not.
    QCOMPARE(w->form->isWindowModified(), w->form->editor().isModified());
}

void CharacterPageTest::saveRefusesAShortNameOfAnyMember()
{
    // A one-character name that no box holds any more, on a member that the
    // page does not show.
    w->form->editor().setRoleName(2, "月");
    const fixture::Bytes before = fixture::ReadFileBytes(w->dir / "slot.sav");
    // Another page and another box have the focus, so the refusal has to come from a check of the
    // document's names and not from leaving the name box.
    w->showPage("TabSheet3");
    w->focus("Edit25");
    QTest::keyClick(w->child<QLineEdit>("Edit25"), Qt::Key_S, Qt::ControlModifier);
    QCoreApplication::processEvents();

    expectOneError("错误", QStringLiteral("角色名至少两个字！请修改"));
    QCOMPARE(fixture::ReadFileBytes(w->dir / "slot.sav"), before);
    // The refusal leads the user to the fault: it turns to the character page, picks member 2 and
    // puts the focus in the name box, which shows the short name.
    QCOMPARE(w->child<QTabWidget>("PageControl1")->currentWidget(), w->child<QWidget>("TabSheet1"));
    QCOMPARE(w->child<QComboBox>("ComboBox1")->currentIndex(), 2);
    QCOMPARE(QApplication::focusWidget(), w->child<QLineEdit>("Edit1"));
    QCOMPARE(text("Edit1"), QStringLiteral("月"));

    // Mended, the save goes through.
    w->type("Edit1", QStringLiteral("月华"));
    w->child<QAction>("SaveAction")->trigger();
    // The list was not cleared, so entry 0 is the refusal and entry 1 the report of success. Only
    // the first line of that report is compared.
    QCOMPARE(w->dialogs.messages.size(), 2);
    QCOMPARE(w->dialogs.messages[1].text.section(QLatin1Char('\n'), 0, 0), QStringLiteral("保存完成！"));
    // Reads the file again, so the name is shown to have reached the disk and not just the
    // document.
    QCOMPARE(ReadDocument(w->dir / "slot.sav").RoleNames[2], std::string("月华"));
}

void CharacterPageTest::memberSelectorsFollowARenameAndItsUndo()
{
    auto* members = w->child<QComboBox>("ComboBox1");
    // The second selector lists the same members for another part of the window and has to follow
    // each rename too.
    auto* aoYiMembers = w->child<QComboBox>("ComboBox2");
    w->focus("Edit1");
    w->type("Edit1", QStringLiteral("天凌侠"));
    // At once, while the box is still being typed in.
    QCOMPARE(members->itemText(0), QStringLiteral("1.凤天凌 (天凌侠)"));
    QCOMPARE(aoYiMembers->itemText(0), QStringLiteral("1.凤天凌 (天凌侠)"));
    w->focus("Edit2");
    // Three characters were typed, yet the single undo below restores the original name, so they
    // form one step. Its text carries the final name.
    QCOMPARE(w->form->editor().undoStack().undoText(), QStringLiteral("修改姓名：1.天凌侠"));

    w->form->editor().undoStack().undo();
    QCOMPARE(members->itemText(0), QStringLiteral("1.凤天凌 (凤天凌)"));
    QCOMPARE(aoYiMembers->itemText(0), QStringLiteral("1.凤天凌 (凤天凌)"));
    QCOMPARE(text("Edit1"), QStringLiteral("凤天凌"));
    QVERIFY(w->dialogs.messages.isEmpty());
}

void CharacterPageTest::partyFlagsFollowTheirBoxes()
{
    auto* joined = w->child<QCheckBox>("CheckBox1");
    auto* fighting = w->child<QCheckBox>("CheckBox2");
    pickMember(2);
    // Only 1 shows as ticked, and showing a value does not store it.
    QVERIFY(!joined->isChecked());
    // Member 2 was loaded with isJoin 2 and isFight 1. The first click on the unticked box stores
    // 1 and the second 0; the 2 does not come back.
    QVERIFY(fighting->isChecked());
    QCOMPARE(int(w->role(2).isJoin), 2);

    QTest::mouseClick(joined, Qt::LeftButton);
    QCOMPARE(int(w->role(2).isJoin), 1);
    QTest::mouseClick(joined, Qt::LeftButton);
    QCOMPARE(int(w->role(2).isJoin), 0);
    // Each flag is checked while the other box is clicked, so boxes that wrote to the wrong flag
    // would show; member 0 is looked at last for the same reason.
    QCOMPARE(int(w->role(2).isFight), 1);

    QTest::mouseClick(fighting, Qt::LeftButton);
    QCOMPARE(int(w->role(2).isFight), 0);
    QTest::mouseClick(fighting, Qt::LeftButton);
    QCOMPARE(int(w->role(2).isFight), 1);
    QCOMPARE(int(w->role(2).isJoin), 0);
    QCOMPARE(int(w->role(0).isJoin), 1);
}

// The format core's field table gives every box of the page its typing limit
// and the place in RoleData it writes to; each box is found by the name the
// page gives it.
void CharacterPageTest::everyBoxFollowsTheFieldTable()
{
    using Kind = savefile::RoleFieldRule::Kind;
    // Pairs each field name with its control by hand, independently of the page's own wiring, so a
    // box tied to the wrong field fails the record comparison.
    const struct
    {
        std::string_view field;
        const char* control;
    } controls[] = {
        {"MaxHP", "Edit4"},       {"MaxMP", "Edit6"},    {"MaxAP", "Edit8"},      {"HP", "Edit3"},
        {"MP", "Edit5"},          {"AP", "Edit7"},       {"WuJi", "Edit9"},       {"LingHui", "Edit10"},
        {"TiPo", "Edit11"},       {"QiMai", "Edit12"},   {"LingMin", "Edit13"},   {"GeDang", "Edit14"},
        {"JiYun", "Edit15"},      {"ShanJi", "Edit16"},  {"YiNian", "Edit17"},    {"Level", "Edit2"},
        {"Exp", "Edit20"},        {"QLunExp", "Edit19"}, {"QLunLevel", "Edit18"}, {"isJoin", "CheckBox1"},
        {"isFight", "CheckBox2"},
    };
    // Counts the rules that had a control. Without the comparison at the end, an entry above whose
    // field is missing from the rule table would go unnoticed.
    int checked = 0;
    for (const savefile::RoleFieldRule& rule : savefile::RoleFieldRules()) {
        const QByteArray what(rule.Name.data(), static_cast<qsizetype>(rule.Name.size()));
        const auto control = std::find_if(std::begin(controls), std::end(controls),
                                          [&](const auto& c) { return c.field == rule.Name; });
        if (rule.FieldKind == Kind::ReadOnly) {
            QVERIFY2(control == std::end(controls), what); // no box changes it
            continue;
        }
        // Must come before the iterator is used: a rule without an entry ends the test here
        // instead of reading past the array.
        QVERIFY2(control != std::end(controls), what);
        ++checked;
        // Taken anew for each rule, because the rules handled before have already changed this
        // member.
        const RoleData before = w->role(0);
        if (rule.FieldKind == Kind::Flag) {
            auto* box = w->child<QCheckBox>(control->control);
            QTest::mouseClick(box, Qt::LeftButton);
            RoleData expected = before;
            // A flag is a single byte, so only that byte is replaced; the expected value follows
            // the box's state after the click, whichever way it turned.
            reinterpret_cast<std::uint8_t*>(&expected)[rule.Offset] = box->isChecked() ? 1 : 0;
            QVERIFY2(sameRole(w->role(0), expected), what);
            continue;
        }
        // As many characters as the rule takes, and one more that the box
        // holds back: digits, or a sign first where the box takes any.
        const QString longest = (rule.DigitsOnly ? QString() : QStringLiteral("-")) +
                                QString(rule.MaxChars - (rule.DigitsOnly ? 0 : 1), QLatin1Char('7'));
        // For a limit of 2 with a sign allowed, the longest text is "-7" and "-77" is typed; a box
        // for digits only gets just sevens, as many as its limit. In both cases the last 7 must be
        // held back.
        w->type(control->control, longest + QStringLiteral("7"));
        QCOMPARE(text(control->control), longest);
        w->type(control->control, QStringLiteral("a"));
        // Typing replaces the old text, so a box that refuses the letter is left empty, while one
        // that takes any character shows it.
        QCOMPARE(text(control->control), rule.DigitsOnly ? QString() : QStringLiteral("a"));
        w->type(control->control, QStringLiteral("5"));
        // The texts typed before may have stored other numbers, but the final 5 overwrites them,
        // so the record differs from its earlier state in this field alone.
        RoleData expected = before;
        const std::uint32_t five = 5;
        std::memcpy(reinterpret_cast<std::uint8_t*>(&expected) + rule.Offset, &five, sizeof five);
        QVERIFY2(sameRole(w->role(0), expected), what);
    }
    QCOMPARE(checked, static_cast<int>(std::size(controls)));
    // The lone sign and the letter draw conversion errors from a box that takes any character.
    // They are expected here and are not part of what this test judges.
    w->dialogs.messages.clear();
}

WINDOW_TEST_MAIN(CharacterPageTest)

#include "CharacterPageTest.moc"
