// What a screen reader and the keyboard get of every window: each input
// control has a name, each box its label with an Alt key that reaches it,
// Tab goes row by row, the page keys work from anywhere in the window, the
// lists' Home and End and their focus frame, the selection after an add
// and a delete, and the history window's Esc.
#include "WindowFixture.h"

#include "ui/platform/Language.h"
#include "ui/widgets/ReportList.h"
#include "ui/windows/AddItem.h"
#include "ui/windows/SkillEdit.h"

#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAction>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QSet>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QUndoView>

using namespace windowtest;
using ui::Language;

Q_DECLARE_METATYPE(ui::Language)

namespace {

QString accessibleName(QWidget* control)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(control);
    return face ? face->text(QAccessible::Name) : QString();
}

// The controls of window that take input; a box inside a spin box or a
// drop-down list stands for it and is left out.
QList<QWidget*> inputControls(QWidget* window)
{
    QList<QWidget*> controls;
    for (QWidget* control : window->findChildren<QWidget*>()) {
        const bool input = qobject_cast<QLineEdit*>(control) || qobject_cast<QComboBox*>(control) ||
                           qobject_cast<QAbstractSpinBox*>(control) ||
                           qobject_cast<QAbstractButton*>(control) ||
                           qobject_cast<QAbstractItemView*>(control) || qobject_cast<QTabBar*>(control);
        bool inner = false;
        for (QWidget* parent = control->parentWidget(); parent && parent != window;
             parent = parent->parentWidget())
            inner = inner || qobject_cast<QAbstractSpinBox*>(parent) || qobject_cast<QComboBox*>(parent) ||
                    qobject_cast<QAbstractItemView*>(parent);
        if (input && !inner && !control->objectName().startsWith(QLatin1String("qt_")))
            controls << control;
    }
    return controls;
}

// The label whose buddy control is, or nullptr.
QLabel* labelOf(QWidget* window, QWidget* control)
{
    for (QLabel* label : window->findChildren<QLabel*>()) {
        if (label->buddy() == control)
            return label;
    }
    return nullptr;
}

// The Alt key of a caption, as Qt reads it: "金钱(&G)" gives G.
QString keyOf(const QString& caption)
{
    return QKeySequence::mnemonic(caption).toString();
}

} // namespace

class AccessibilityTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        ui::InstallTranslations(Language::SimplifiedChinese);
        w = std::make_unique<Window>();
        fixture::BodyPlan body = fixture::SampleBody();
        body.AoYi[0] = {fixture::MakeAoYi(1, "一"), fixture::MakeAoYi(2, "二")};
        WriteSave(w->dir / "slot.sav", {}, body);
        w->load(w->dir / "slot.sav");
        QVERIFY(w->dialogs.messages.isEmpty());
    }
    void cleanup()
    {
        w.reset();
        ui::InstallTranslations(Language::SimplifiedChinese);
    }

    void everyInputControlOfEveryWindowHasAName_data();
    void everyInputControlOfEveryWindowHasAName();
    void everyBoxHasALabelWhoseAltKeyReachesIt();
    void tabGoesRowByRowAndPassesTheReadOnlyBoxes();
    void pageKeysWorkFromAnywhereInTheWindow();
    void thumbnailIsNamedForWhatItShows();
    void listsGoHomeAndEndAndFrameTheFocusedRow();
    void addedAoYiIsSelected();
    void historyClosesOnEscAndNamesNoSaveBeforeALoad();

private:
    std::unique_ptr<Window> w;
};

void AccessibilityTest::everyInputControlOfEveryWindowHasAName_data()
{
    QTest::addColumn<Language>("language");
    QTest::newRow("zh_CN") << Language::SimplifiedChinese;
    QTest::newRow("en") << Language::English;
}

void AccessibilityTest::everyInputControlOfEveryWindowHasAName()
{
    QFETCH(Language, language);
    ui::InstallTranslations(language);
    w = std::make_unique<Window>();
    WriteSave(w->dir / "slot.sav", {}, fixture::SampleBody());
    w->load(w->dir / "slot.sav");
    ui::TForm2 form2(w->form->dialogContext());
    ui::TForm3 form3(w->form->dialogContext());
    w->form->findChild<QAction*>(QStringLiteral("HistoryAction"))->trigger();
    auto* history = w->form->findChild<QWidget*>(QStringLiteral("HistoryWindow"));
    QVERIFY(history);
    QStringList nameless;
    for (QWidget* window : {static_cast<QWidget*>(w->form.get()), static_cast<QWidget*>(&form2),
                            static_cast<QWidget*>(&form3), history}) {
        const QList<QWidget*> controls = inputControls(window);
        QVERIFY(!controls.isEmpty());
        for (QWidget* control : controls) {
            if (accessibleName(control).trimmed().isEmpty())
                nameless << window->objectName() + QLatin1Char('/') + control->objectName();
        }
    }
    QVERIFY2(nameless.isEmpty(), qPrintable(nameless.join(QStringLiteral(", "))));
}

