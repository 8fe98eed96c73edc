// The AoYi page and the AoYi editor dialog: each member's rows and the
// records behind them, rename, delete and add with their refusals, the name
// box, the main window disabled while the dialog is shown, and saving the
// edited lists.
#include "WindowFixture.h"

#include "savefile/Sections.h"
#include "ui/platform/QtConversions.h"
#include "ui/widgets/ReportList.h"
#include "ui/windows/AddItem.h"
#include "ui/windows/SkillEdit.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <cstring>

using namespace windowtest;
namespace fs = std::filesystem;
using fixture::Bytes;

namespace {

// Entry 4 has a default name too long for the name's length byte: 90
// characters of three bytes each.
std::string SkillTable()
{
    // Tests name an entry by its position in this table, not by its id: entry 3 is the one with id
    // -1, and entry 4 has id 4. The last line is left open after its "|", so that the loop below
    // can fill in the name.
    std::string table = "1|剑阵|剑气成阵\n2|凌云步|腾空而起\n3|破军|一击破阵\n-1|逆招|编号为负\n4|";
    for (int i = 0; i < 90; ++i)
        table += "长";
    // 90 characters of three bytes make 270, past the 255 that a length byte can state.
    return table + "|过长\n";
}

// Outside ASCII, because the name box drops ASCII characters, and short enough for its limit of
// seven.
const QString NewName = QStringLiteral("新名");

// A member's records as "id:name".
QStringList records(const savefile::SaveDocument& document, int member)
{
    // Heads and names are parallel lists: index i in both is the same record. The id is unsigned
    // here, so the table's id -1 shows up as "4294967295".
    QStringList list;
    for (std::size_t i = 0; i < document.AoYiHeads[member].size(); ++i) {
        const std::uint32_t id = document.AoYiHeads[member][i].ID;
        list << QString::number(id) + u':' + ui::fromUtf8(document.AoYiNames[member][i]);
    }
    return list;
}

// Whether every length byte states the length of its name.
bool namesSized(const savefile::SaveDocument& document)
{
    // Sizes are counted in bytes of UTF-8, not in characters. A name of more than 255 bytes can
    // never match its length byte and so fails here too.
    for (int member = 0; member < savefile::PartySize; ++member) {
        for (std::size_t i = 0; i < document.AoYiHeads[member].size(); ++i) {
            if (document.AoYiHeads[member][i].bNameSize != document.AoYiNames[member][i].size())
                return false;
        }
    }
    return true;
}

// The body's five AoYi lists as the offsets [begin, end).
std::pair<std::size_t, std::size_t> aoYiLists(const Bytes& body)
{
    // The minus one turns the position that FindBytes returns into a zero-based offset, so pos
    // ends up on the first byte after the marker.
    std::size_t pos = savefile::FindBytes(savefile::AoYiMarker, body, 1) - 1 + savefile::AoYiMarker.size();
    // Each of the lists in between is a four-byte count followed by that many four-byte values: a
    // list of 3 takes 4 + 12 = 16 bytes.
    for (int list = 0; list < savefile::OpaqueListCount; ++list)
        pos += 4 + 4 * std::size_t{savefile::readU32(&body[pos])};
    // begin points at the count of the first member's list, so the range covers the counts as well
    // as the records.
    const std::size_t begin = pos;
    for (int member = 0; member < savefile::PartySize; ++member) {
        const std::uint32_t count = savefile::readU32(&body[pos]);
        pos += 4;
        // The last byte of a head is the length of the name after it, and one more byte follows
        // the name: a name of six bytes takes the head plus 7. This depends on bNameSize staying
        // the last field of the head.
        for (std::uint32_t i = 0; i < count; ++i)
            pos += sizeof(savefile::AoYiHeadData) + body[pos + sizeof(savefile::AoYiHeadData) - 1] + 1;
    }
    // pos now stands on the first byte after the last member's list.
    return {begin, pos};
}

fixture::BodyPlan TestBody()
{
    // Each member stands for one case, and the tests rely on the positions: 0 has a record without
    // a row in the middle, 1 is empty, 2 has a name longer than the box lets one type, 3 has only
    // a record without a row, and 4 shares ids with member 0.
    fixture::BodyPlan body = fixture::SampleBody();
    // The record without a SkillInfo entry differs from the template, so a
    // record that moves must move whole.
    fixture::AoYiRecord hidden = fixture::MakeAoYi(9, "无名");
    // Consecutive values make each byte differ from its neighbours, so a shifted or partly copied
    // head shows up when the bodies are compared.
    for (std::size_t i = 0; i < sizeof hidden.Head.unknown; ++i)
        hidden.Head.unknown[i] = static_cast<std::uint8_t>(0x51 + i);
    body.AoYi[0] = {fixture::MakeAoYi(1, "天罡剑"), hidden, fixture::MakeAoYi(2, "凌云"),
                    fixture::MakeAoYi(3, "破军")};
    body.AoYi[1] = {};
    // Nine characters, two more than the name box accepts from the keyboard;
    // longNameIsShownWholeAndKept depends on it.
    body.AoYi[2] = {fixture::MakeAoYi(2, "一二三四五六七八九")};
    // A negative table id never matches a record: this one has no row.
    body.AoYi[3] = {fixture::MakeAoYi(4294967295u, "逆")};
    body.AoYi[4] = {fixture::MakeAoYi(1, "天罡剑"), fixture::MakeAoYi(3, "破军")};
    return body;
}

// The body with member's list replaced by the given "id:name" records, each
// a copy of the record of that id in the body (or a new one) with the name.
fixture::BodyPlan WithList(fixture::BodyPlan body, int member, const QStringList& list)
{
    // body is taken by value, so the caller's plan stays as it was and can serve for further
    // expectations.
    std::vector<fixture::AoYiRecord> replaced;
    for (const QString& entry : list) {
        // The entry is split at its first colon only, so a name may itself contain one. toUInt
        // also takes 4294967295, the unsigned form of id -1.
        const std::uint32_t id = entry.section(u':', 0, 0).toUInt();
        const std::string name = ui::toUtf8(entry.section(u':', 1));
        const auto& old = body.AoYi[member];
        const auto found = std::find_if(old.cbegin(), old.cend(), [id](const fixture::AoYiRecord& record) {
            const std::uint32_t recordId = record.Head.ID;
            return recordId == id;
        });
        // Copying the old record keeps the unknown bytes of its head, which a rename must not
        // touch. Only an id that the member does not have yet starts from the template.
        fixture::AoYiRecord record = found != old.cend() ? *found : fixture::MakeAoYi(id, name);
        record.Name = name;
        // The length is stated again for the new name, in bytes. The cast keeps only the low eight
        // bits, so names given here must stay within 255 bytes.
        record.Head.bNameSize = static_cast<std::uint8_t>(name.size());
        replaced.push_back(record);
    }
    // The order of the given list becomes the order of the records in the body, so an expectation
    // checks the order too.
    body.AoYi[member] = replaced;
    return body;
}

} // namespace

