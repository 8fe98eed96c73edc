/*
 * Drives the real main window and item editor with mouse and key events, so that a test follows a
 * user's path from a loaded save to changed records. The constructors settle the game data
 * directory and create builds both windows on it. loadItems then writes a save and has the load
 * button read it, the path having been queued in the scripted dialogs. Helpers that wait for a
 * window, load or pick report an unexpected state through FixtureFailed.
 */
#include "ItemsFixture.h"

#include "ui/platform/QtConversions.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <cstring>
#include <fstream>
#include <stdexcept>

namespace itemstest {

namespace fs = std::filesystem;

// Each line is id, name and description. Id 5 is there twice because the page shows the first
// entry, 重名甲. Id -3 has the same 32 bits as 4294967293, which the page must still show as unknown.
const char* const TestItemInfo = "101|流云剑|剑势如流云\n"
                                 "5|重名甲|先列的一件\n"
                                 "5|重名乙|后列的一件\n"
                                 "739|末号环|编号最大的装备\n"
                                 "740|止血草|编号最小的物品\n"
                                 "741|回元丹|恢复真元\n"
                                 "-3|负号石|编号为负\n"
                                 "2000|非魂甲|差一号的魂石\n"
                                 "2001|风魂石|风之魂\n"
                                 "2002|雷魂石|雷之魂\n"
                                 "2499|太初石|最后的魂石\n"
                                 "2500|非魂乙|多一号的魂石\n";

bool SameItem(const savefile::ItemData& a, const savefile::ItemData& b)
{
    // Compares the whole struct, so a field added to ItemData is covered without a change here.
    return std::memcmp(&a, &b, sizeof a) == 0;
}

ItemsWindow::ItemsWindow(const std::string& itemInfo)
{
    const fs::path gameData = dir / "GameData";
    windowtest::WriteGameData(gameData);
    // Written after the reference tables, so that itemInfo is what the file holds when create
    // opens the windows.
    windowtest::WriteTextFile(gameData / "ItemInfo.dat", itemInfo);
    create(gameData);
}

ItemsWindow::ItemsWindow(const fs::path& gameData)
{
    create(gameData);
}

void ItemsWindow::create(const fs::path& gameData)
{
    form = std::make_unique<ui::TForm1>(dialogs, gameData);
    // The editor is built from the main window's dialog context, so the main window has to exist
    // first.
    form2 = std::make_unique<ui::TForm2>(form->dialogContext());
    form->setItemDialog(form2.get());
    form->show();
    form->activateWindow();
    if (!QTest::qWaitForWindowActive(form.get()))
        windowtest::FixtureFailed("the main window does not become active");
    form->waitForTables();
}

ItemsWindow::~ItemsWindow()
{
    // The main window drops its pointer before the editor is destroyed. The members then go in
    // reverse order: form before the dialogs and the directory it was given.
    form->setItemDialog(nullptr);
    form2.reset();
}

ui::ReportList* ItemsWindow::list() const
{
    return main<ui::ReportList>("ListView1");
}

fs::path ItemsWindow::writeSave(const std::string& name, const std::vector<savefile::ItemData>& items)
{
    fixture::BodyPlan body = fixture::SampleBody();
    body.Items = items;
    const fs::path path = dir / name;
    windowtest::WriteSave(path, {}, body);
    return path;
}

void ItemsWindow::load(const fs::path& path)
{
    // Queued before the click, because the click runs the load command at once and that asks for
    // the file name.
    dialogs.fileNames.append(ui::fromPath(path));
    clickMain("Button1");
}

void ItemsWindow::loadItems(const std::vector<savefile::ItemData>& items)
{
    load(writeSave("items.sav", items));
    // Messages from before the load count too, so a test that expects a start-up message clears it
    // first.
    if (form->document() == nullptr || !dialogs.messages.isEmpty())
        windowtest::FixtureFailed("the save of the test does not load");
}

namespace {

// row is the place in the list as shown, not the record's index: with only id 2002 of six items
// shown, clickRow(0) selects record 4.
QPoint rowCentre(const ui::ReportList* list, int row)
{
    return list->visualRect(list->model()->index(row, 1)).center();
}

QPoint besideRows(const ui::ReportList* list)
{
    // Four pixels above the viewport's bottom edge, which is beside the rows only while the list
    // is too short to reach there.
    return QPoint(10, list->viewport()->height() - 4);
}

} // namespace

void ItemsWindow::clickRow(int row)
{
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, rowCentre(list(), row));
}