void AccessibilityTest::everyBoxHasALabelWhoseAltKeyReachesIt()
{
    ui::TForm2 form2(w->form->dialogContext());
    ui::TForm3 form3(w->form->dialogContext());
    // The window's own keys: the menus, the two buttons and the tabs.
    QSet<QString> windowKeys;
    const QList<QAction*> menus = w->child<QMenuBar>("MenuBar1")->actions();
    for (QAction* menu : menus)
        windowKeys << keyOf(menu->text());
    windowKeys << keyOf(w->child<QPushButton>("Button1")->text())
               << keyOf(w->child<QPushButton>("Button2")->text());
    auto* tabs = w->child<QTabWidget>("PageControl1");
    for (int i = 0; i < tabs->count(); ++i)
        windowKeys << keyOf(tabs->tabText(i));
    // Each its own.
    QCOMPARE(windowKeys.size(), menus.size() + tabs->count() + 2);

    // A "/" before a maximum names no box: the maxima are named after their
    // fields and have no key of their own.
    const QSet<QString> unkeyed{QStringLiteral("Edit4"), QStringLiteral("Edit6"), QStringLiteral("Edit8")};
    QStringList faults;
    for (QWidget* page : {tabs->widget(0), tabs->widget(1), tabs->widget(2), tabs->widget(3),
                          static_cast<QWidget*>(&form2), static_cast<QWidget*>(&form3)}) {
        for (QWidget* box : inputControls(page)) {
            if (qobject_cast<QAbstractButton*>(box) || qobject_cast<QAbstractItemView*>(box))
                continue;
            QLabel* label = labelOf(page, box);
            const QString key = label ? keyOf(label->text()) : QString();
            if (!label)
                faults << box->objectName() + QStringLiteral(": no label");
            else if (!unkeyed.contains(box->objectName()) && !QString(label->text())
                                                                  .remove(QLatin1Char('&'))
                                                                  .simplified()
                                                                  .contains(box->accessibleName()))
                faults << box->objectName() + QStringLiteral(": named ") + box->accessibleName();
            else if (key.isEmpty() != unkeyed.contains(box->objectName()))
                faults << box->objectName() + QStringLiteral(": key ") + key;
            else if (page->parentWidget() ==
                         tabs->findChild<QWidget*>(QStringLiteral("qt_tabwidget_stackedwidget")) &&
                     windowKeys.contains(key))
                faults << box->objectName() + QStringLiteral(": key of the window ") + key;
        }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral(", "))));

    // The key puts the focus on the box, on the page shown.
    w->showPage("TabSheet3");
    w->focus("Button1");
    QTest::keyClick(w->form.get(), Qt::Key_G, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), w->child<QWidget>("Edit25"));
    w->showPage("TabSheet1");
    QTest::keyClick(w->form.get(), Qt::Key_X, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), w->child<QWidget>("Edit20"));
    // The tabs' keys show their pages.
    QTest::keyClick(w->form.get(), Qt::Key_3, Qt::AltModifier);
    QCOMPARE(tabs->currentWidget(), w->child<QWidget>("TabSheet2"));
}

void AccessibilityTest::tabGoesRowByRowAndPassesTheReadOnlyBoxes()
{
    // The controls Tab reaches on a page, in turn, from its first.
    const auto tabOrder = [this](const char* page, const char* first) {
        w->showPage(page);
        QWidget* at = w->child<QWidget>(first);
        QList<QWidget*> reached;
        QWidget* const pageWidget = w->child<QWidget>(page);
        do {
            if (pageWidget->isAncestorOf(at) && (at->focusPolicy() & Qt::TabFocus) && at->isEnabled() &&
                !at->focusProxy() && !reached.contains(at))
                reached << at;
            at = at->nextInFocusChain();
        } while (at != w->child<QWidget>(first));
        return reached;
    };
    const QList<QWidget*> character = tabOrder("TabSheet1", "ComboBox1");
    QCOMPARE(character.size(), 24);
    QCOMPARE(character[3], w->child<QWidget>("Edit20"));
    // Each control lies in the row of the one before it, further right, or
    // in a row below (a row: tops a few pixels apart).
    for (qsizetype i = 1; i < character.size(); ++i) {
        const QRect before = character[i - 1]->geometry();
        const QRect next = character[i]->geometry();
        const bool sameRow = std::abs(next.top() - before.top()) <= 4;
        QVERIFY2(
            sameRow ? next.left() > before.left() : next.top() > before.top(),
            qPrintable(character[i - 1]->objectName() + QStringLiteral(" → ") + character[i]->objectName()));
    }
    const QList<QWidget*> information = tabOrder("TabSheet3", "Edit25");
    QCOMPARE(information, (QList<QWidget*>{w->child<QWidget>("Edit25"), w->child<QWidget>("MaxMoneyButton")}));
}