// Qt Test runs init before and cleanup after each test function and each of its data rows, so
// every case starts with a new window and a newly written save. Helpers that contain QVERIFY or
// QCOMPARE return void, because these macros leave the function with a plain return; that ends the
// helper, not the test that called it.
class AoYiPageTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void listShowsTheRecordsWithASkillEntry();
    void renameAndDeleteActOnTheRecordTheRowShows_data();
    void renameAndDeleteActOnTheRecordTheRowShows();
    void addIsCheckedAgainstTheMembersOwnList_data();
    void addIsCheckedAgainstTheMembersOwnList();
    void nameBoxTakesSevenCharactersOutsideAscii_data();
    void nameBoxTakesSevenCharactersOutsideAscii();
    void longNameIsShownWholeAndKept();
    void badNameIsRefusedAndTheDialogStays_data();
    void badNameIsRefusedAndTheDialogStays();
    void mainWindowIsDisabledWhileTheDialogIsShown_data();
    void mainWindowIsDisabledWhileTheDialogIsShown();
    void commandButtonsFollowTheListSelection();
    void deleteDropsTheItemEditor_data();
    void deleteDropsTheItemEditor();
    void doubleClickRenamesAndAddStartsFromTheFirstEntryNotHeld();
    void editStaysWithTheRecordItWasOpenedFor_data();
    void editStaysWithTheRecordItWasOpenedFor();
    void emptySkillTableShowsNoRowsAndAddFails();
    void demoSaveEditedForOneMember();
    void listHasTheFocusAfterTheEditor();

private:
    // The main window and the AoYi editor on the tables in gameData.
    void open(const fs::path& gameData);
    void loadTestSave();
    void pickMember(int member);
    void pickSkill(int entry);
    void clickRow(int row);
    void clickBesideRows();
    void typeName(const QString& text);
    void openRename(int row);
    void openAdd(int member, int entry);
    QStringList rows() const;
    // Saves and checks that the file's body is exactly the body of expected.
    void saveAndExpectBody(const fixture::BodyPlan& expected);

    // Looks in the AoYi dialog only. The main window has a Button1 and a Button2 of its own: there
    // Button2 saves, here it cancels, so w->click and dialogChild must not be mixed up.
    template <typename Control> Control* dialogChild(const char* name) const
    {
        return form3->findChild<Control*>(QString::fromLatin1(name));
    }
    // Looked up again on each call, because open replaces the main window and a kept pointer would
    // dangle.
    ui::ReportList* list() const { return w->child<ui::ReportList>("ListView2"); }
    QLineEdit* nameBox() const { return dialogChild<QLineEdit>("Edit1"); }
    // A reference to the live document, which changes with every edit. Tests that need the state
    // before an edit copy it into a SaveDocument first.
    const savefile::SaveDocument& document() const { return *w->form->document(); }

    // Members are destroyed in reverse order of declaration, so the dialogs go before the main
    // window here as well, the order that cleanup keeps.
    std::unique_ptr<Window> w;
    std::unique_ptr<ui::TForm2> form2;
    std::unique_ptr<ui::TForm3> form3;
    // The plan that loadTestSave last wrote. Expected bodies are derived from it with WithList, so
    // it must match the file that was loaded.
    fixture::BodyPlan body;
    fs::path savePath;
};

void AoYiPageTest::open(const fs::path& gameData)
{
    // A test may call this a second time after init has already opened a window, so the old
    // dialogs and window are taken down first.
    cleanup();
    w = std::make_unique<Window>();
    for (const char* table : {"ItemInfo.dat", "MapInfo.dat", "SkillInfo.dat"}) {
        // Removed first: on Windows the library takes any two files for the
        // same one, and refuses to overwrite it.
        fs::remove(w->dir / "GameData" / table);
        fs::copy_file(gameData / table, w->dir / "GameData" / table);
    }
    // The form that came with the Window is replaced by one built after the tables were copied, so
    // that it works on the files given in gameData.
    w->form = std::make_unique<ui::TForm1>(w->dialogs, w->dir / "GameData");
    form2 = std::make_unique<ui::TForm2>(w->form->dialogContext());
    // Both dialogs are handed over as plain pointers; the fixture's unique_ptrs keep the
    // ownership.
    w->form->setItemDialog(form2.get());
    form3 = std::make_unique<ui::TForm3>(w->form->dialogContext());
    w->form->setAoYiDialog(form3.get());
    w->form->show();
    w->form->activateWindow();
    // Key events and focus checks need an active window, which the window system grants only some
    // time after the request.
    QVERIFY(QTest::qWaitForWindowActive(w->form.get()));
    // Rows and entry lists are built from the tables, so nothing is loaded or compared before they
    // have been read.
    w->form->waitForTables();
}

