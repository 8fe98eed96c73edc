// The entry selector: its pop-up is wide enough for its widest entry,
// however narrow the box; typing narrows the list to the entries that
// contain the text, Enter picks the best match as a pick from the full list
// does, and Esc leaves the previous choice.
#include "ui/widgets/EntrySelector.h"
#include "ui/widgets/EntryListModel.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>

#include <memory>

namespace {

// The rows are chosen to compete: 101 is a whole id in row 0 and part of 1101 in row 3, and 剑
// stands at the end of two names but at the start of one. The ids are not in order, so a row
// number cannot be mistaken for an id.
const refdata::ReferenceTable FindTable = {
    {101, "试剑", ""}, {205, "试甲", ""},  {740, "铁剑", ""},
    {1101, "药", ""},  {2001, "剑魂", ""}, {3, "Jade Ring", ""},
};

enum class Input
{
    Keys,
    InputMethod,
};

// Types text into the focused box: one key event per character, as a
// keyboard delivers it, or one text committed by an input method.
void typeInto(QWidget* target, const QString& text, Input input)
{
    if (input == Input::InputMethod) {
        // An input method first shows the text as a composition that is not yet part of the box
        // and then commits it. Sending both checks that the composition does not get in the way of
        // the committed text.
        QInputMethodEvent composing(text, {});
        QApplication::sendEvent(target, &composing);
        QInputMethodEvent committed;
        committed.setCommitString(text);
        QApplication::sendEvent(target, &committed);
        return;
    }
    for (const QChar character : text) {
        // Looked up again for each character, because the first one opens the finder and the focus
        // may move to its edit. The rest must go where a keyboard would send them.
        QWidget* focused = QApplication::focusWidget() ? QApplication::focusWidget() : target;
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(character));
        QApplication::sendEvent(focused, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(character));
        QApplication::sendEvent(focused, &release);
    }
}

// Reads the rows from the view's own model, so for the finder's list it gives the entries left
// after narrowing.
QStringList rowTexts(const QAbstractItemView* list)
{
    QStringList texts;
    for (int row = 0; row < list->model()->rowCount(); ++row)
        texts << list->model()->index(row, 0).data().toString();
    return texts;
}

// A shown, active window with a focused selector that stands on row 1, 205.试甲. The tests take that
// row as the previous choice. The window is the parent of the box and deletes it.
struct Selector
{
    Selector()
    {
        box = new ui::EntrySelector(&window);
        box->setObjectName(QStringLiteral("Selector"));
        box->setGeometry(0, 0, 120, 20);
        box->setModel(new ui::EntryListModel(FindTable, box));
        box->setCurrentIndex(1);
        window.resize(200, 100);
        window.show();
        window.activateWindow();
        // Focus and key input need an active window. A QVERIFY here would merely return from the
        // constructor and let the test run on, so the failure ends the program.
        if (!QTest::qWaitForWindowActive(&window))
            qFatal("the window does not become active");
        box->setFocus();
    }
    // Searched by object name at each call, so it gives null if the finder's edit does not exist
    // at that moment.
    QLineEdit* findEdit() const { return box->findChild<QLineEdit*>(QStringLiteral("FindEdit")); }
    QListView* findList() const { return box->findChild<QListView*>(QStringLiteral("FindList")); }

    QWidget window;
    ui::EntrySelector* box = nullptr;
};

} // namespace

// Needed for the Input column of the data table, and placed outside the unnamed namespace because
// it specialises a Qt template.
Q_DECLARE_METATYPE(Input)

class EntrySelectorTest : public QObject
{
    Q_OBJECT

private slots:
    void popupFitsTheWidestEntry()
    {
        const refdata::ReferenceTable table = {
            {1, "短", ""}, {2, "一个名字很长很长很长很长很长很长的物品", ""}, {3, "中等长度", ""}};
        // A style whose pop-up takes the width of the box unless told
        // otherwise (others fit it to the entries by themselves).
        std::unique_ptr<QStyle> style(QStyleFactory::create(QStringLiteral("Windows")));
        // The factory gives null for a style it does not know.
        QVERIFY(style != nullptr);
        QWidget window;
        auto* box = new ui::EntrySelector(&window);
        box->setStyle(style.get());
        box->setGeometry(0, 0, 60, 20);
        box->setModel(new ui::EntryListModel(table, box));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        box->showPopup();
        QAbstractItemView* view = box->view();
        QVERIFY(QTest::qWaitForWindowExposed(view->window()));
        const int widest = view->sizeHintForColumn(0);
        // Guards the test itself: with a box 60 wide the entry must need more than 120, or the
        // next check could pass without the pop-up having been widened.
        QVERIFY2(widest > 2 * box->width(), "the long entry is not wider than the box");
        QVERIFY(view->window()->width() >= widest);
        box->hidePopup();
    }

    // listed holds the narrowed entries in table order, while picked is a row of the full table.
    // For 剑 the best match is third in the narrowed list but row 4 in the table.
    void typingNarrowsAndEnterPicksTheBestMatch_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<Input>("input");
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<int>("picked");