void AccessibilityTest::pageKeysWorkFromAnywhereInTheWindow()
{
    auto* tabs = w->child<QTabWidget>("PageControl1");
    w->showPage("TabSheet3");
    // Where the focus lands after a load, outside the tab control.
    w->focus("Button1");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(tabs->currentIndex(), 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown, Qt::ControlModifier);
    QCOMPARE(tabs->currentIndex(), 2);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(tabs->currentIndex(), 1);
    // Round the ends, also from a box on a page.
    w->showPage("TabSheet3");
    w->focus("Edit25");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageUp, Qt::ControlModifier);
    QCOMPARE(tabs->currentIndex(), 3);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(tabs->currentIndex(), 0);
}

void AccessibilityTest::thumbnailIsNamedForWhatItShows()
{
    auto* panel = w->child<QLabel>("Panel1");
    const QString shown = accessibleName(panel);
    QVERIFY(!shown.isEmpty());
    QVERIFY2(shown != QStringLiteral("尚未载入存档"), qPrintable(shown));
    // Without a thumbnail, what the panel says.
    WriteSave(w->dir / "bare.sav", {}, fixture::SampleBody(), false);
    w->load(w->dir / "bare.sav");
    QCOMPARE(accessibleName(panel), QStringLiteral("无缩略图"));
    Window fresh;
    QCOMPARE(accessibleName(fresh.child<QLabel>("Panel1")), QStringLiteral("尚未载入存档"));
}

void AccessibilityTest::listsGoHomeAndEndAndFrameTheFocusedRow()
{
    w->showPage("TabSheet2");
    auto* list = w->child<ui::ReportList>("ListView1");
    QVERIFY(list->rowCount() > 2);
    list->selectOnly(1);
    list->setFocus(Qt::TabFocusReason);
    QVERIFY(list->hasFocus());
    QTest::keyClick(list, Qt::Key_End);
    QCOMPARE(list->selectedRow(), list->rowCount() - 1);
    QTest::keyClick(list, Qt::Key_Home);
    QCOMPARE(list->selectedRow(), 0);

    // The row with the focus mark is framed while the list has the focus:
    // its far end, which no cell's own focus mark reaches, looks otherwise.
    const QModelIndex current = list->currentIndex();
    const QRect end = list->visualRect(current.siblingAtColumn(list->model()->columnCount() - 1));
    const auto farEnd = [&] {
        const QImage shown = list->viewport()->grab().toImage();
        QList<QRgb> pixels;
        for (int y = end.top(); y <= end.bottom(); ++y)
            pixels << shown.pixel(end.right() - 1, y);
        return pixels;
    };
    const QList<QRgb> focused = farEnd();
    w->focus("Button5");
    QVERIFY(!list->hasFocus());
    QVERIFY(focused != farEnd());
}

void AccessibilityTest::addedAoYiIsSelected()
{
    w->showPage("TabSheet4");
    auto* list = w->child<ui::ReportList>("ListView2");
    list->selectOnly(0);
    w->form->editor().addAoYi(0, 3, "三");
    QCOMPARE(list->rowCount(), 3);
    QCOMPARE(list->selectedRow(), 2);
    QVERIFY(w->child<QPushButton>("Button7")->isEnabled());
    // An AoYi added to another member than the one shown leaves the
    // selection.
    w->form->editor().addAoYi(1, 3, "三");
    QCOMPARE(list->selectedRow(), 2);
}

void AccessibilityTest::historyClosesOnEscAndNamesNoSaveBeforeALoad()
{
    const auto showHistory = [](Window& window) {
        window.form->findChild<QAction*>(QStringLiteral("HistoryAction"))->trigger();
        auto* history = window.form->findChild<QWidget*>(QStringLiteral("HistoryWindow"));
        if (history == nullptr || !QTest::qWaitForWindowExposed(history))
            FixtureFailed("the history window is not shown");
        return history;
    };
    const auto firstRow = [](QWidget* history) {
        return history->findChild<QUndoView*>(QStringLiteral("HistoryView"))
            ->model()
            ->index(0, 0)
            .data()
            .toString();
    };
    {
        Window fresh;
        QWidget* history = showHistory(fresh);
        QCOMPARE(firstRow(history), QStringLiteral("尚未载入存档"));
        fresh.load(w->dir / "slot.sav");
        QCOMPARE(firstRow(history), QStringLiteral("载入时的存档"));
    }

    QWidget* history = showHistory(*w);
    history->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), history);
    QTest::keyClick(history->findChild<QUndoView*>(QStringLiteral("HistoryView")), Qt::Key_Escape);
    QVERIFY(!history->isVisible());
}

WINDOW_TEST_MAIN(AccessibilityTest)
#include "AccessibilityTest.moc"