void AoYiPageTest::init()
{
    // open copies the tables into the window's own folder, so this one is needed only until open
    // returns.
    fixture::TempDir tables;
    fs::create_directories(tables / "GameData");
    WriteGameData(tables / "GameData");
    const std::string skills = SkillTable();
    // Written after WriteGameData, so that this skill table is the one that stays in the folder.
    fixture::WriteFileBytes(tables / "GameData" / "SkillInfo.dat", Bytes(skills.begin(), skills.end()));
    open(tables / "GameData");
    loadTestSave();
}

void AoYiPageTest::loadTestSave()
{
    // The plan is built anew each time, so nothing carries over from an earlier load.
    body = TestBody();
    savePath = w->dir / "slot.sav";
    WriteSave(savePath, {}, body);
    w->load(savePath);
    w->showPage("TabSheet4");
    // Tests count the messages shown and expect exactly one or none, so the load must leave the
    // list empty.
    QVERIFY(w->dialogs.messages.isEmpty());
}

// Also called at the start of open. Resetting an empty pointer does nothing, so a second call does
// no harm.
void AoYiPageTest::cleanup()
{
    // The dialogs go first: the item editor is a child of the main window.
    form3.reset();
    form2.reset();
    w.reset();
}

void AoYiPageTest::pickMember(int member)
{
    auto* members = w->child<QComboBox>("ComboBox2");
    // Goes by keyboard, as a user would: Home selects the first member and each Down the next, so
    // picking member 4 passes through 1, 2 and 3 on the way.
    QTest::keyClick(members, Qt::Key_Home);
    for (int i = 0; i < member; ++i)
        QTest::keyClick(members, Qt::Key_Down);
    QCOMPARE(members->currentIndex(), member);
}

void AoYiPageTest::pickSkill(int entry)
{
    // entry is a position in the skill table, so 3 picks the id -1. This works for an add only,
    // since the box is disabled in a rename.
    auto* skills = dialogChild<QComboBox>("ComboBox1");
    QTest::keyClick(skills, Qt::Key_Home);
    for (int i = 0; i < entry; ++i)
        QTest::keyClick(skills, Qt::Key_Down);
    QCOMPARE(skills->currentIndex(), entry);
}

void AoYiPageTest::clickRow(int row)
{
    // row counts the rows shown, not the records: in member 0, row 1 shows record 2. visualRect
    // gives viewport coordinates, so the click has to go to the viewport and not to the list
    // itself.
    const QRect cell = list()->visualRect(list()->model()->index(row, 1));
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(list()->selectedRow(), row);
}

void AoYiPageTest::clickBesideRows()
{
    // Five pixels above the lower edge is empty space only while the rows do not fill the list;
    // the lists here have three rows at most.
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, QPoint(10, list()->viewport()->height() - 5));
    QCOMPARE(list()->selectedCount(), 0);
}

void AoYiPageTest::typeName(const QString& text)
{
    // Clears the box first, so an empty text leaves it empty and a default or old name never mixes
    // with the typed one.
    nameBox()->selectAll();
    QTest::keyClick(nameBox(), Qt::Key_Backspace);
    // One key event per character, as an input method in direct mode
    // delivers them.
    for (const QChar character : text) {
        // The line edit inserts the event's text, so the key code does not matter. The loop goes
        // by UTF-16 units; all names used here are one unit per character.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(character));
        QApplication::sendEvent(nameBox(), &press);
    }
}

void AoYiPageTest::openRename(int row)
{
    // The row must be selected first, since the rename button is enabled by a selection and acts
    // on the selected row.
    clickRow(row);
    w->click("Button9");
    QVERIFY(form3->isVisible());
}

void AoYiPageTest::openAdd(int member, int entry)
{
    // The member comes first, because the add goes to the member shown when the button is clicked.
    // pickSkill also puts the entry's default name in the box, so a test types its own name after
    // this call.
    pickMember(member);
    w->click("Button8");
    QVERIFY(form3->isVisible());
    pickSkill(entry);
}

QStringList AoYiPageTest::rows() const
{
    // Gives what the user sees, with the cells of a row joined as "1|剑阵|天罡剑": id, skill name, own
    // name. Records without a row appear only in records().
    QStringList texts;
    for (int row = 0; row < list()->rowCount(); ++row)
        texts << list()->row(row).join(u'|');
    return texts;
}

void AoYiPageTest::saveAndExpectBody(const fixture::BodyPlan& expected)
{
    // Cleared so that the count below covers the save alone.
    w->dialogs.messages.clear();
    w->click("Button2");
    QCOMPARE(w->dialogs.messages.size(), 1);
    // Only the first line of the message is compared; whatever follows the line break is left
    // open.
    QCOMPARE(w->dialogs.messages[0].text.section(QLatin1Char('\n'), 0, 0), QStringLiteral("保存完成！"));
    // The file is read back and compared byte for byte with a body built from the plan, so a
    // change to anything besides the intended records fails.
    QVERIFY(ReadDocument(savePath).SaveBody == fixture::BuildBody(expected));
}