void ItemsWindow::doubleClickRow(int row)
{
    QTest::mouseDClick(list()->viewport(), Qt::LeftButton, {}, rowCentre(list(), row));
}

void ItemsWindow::clickBesideRows()
{
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, besideRows(list()));
}

void ItemsWindow::doubleClickBesideRows()
{
    QTest::mouseDClick(list()->viewport(), Qt::LeftButton, {}, besideRows(list()));
}

void ItemsWindow::clickMain(const char* button)
{
    QTest::mouseClick(main<QPushButton>(button), Qt::LeftButton);
}

void ItemsWindow::clickEditor(const char* button)
{
    QTest::mouseClick(editor<QPushButton>(button), Qt::LeftButton);
}

void ItemsWindow::pick(const char* selector, int index)
{
    auto* box = editor<QComboBox>(selector);
    if (!box->isEnabled())
        windowtest::FixtureFailed(std::string(selector) + " is disabled");
    box->showPopup();
    QAbstractItemView* view = box->view();
    if (!QTest::qWaitForWindowExposed(view->window()))
        windowtest::FixtureFailed("the list of a selector does not open");
    const QModelIndex entry = view->model()->index(index, 0);
    // An entry outside the visible part of the popup has its rectangle outside the viewport, where
    // a click would miss it.
    view->scrollTo(entry);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(entry).center());
    if (box->currentIndex() != index || view->isVisible())
        windowtest::FixtureFailed(std::string("cannot pick in ") + selector);
}

void ItemsWindow::type(const char* edit, const QString& text)
{
    auto* box = editor<QLineEdit>(edit);
    box->setFocus(Qt::TabFocusReason);
    box->selectAll();
    // Cleared by a key of its own, so that an empty text leaves the box empty.
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, text);
}

void ItemsWindow::typeSoulCount(const QString& text)
{
    auto* spin = editor<QSpinBox>("SpinEdit1");
    spin->setFocus(Qt::TabFocusReason);
    spin->selectAll();
    // Typed over the selection: a refused character leaves the box as it was.
    if (text.isEmpty())
        QTest::keyClick(spin, Qt::Key_Backspace);
    else
        QTest::keyClicks(spin, text);
    // Losing the focus makes the spin box take over the typed text as its value.
    editor<QLineEdit>("Edit1")->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
}

QStringList ItemsWindow::soulTexts() const
{
    QStringList texts;
    for (const char* name : {"ComboBox3", "ComboBox4", "ComboBox5"})
        texts << editor<QComboBox>(name)->currentText();
    return texts;
}

QString ItemsWindow::soulsEnabled() const
{
    QString flags;
    for (const char* name : {"ComboBox3", "ComboBox4", "ComboBox5"})
        flags += editor<QComboBox>(name)->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
    return flags;
}

bool ItemsWindow::rowsFollowRecords() const
{
    const auto& records = items();
    // Compared first, so that the loop asks only for rows that exist. Rows hidden by the search
    // count as well, since cells are read by record index.
    if (list()->rowCount() != static_cast<int>(records.size()))
        return false;
    for (std::size_t r = 0; r < records.size(); ++r) {
        const int row = static_cast<int>(r);
        if (list()->cell(row, 0) != QString::number(records[r].ID) ||
            list()->cell(row, 2) != QString::number(records[r].Count))
            return false;
    }
    return true;
}

} // namespace itemstest