        // A name that starts with the text beats one that only holds it.
        QTest::newRow("Chinese keys")
            << QStringLiteral("剑") << Input::Keys << QStringList{"101.试剑", "740.铁剑", "2001.剑魂"} << 4;
        QTest::newRow("input method")
            << QStringLiteral("试") << Input::InputMethod << QStringList{"101.试剑", "205.试甲"} << 0;
        // A whole id beats ids and names that merely contain it.
        QTest::newRow("whole id") << QStringLiteral("101") << Input::Keys
                                  << QStringList{"101.试剑", "1101.药"} << 0;
        QTest::newRow("id in part") << QStringLiteral("11") << Input::Keys << QStringList{"1101.药"} << 3;
        QTest::newRow("any case") << QStringLiteral("ring") << Input::Keys << QStringList{"3.Jade Ring"} << 5;
        // The text is matched against the entry as shown, id, dot and name together, so 1.试 is
        // found inside 101.试剑 but not in 205.试甲.
        QTest::newRow("id and name") << QStringLiteral("1.试") << Input::Keys << QStringList{"101.试剑"} << 0;
    }

    void typingNarrowsAndEnterPicksTheBestMatch()
    {
        QFETCH(QString, typed);
        QFETCH(Input, input);
        QFETCH(QStringList, listed);
        QFETCH(int, picked);

        Selector s;
        QSignalSpy activated(s.box, &QComboBox::activated);
        typeInto(s.box, typed, input);
        QVERIFY(s.box->isFinding());
        QCOMPARE(s.findEdit()->text(), typed);
        QCOMPARE(rowTexts(s.findList()), listed);
        // The texts are compared because the row numbers differ: one list is narrowed, the other
        // is full.
        QCOMPARE(s.findList()->currentIndex().data().toString(), s.box->itemText(picked));
        // Nothing is chosen until Enter.
        QCOMPARE(s.box->currentIndex(), 1);
        QCOMPARE(activated.count(), 0);

        QTest::keyClick(s.findEdit(), Qt::Key_Return);
        QVERIFY(!s.box->isFinding());
        QCOMPARE(s.box->currentIndex(), picked);
        QCOMPARE(s.box->currentData(), QVariant(static_cast<std::uint32_t>(FindTable[picked].ID)));
        // QComboBox does not emit activated when the index is set from code, so the finder has to
        // see to it that the signal goes out, and just once. Code that listens for a user's pick
        // depends on it.
        QCOMPARE(activated.count(), 1);
        QCOMPARE(activated.at(0).at(0).toInt(), picked);
    }

    void arrowsMoveAndEscKeepsThePreviousChoice()
    {
        Selector s;
        QSignalSpy activated(s.box, &QComboBox::activated);
        typeInto(s.box, QStringLiteral("剑"), Input::Keys);
        // The best match, 2001.剑魂, is current and stands last of three, so Up goes to 740.铁剑.
        QTest::keyClick(s.findEdit(), Qt::Key_Up);
        QCOMPARE(s.findList()->currentIndex().data().toString(), QStringLiteral("740.铁剑"));
        QTest::keyClick(s.findEdit(), Qt::Key_Escape);
        QVERIFY(!s.box->isFinding());
        QCOMPARE(s.box->currentIndex(), 1);
        QCOMPARE(activated.count(), 0);

        // The next finding starts from the full list again.
        typeInto(s.box, QStringLiteral("药"), Input::Keys);
        QCOMPARE(rowTexts(s.findList()), QStringList{"1101.药"});
        // Removing the one character leaves an empty text, which brings back all six entries with
        // the present choice as the current one.
        QTest::keyClick(s.findEdit(), Qt::Key_Backspace);
        QCOMPARE(s.findList()->model()->rowCount(), static_cast<int>(FindTable.size()));
        QCOMPARE(s.findList()->currentIndex().data().toString(), QStringLiteral("205.试甲"));

        // No match: Enter picks nothing and the finder stays for a correction.
        typeInto(s.box, QStringLiteral("无此物"), Input::Keys);
        QCOMPARE(s.findList()->model()->rowCount(), 0);
        QTest::keyClick(s.findEdit(), Qt::Key_Return);
        QVERIFY(s.box->isFinding());
        QCOMPARE(s.box->currentIndex(), 1);
        QCOMPARE(activated.count(), 0);
    }

    void typingIntoTheOpenListFinds()
    {
        Selector s;
        s.box->showPopup();
        QVERIFY(QTest::qWaitForWindowExposed(s.box->view()->window()));
        // The key goes to the open pop-up's view and not to the box, since the pop-up is what
        // receives keys while it is open. The finder must take over and close it.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("甲"));
        QApplication::sendEvent(s.box->view(), &press);
        QVERIFY(s.box->isFinding());
        QVERIFY(!s.box->view()->isVisible());
        QCOMPARE(rowTexts(s.findList()), QStringList{"205.试甲"});

        // A click on a found entry picks it.
        QSignalSpy activated(s.box, &QComboBox::activated);
        // With the text cleared the list is full again, so row 5 in it is the same as row 5 of the
        // table.
        s.findEdit()->clear();
        const QModelIndex jade = s.findList()->model()->index(5, 0);
        QTest::mouseClick(s.findList()->viewport(), Qt::LeftButton, {},
                          s.findList()->visualRect(jade).center());
        QCOMPARE(s.box->currentIndex(), 5);
        QCOMPARE(activated.count(), 1);
    }

    void aDisabledSelectorDoesNotFind()
    {
        Selector s;
        s.box->setEnabled(false);
        // Calls find directly. A disabled widget gets no keys anyway, so typing would not show
        // whether find itself refuses.
        s.box->find(QStringLiteral("剑"));
        QVERIFY(!s.box->isFinding());
    }
};

QTEST_MAIN(EntrySelectorTest)
#include "EntrySelectorTest.moc"