void AoYiPageTest::listShowsTheRecordsWithASkillEntry()
{
    // Member 0 has four records but three rows, as id 9 is not in the table. Member 3 has no rows
    // although it has a record: 4294967295 is not taken for the table's -1.
    const QStringList expected[] = {
        {"1|剑阵|天罡剑", "2|凌云步|凌云", "3|破军|破军"},
        {},
        {"2|凌云步|一二三四五六七八九"},
        {},
        {"1|剑阵|天罡剑", "3|破军|破军"},
    };
    QCOMPARE(rows(), expected[0]);
    // Runs backwards so that filled lists are also shown after empty ones, and ends on member 0,
    // where it began.
    for (int member : {4, 3, 2, 1, 0}) {
        pickMember(member);
        QCOMPARE(rows(), expected[member]);
    }
    const QStringList captions = {"编号", "奥义名称", "自定义名称"};
    for (int column = 0; column < 3; ++column)
        QCOMPARE(list()->model()->headerData(column, Qt::Horizontal).toString(), captions[column]);
    QCOMPARE(list()->columnWidth(0), 50);
    QCOMPARE(list()->columnWidth(2), 160);
}

void AoYiPageTest::renameAndDeleteActOnTheRecordTheRowShows_data()
{
    // row is the position in the list shown, record the index of the same entry in the document.
    QTest::addColumn<bool>("rename");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("record");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("records");
    // Row 1 and row 2 show records 2 and 3: record 1 has no row.
    QTest::newRow("rename row 0") << true << 0 << 0
                                  << QStringList{"1|剑阵|新名", "2|凌云步|凌云", "3|破军|破军"}
                                  << QStringList{"1:新名", "9:无名", "2:凌云", "3:破军"};
    QTest::newRow("rename row 1") << true << 1 << 2
                                  << QStringList{"1|剑阵|天罡剑", "2|凌云步|新名", "3|破军|破军"}
                                  << QStringList{"1:天罡剑", "9:无名", "2:新名", "3:破军"};
    QTest::newRow("rename row 2") << true << 2 << 3
                                  << QStringList{"1|剑阵|天罡剑", "2|凌云步|凌云", "3|破军|新名"}
                                  << QStringList{"1:天罡剑", "9:无名", "2:凌云", "3:新名"};
    QTest::newRow("delete row 0") << false << 0 << 0 << QStringList{"2|凌云步|凌云", "3|破军|破军"}
                                  << QStringList{"9:无名", "2:凌云", "3:破军"};
    QTest::newRow("delete row 1") << false << 1 << 2 << QStringList{"1|剑阵|天罡剑", "3|破军|破军"}
                                  << QStringList{"1:天罡剑", "9:无名", "3:破军"};
    QTest::newRow("delete row 2") << false << 2 << 3 << QStringList{"1|剑阵|天罡剑", "2|凌云步|凌云"}
                                  << QStringList{"1:天罡剑", "9:无名", "2:凌云"};
}

void AoYiPageTest::renameAndDeleteActOnTheRecordTheRowShows()
{
    QFETCH(bool, rename);
    QFETCH(int, row);
    QFETCH(int, record);
    QFETCH(QStringList, rows);
    QFETCH(QStringList, records);

    if (rename) {
        openRename(row);
        // The dialog opens with the whole old name selected, so that typing replaces it.
        QCOMPARE(nameBox()->selectedText(), list()->cell(row, 2));
        typeName(NewName);
        dialogChild<QPushButton>("Button1")->click();
        QVERIFY(!form3->isVisible());
        // Two characters of three bytes each.
        QCOMPARE(int{document().AoYiHeads[0][static_cast<std::size_t>(record)].bNameSize}, 6);
    } else {
        clickRow(row);
        // With row 2 of three deleted, two rows remain and the expected selection is min(2, 1) =
        // 1; with row 0 deleted it stays 0.
        w->click("Button7");
        // The row after it (or the last) is selected for the next command.
        QCOMPARE(list()->selectedRow(), std::min(row, list()->rowCount() - 1));
        QVERIFY(w->child<QPushButton>("Button7")->isEnabled());
        QVERIFY(w->child<QPushButton>("Button9")->isEnabled());
    }
    // The fetched locals hide the helpers of the same names, hence this-> for the member function
    // and :: for the free one.
    QCOMPARE(this->rows(), rows);
    QCOMPARE(::records(document(), 0), records);
    QVERIFY(namesSized(document()));
    QVERIFY(w->dialogs.messages.isEmpty());

    // Record 9 with its distinct head bytes takes part in this comparison: a delete before it
    // moves it to another index, and it must arrive there whole.
    saveAndExpectBody(WithList(body, 0, records));
    w->load(savePath);
    QCOMPARE(this->rows(), rows);
}

void AoYiPageTest::addIsCheckedAgainstTheMembersOwnList_data()
{
    // Refused cases leave rows and records empty, because the test then compares with the state
    // before the add instead.
    QTest::addColumn<int>("member");
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("records");
    QTest::addColumn<bool>("refused");
    // An empty name keeps the default name of the entry.
    QTest::newRow("first of an empty list, default name")
        << 1 << 1 << QString() << QStringList{"2|凌云步|凌云步"} << QStringList{"2:凌云步"} << false;
    QTest::newRow("after a record without a row")
        << 3 << 0 << "新招" << QStringList{"1|剑阵|新招"} << QStringList{"4294967295:逆", "1:新招"} << false;
    QTest::newRow("one that other members have")
        << 2 << 0 << "剑" << QStringList{"2|凌云步|一二三四五六七八九", "1|剑阵|剑"}
        << QStringList{"2:一二三四五六七八九", "1:剑"} << false;
    // The add succeeds and the document gains a record, but no row appears, since the stored id no
    // longer equals the table's -1.
    QTest::newRow("negative table id: a record without a row")
        << 1 << 3 << QString() << QStringList{} << QStringList{"4294967295:逆招"} << false;
    QTest::newRow("first row of the member") << 0 << 0 << QString() << QStringList{} << QStringList{} << true;
    QTest::newRow("last row of the member") << 4 << 2 << QString() << QStringList{} << QStringList{} << true;
    // Entry 3 has id -1, which member 3 already holds as 4294967295. The refusal shows that the
    // check goes by the records, not by the rows shown.
    QTest::newRow("the record without a row")
        << 3 << 3 << QString() << QStringList{} << QStringList{} << true;
}

void AoYiPageTest::addIsCheckedAgainstTheMembersOwnList()
{
    QFETCH(int, member);
    QFETCH(int, entry);
    QFETCH(QString, name);
    QFETCH(QStringList, rows);
    QFETCH(QStringList, records);
    QFETCH(bool, refused);
    const savefile::SaveDocument before = document();
    // Picked here already, so that rowsBefore are the rows of this member and not those of the
    // first; openAdd picks the same member again.
    pickMember(member);
    const QStringList rowsBefore = this->rows();

    openAdd(member, entry);
    if (!name.isEmpty())
        typeName(name);
    dialogChild<QPushButton>("Button1")->click();

    if (refused) {
        QCOMPARE(w->dialogs.messages.size(), 1);
        const RecordedMessage& message = w->dialogs.messages[0];
        QCOMPARE(message.owner, form3.get());
        QCOMPARE(message.title, QStringLiteral("错误"));
        QCOMPARE(message.icon, QMessageBox::Critical);
        QCOMPARE(message.text, QStringLiteral("同一角色的奥义不允许重复添加！"));
        QVERIFY(form3->isVisible());
        // After a refusal the edit is still open, so the main window has to stay disabled along
        // with it.
        QVERIFY(!w->form->isEnabled());
        QVERIFY(SameContent(document(), before));
        QCOMPARE(this->rows(), rowsBefore);
        return;
    }
    QVERIFY(w->dialogs.messages.isEmpty());
    QVERIFY(!form3->isVisible());
    QCOMPARE(this->rows(), rows);
    QCOMPARE(::records(document(), member), records);
    QVERIFY(namesSized(document()));
    // An add may touch the picked member's list only, even where another member has the same id.
    for (int other = 0; other < savefile::PartySize; ++other) {
        if (other != member)
            QCOMPARE(::records(document(), other), ::records(before, other));
    }
    saveAndExpectBody(WithList(body, member, records));
}

void AoYiPageTest::nameBoxTakesSevenCharactersOutsideAscii_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("letters") << "abc"
                             << "";
    QTest::newRow("digits and blanks") << "1 2"
                                       << "";
    QTest::newRow("punctuation") << ".-,"
                                 << "";
    QTest::newRow("Chinese") << "新招"
                             << "新招";
    // The a, the blank and the 1 are dropped one by one, while the characters around them stay in
    // order.
    QTest::newRow("mixed") << "新a招 1"
                           << "新招";
    QTest::newRow("seven") << "一二三四五六七"
                           << "一二三四五六七";
    QTest::newRow("eighth dropped") << "一二三四五六七八"
                                    << "一二三四五六七";
}

void AoYiPageTest::nameBoxTakesSevenCharactersOutsideAscii()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    // Member 1 has no records, and the default name of the entry is cleared by typeName before the
    // first character arrives.
    openAdd(1, 0);
    typeName(typed);
    QCOMPARE(nameBox()->text(), shown);
    // Backspace has to work in a full box as well: seven characters become six. An empty box stays
    // empty, hence the chop of 0.
    QTest::keyClick(nameBox(), Qt::Key_Backspace);
    QCOMPARE(nameBox()->text(), shown.chopped(shown.isEmpty() ? 0 : 1));
}

void AoYiPageTest::longNameIsShownWholeAndKept()
{
    pickMember(2);
    openRename(0);
    QCOMPARE(nameBox()->text(), QStringLiteral("一二三四五六七八九"));
    // Return without any typing. The limit of seven holds for what is typed, so a longer name from
    // the save must come through unchanged.
    QTest::keyClick(nameBox(), Qt::Key_Return);
    QVERIFY(!form3->isVisible());
    QCOMPARE(::records(document(), 2), QStringList{"2:一二三四五六七八九"});
    // Nine characters of three bytes each.
    QCOMPARE(int{document().AoYiHeads[2][0].bNameSize}, 27);
}

void AoYiPageTest::badNameIsRefusedAndTheDialogStays_data()
{
    // entry is the row for a rename and the position in the skill table for an add. Without retype
    // the name that the dialog filled in stays.
    QTest::addColumn<bool>("rename");
    QTest::addColumn<int>("entry");
    QTest::addColumn<bool>("retype");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::newRow("rename, empty") << true << 0 << true << QString() << "请输入奥义名称！";
    QTest::newRow("add, empty") << false << 1 << true << QString() << "请输入奥义名称！";
    // Nothing is typed, as the keyboard could not produce such a name: seven characters of three
    // bytes are only 21 bytes. The default name of 270 bytes is what gets refused.
    QTest::newRow("add, default name past the length byte") << false << 4 << false << QString() << "奥义名称过长！";
    // Marks pass the keyboard one at a time, but a name of them alone
    // shows nothing of its own.
    QTest::newRow("rename, combining marks alone")
        << true << 0 << true << QStringLiteral("\u0301\u0302")
        << "奥义名称不能有控制字符、零宽字符、双向控制符等不可见的字符，也不能只由组合附加符号组成！";
}

void AoYiPageTest::badNameIsRefusedAndTheDialogStays()
{
    QFETCH(bool, rename);
    QFETCH(int, entry);
    QFETCH(bool, retype);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    const savefile::SaveDocument before = document();
    if (rename)
        openRename(entry);
    else
        openAdd(1, entry);
    if (retype)
        typeName(typed);
    dialogChild<QPushButton>("Button1")->click();

    QCOMPARE(w->dialogs.messages.size(), 1);
    QCOMPARE(w->dialogs.messages[0].owner, form3.get());
    QCOMPARE(w->dialogs.messages[0].title, QStringLiteral("错误"));
    QCOMPARE(w->dialogs.messages[0].icon, QMessageBox::Critical);
    QCOMPARE(w->dialogs.messages[0].text, message);
    QVERIFY(form3->isVisible());
    QVERIFY(!w->form->isEnabled());
    // The focus goes back to the name box, so the user can correct the name at once.
    QCOMPARE(form3->focusWidget(), nameBox());
    QVERIFY(SameContent(document(), before));
}

void AoYiPageTest::mainWindowIsDisabledWhileTheDialogIsShown_data()
{
    QTest::addColumn<bool>("rename");
    QTest::addColumn<QString>("finish");
    QTest::addColumn<bool>("written");
    // Two modes with five endings each make ten cases. Only OK and Enter write; the other three
    // must leave the document alone.
    for (const bool rename : {true, false}) {
        const char* mode = rename ? "rename" : "add";
        QTest::addRow("%s, OK", mode) << rename << "OK" << true;
        QTest::addRow("%s, Enter", mode) << rename << "Enter" << true;
        QTest::addRow("%s, cancel", mode) << rename << "cancel" << false;
        QTest::addRow("%s, Esc", mode) << rename << "Esc" << false;
        QTest::addRow("%s, close box", mode) << rename << "close" << false;
    }
}

void AoYiPageTest::mainWindowIsDisabledWhileTheDialogIsShown()
{
    QFETCH(bool, rename);
    QFETCH(QString, finish);
    QFETCH(bool, written);
    const savefile::SaveDocument before = document();
    // Row 1 of member 0 shows record 2, and entry 2 has id 3; the expected records at the end
    // follow from these two choices.
    if (rename)
        openRename(1);
    else
        openAdd(1, 2);
    QVERIFY(!w->form->isEnabled());
    QVERIFY(form3->isWindow());
    QVERIFY(form3->parent() == nullptr);
    QVERIFY(form3->isEnabled());
    // Typed before every ending, so that a cancelled dialog really has a change to discard.
    typeName(NewName);

    if (finish == "OK")
        dialogChild<QPushButton>("Button1")->click();
    else if (finish == "Enter")
        QTest::keyClick(nameBox(), Qt::Key_Return);
    else if (finish == "cancel")
        dialogChild<QPushButton>("Button2")->click();
    else if (finish == "Esc")
        QTest::keyClick(nameBox(), Qt::Key_Escape);
    else
        form3->close();

    QVERIFY(!form3->isVisible());
    QVERIFY(w->form->isEnabled());
    QVERIFY(w->dialogs.messages.isEmpty());
    if (!written) {
        QVERIFY(SameContent(document(), before));
        return;
    }
    if (rename)
        QCOMPARE(::records(document(), 0), (QStringList{"1:天罡剑", "9:无名", "2:新名", "3:破军"}));
    else
        QCOMPARE(::records(document(), 1), QStringList{"3:新名"});
}

void AoYiPageTest::commandButtonsFollowTheListSelection()
{
    auto* rename = w->child<QPushButton>("Button9");
    auto* remove = w->child<QPushButton>("Button7");
    // Both checks look at both buttons. One is not the negation of the other: with only one button
    // enabled, neither holds.
    const auto enabled = [&] { return rename->isEnabled() && remove->isEnabled(); };
    const auto disabled = [&] { return !rename->isEnabled() && !remove->isEnabled(); };
    QVERIFY(disabled());
    QVERIFY(w->child<QPushButton>("Button8")->isEnabled());

    clickRow(1);
    QVERIFY(enabled());
    clickBesideRows();
    QVERIFY(disabled());

    // A member change leaves the buttons as they were, with no row selected:
    // rename and delete then do nothing.
    clickRow(0);
    pickMember(4);
    QVERIFY(enabled());
    QCOMPARE(list()->selectedCount(), 0);
    w->click("Button9");
    QVERIFY(!form3->isVisible());
    w->click("Button7");
    QCOMPARE(::records(document(), 4), (QStringList{"1:天罡剑", "3:破军"}));

    // Member 4 has two records. Deleting the first leaves the other one selected and the buttons
    // enabled; deleting that empties the list, and with no row left both buttons go off.
    clickRow(0);
    w->click("Button7");
    QCOMPARE(rows(), QStringList{"3|破军|破军"});
    QCOMPARE(list()->selectedRow(), 0);
    QVERIFY(enabled());
    w->click("Button7");
    QVERIFY(disabled());
}

void AoYiPageTest::deleteDropsTheItemEditor_data()
{
    QTest::addColumn<bool>("rowSelected");
    QTest::newRow("a row selected") << true;
    QTest::newRow("no row selected") << false;
}

void AoYiPageTest::deleteDropsTheItemEditor()
{
    QFETCH(bool, rowSelected);
    const savefile::SaveDocument before = document();
    // After a member change the delete button stays enabled with no row
    // selected.
    clickRow(0);
    if (!rowSelected) {
        // Going to another member and back shows the same list again, but without a selection.
        pickMember(4);
        pickMember(0);
    }
    form2->openForAdd();
    QVERIFY(form2->isVisible());

    // The click closes the item editor even when there is no row to delete. No item is added by
    // that, and the records go from four to three only if a row was selected.
    w->click("Button7");
    QVERIFY(!form2->isVisible());
    QCOMPARE(document().Items.size(), before.Items.size());
    QCOMPARE(::records(document(), 0).size(), rowSelected ? 3 : 4);
}

void AoYiPageTest::doubleClickRenamesAndAddStartsFromTheFirstEntryNotHeld()
{
    auto* skills = dialogChild<QComboBox>("ComboBox1");
    auto* description = dialogChild<QLabel>("StaticText1");
    // The box lists every entry of the table, also the one with a negative id and the one whose
    // name is too long to be stored.
    QCOMPARE(skills->count(), 5);
    QCOMPARE(skills->itemText(3), QStringLiteral("-1.逆招"));

    clickRow(2);
    const QRect cell = list()->visualRect(list()->model()->index(2, 0));
    // On column 0, while clickRow uses column 1: the double click works away from the name column
    // as well.
    QTest::mouseDClick(list()->viewport(), Qt::LeftButton, {}, cell.center());
    QVERIFY(form3->isVisible());
    QCOMPARE(skills->currentText(), QStringLiteral("3.破军"));
    // A rename changes the name only; the skill of the record is fixed.
    QVERIFY(!skills->isEnabled());
    QCOMPARE(description->text(), QStringLiteral("一击破阵"));
    QCOMPARE(nameBox()->text(), QStringLiteral("破军"));
    dialogChild<QPushButton>("Button2")->click();

    // The first member has the first three entries: the add starts on the
    // first it does not have.
    w->click("Button8");
    QVERIFY(skills->isEnabled());
    // Member 0 holds the ids 1, 9, 2 and 3, which covers entries 0 to 2, so the first one left is
    // entry 3 with id -1.
    QCOMPARE(skills->currentIndex(), 3);
    QCOMPARE(description->text(), QStringLiteral("编号为负"));
    QCOMPARE(nameBox()->text(), QStringLiteral("逆招"));
    // The member already has this entry. It can still be picked, since duplicates are refused only
    // when the dialog is confirmed.
    pickSkill(1);
    QCOMPARE(description->text(), QStringLiteral("腾空而起"));
    QCOMPARE(nameBox()->text(), QStringLiteral("凌云步"));
}

void AoYiPageTest::editStaysWithTheRecordItWasOpenedFor_data()
{
    // The item editor can enable the main window while this dialog is open;
    // `meanwhile` is what the user then does there: "member N" picks a
    // member, "delete N" deletes row N of the list shown, "load" loads the
    // save again. A rename is opened on row `openedOn` of member 0, an add on
    // member `openedOn` with entry 0; `member` is the member whose records
    // are checked.
    QTest::addColumn<bool>("rename");
    QTest::addColumn<int>("openedOn");
    QTest::addColumn<QString>("meanwhile");
    QTest::addColumn<bool>("dropped");
    QTest::addColumn<int>("member");
    QTest::addColumn<QStringList>("records");
    QTest::addColumn<QStringList>("rows");
    // rows are those of the list shown at the end, here member 4, while records are those of
    // member 0, where the rename has to land.
    QTest::newRow("rename, another member picked")
        << true << 1 << "member 4" << false << 0 << QStringList{"1:天罡剑", "9:无名", "2:新名", "3:破军"}
        << QStringList{"1|剑阵|天罡剑", "3|破军|破军"};
    QTest::newRow("add, another member picked")
        << false << 1 << "member 4" << false << 1 << QStringList{"1:新名"}
        << QStringList{"1|剑阵|天罡剑", "3|破军|破军"};
    // Deleting row 0 moves the edited record from index 3 to index 2. An edit that kept the old
    // index would miss it.
    QTest::newRow("rename, an earlier row deleted")
        << true << 2 << "delete 0" << false << 0 << QStringList{"9:无名", "2:凌云", "3:新名"}
        << QStringList{"2|凌云步|凌云", "3|破军|新名"};
    QTest::newRow("rename, a later row deleted")
        << true << 1 << "delete 2" << false << 0 << QStringList{"1:天罡剑", "9:无名", "2:新名"}
        << QStringList{"1|剑阵|天罡剑", "2|凌云步|新名"};
    QTest::newRow("rename, its own row deleted")
        << true << 1 << "delete 1" << true << 0 << QStringList{"1:天罡剑", "9:无名", "3:破军"}
        << QStringList{"1|剑阵|天罡剑", "3|破军|破军"};
    // The save has the same content as before, yet the edit is dropped and the typed name must not
    // reach the newly loaded document.
    QTest::newRow("rename, the save loaded again")
        << true << 1 << "load" << true << 0 << QStringList{"1:天罡剑", "9:无名", "2:凌云", "3:破军"}
        << QStringList{"1|剑阵|天罡剑", "2|凌云步|凌云", "3|破军|破军"};
}

void AoYiPageTest::editStaysWithTheRecordItWasOpenedFor()
{
    QFETCH(bool, rename);
    QFETCH(int, openedOn);
    QFETCH(QString, meanwhile);
    QFETCH(bool, dropped);
    QFETCH(int, member);
    QFETCH(QStringList, records);
    QFETCH(QStringList, rows);
    if (rename)
        openRename(openedOn);
    else
        openAdd(openedOn, 0);
    typeName(NewName);

    // Stands in for the item editor, which can enable the main window while this dialog is still
    // open.
    w->form->setEnabled(true);
    // "member 4" gives 4. "load" has no second word and gives 0, which its branch does not use.
    const int number = meanwhile.section(u' ', 1).toInt();
    if (meanwhile.startsWith("member")) {
        pickMember(number);
    } else if (meanwhile.startsWith("delete")) {
        clickRow(number);
        w->click("Button7");
    } else {
        w->load(savePath);
        w->showPage("TabSheet4");
    }
    QCOMPARE(form3->isVisible(), !dropped);

    if (!dropped)
        dialogChild<QPushButton>("Button1")->click();
    QVERIFY(!form3->isVisible());
    QVERIFY(w->form->isEnabled());
    QVERIFY(w->dialogs.messages.isEmpty());
    QCOMPARE(this->rows(), rows);
    QCOMPARE(::records(document(), member), records);
    QVERIFY(namesSized(document()));
    // Nothing is saved in this test, so the file still holds the records as they were loaded.
    const savefile::SaveDocument loaded = ReadDocument(savePath);
    for (int other = 0; other < savefile::PartySize; ++other) {
        if (other != member)
            QCOMPARE(::records(document(), other), ::records(loaded, other));
    }
}

void AoYiPageTest::emptySkillTableShowsNoRowsAndAddFails()
{
    fixture::TempDir tables;
    WriteGameData(tables / "GameData");
    fixture::WriteFileBytes(tables / "GameData" / "SkillInfo.dat", {});
    // Takes down the window that init opened and starts again on the empty table.
    open(tables / "GameData");
    loadTestSave();
    // The save still has its records; without a table none of them gets a row.
    QCOMPARE(rows(), QStringList{});
    QCOMPARE(dialogChild<QComboBox>("ComboBox1")->count(), 0);
    const savefile::SaveDocument before = document();

    // The dialog opens even with nothing to choose from, and the failure comes only when it is
    // confirmed.
    w->click("Button8");
    QVERIFY(form3->isVisible());
    QCOMPARE(nameBox()->text(), QString());
    QCOMPARE(dialogChild<QLabel>("StaticText1")->text(), QString());
    typeName(NewName);
    dialogChild<QPushButton>("Button1")->click();

    QCOMPARE(w->dialogs.messages.size(), 1);
    QCOMPARE(w->dialogs.messages[0].owner, form3.get());
    QCOMPARE(w->dialogs.messages[0].title, QStringLiteral("Tamsoril"));
    QCOMPARE(w->dialogs.messages[0].icon, QMessageBox::Critical);
    QVERIFY(form3->isVisible());
    QVERIFY(SameContent(document(), before));
}

void AoYiPageTest::demoSaveEditedForOneMember()
{
    open(ui::toPath(QStringLiteral(TAMSORIL_DEMO_GAMEDATA)));
    const fs::path folder = w->dir / "demo";
    // execute waits for the program to end and returns its exit code, or a negative value if it
    // crashed or could not be started, so only 0 means that the demo folder was written.
    QCOMPARE(QProcess::execute(QStringLiteral(TAMSORIL_MAKE_DEMO), {ui::fromPath(folder)}), 0);
    savePath = folder / "demo.sav";
    // Read before any edit, since the save further down writes over the same file.
    const savefile::SaveDocument original = ReadDocument(savePath);
    w->load(savePath);
    w->showPage("TabSheet4");
    pickMember(2);
    QCOMPARE(rows(), (QStringList{"4|月华照影|月华", "5|寒光千叠|寒光", "6|流萤飞舞|流萤"}));

    // The three edits build on each other: the add puts a fourth row at the end, so rows 0 and 1
    // are still ids 4 and 5 when they are renamed and deleted.
    w->click("Button8");
    pickSkill(8);
    typeName(QStringLiteral("惊鸿"));
    dialogChild<QPushButton>("Button1")->click();
    openRename(0);
    typeName(QStringLiteral("清辉"));
    dialogChild<QPushButton>("Button1")->click();
    clickRow(1);
    w->click("Button7");
    w->click("Button2");
    // One message in all, the one from the save, which also shows that none of the three edits
    // raised any.
    QCOMPARE(w->dialogs.messages.size(), 1);
    QCOMPARE(w->dialogs.messages[0].text.section(QLatin1Char('\n'), 0, 0), QStringLiteral("保存完成！"));

    const QStringList expected = {"4|月华照影|清辉", "6|流萤飞舞|流萤", "9|惊鸿一瞥|惊鸿"};
    w->load(savePath);
    pickMember(2);
    QCOMPARE(rows(), expected);

    const savefile::SaveDocument saved = ReadDocument(savePath);
    QCOMPARE(::records(saved, 2), (QStringList{"4:清辉", "6:流萤", "9:惊鸿"}));
    QVERIFY(namesSized(saved));
    for (int member : {0, 1, 3, 4}) {
        QCOMPARE(::records(saved, member), ::records(original, member));
        // Compares whole heads, including the bytes that records() does not show.
        for (std::size_t i = 0; i < saved.AoYiHeads[member].size(); ++i)
            QVERIFY(std::memcmp(&saved.AoYiHeads[member][i], &original.AoYiHeads[member][i],
                                sizeof(savefile::AoYiHeadData)) == 0);
    }
    // Every byte outside the five lists is as it was.
    const auto [begin, end] = aoYiLists(original.SaveBody);
    // The lists are located separately in both bodies, because the edits may change their length.
    // Only the start has to agree, as nothing before it was edited.
    const auto [savedBegin, savedEnd] = aoYiLists(saved.SaveBody);
    QCOMPARE(savedBegin, begin);
    QVERIFY(std::equal(original.SaveBody.begin(), original.SaveBody.begin() + begin, saved.SaveBody.begin()));
    // Each tail starts at the end of its own lists. Comparing whole vectors checks the length of
    // the tails too.
    QVERIFY(Bytes(original.SaveBody.begin() + end, original.SaveBody.end()) ==
            Bytes(saved.SaveBody.begin() + savedEnd, saved.SaveBody.end()));
}

void AoYiPageTest::listHasTheFocusAfterTheEditor()
{
    // Added, then cancelled: each time the list, not the window's first
    // button, takes the keys afterwards.
    openAdd(1, 1);
    dialogChild<QPushButton>("Button1")->click();
    QVERIFY(!form3->isVisible());
    // The focus may move only once the event loop has run, so the check is retried instead of made
    // once.
    QTRY_COMPARE(QApplication::focusWidget(), list());

    // Takes the focus off the list first, so that the second check cannot pass on what the first
    // round left behind.
    w->child<QPushButton>("Button1")->setFocus();
    openAdd(1, 0);
    dialogChild<QPushButton>("Button2")->click();
    QTRY_COMPARE(QApplication::focusWidget(), list());
}

WINDOW_TEST_MAIN(AoYiPageTest)

#include "AoYiPageTest.moc"
