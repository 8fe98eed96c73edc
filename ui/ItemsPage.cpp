// The items page: the inventory list, one row per record of the document's
// item list in record order, and its edit, add and delete commands. Row r
// always stands for record r: rows are rebuilt on a load, appended by an add,
// replaced by an edit and removed together with their record.
#include "MainForm.h"

#include "AddItem.h"
#include "Controls.h"
#include "MakerInfo.h"
#include "PlatformDialogs.h"
#include "QtConversions.h"
#include "ReportList.h"

#include "refdata/BuiltinTables.h"

#include <QPushButton>

namespace ui {

namespace {

const char* const NoValue = "-";

QString gradeText(std::uint32_t grade)
{
    // A grade without a name is shown as its number rather than hidden.
    if (grade < refdata::GradeNames.size())
        return fromUtf8(refdata::GradeNames[grade]);
    return QString::number(grade);
}

} // namespace

void TForm1::createItemsPage()
{
    QWidget* page = TabSheet2;
    ListView1 = new ReportList(page);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setGeometry(20, 16, 405, 258);
    ListView1->setColumns({
        {QStringLiteral("编号"), 50},
        {QStringLiteral("物品名称"), 110},
        {QStringLiteral("数量"), 45},
        {QStringLiteral("魂槽"), 45},
        {QStringLiteral("强化级别"), 60},
        {QStringLiteral("强化加成"), 70},
    });
    ListView1->setGridLines(true);

    Button4 = makeButton(page, "Button4", "编辑物品", {20, 280, 125, 33});
    Button6 = makeButton(page, "Button6", "删除物品", {160, 280, 125, 33});
    Button5 = makeButton(page, "Button5", "添加物品", {300, 280, 125, 33});
    for (QPushButton* button : {Button4, Button5, Button6})
        button->setEnabled(false);

    connect(ListView1, &ReportList::rowSelectionChanged, this, guarded(&TForm1::ListView1SelectItem));
    connect(ListView1, &ReportList::listClicked, this, guarded(&TForm1::ListView1Click));
    connect(ListView1, &ReportList::listDoubleClicked, this, guarded(&TForm1::ListView1DblClick));
    connect(Button4, &QPushButton::clicked, this, guarded(&TForm1::Button4Click));
    connect(Button5, &QPushButton::clicked, this, guarded(&TForm1::Button5Click));
    connect(Button6, &QPushButton::clicked, this, guarded(&TForm1::Button6Click));
}

QStringList TForm1::itemCells(const savefile::ItemData& item) const
{
    const std::uint32_t id = item.ID;
    const refdata::TableEntry* entry = itemIndex().findForRecordId(id);
    QStringList cells{QString::number(id), entry ? fromUtf8(entry->Name) : QString::fromUtf8(UnknownItemName),
                      QString::number(item.Count)};
    // Known goods have no soul slots, grade or bonus; an unknown id shows
    // what its record holds.
    if (entry && !refdata::IsEquipment(id))
        cells << QString::fromUtf8(NoValue) << QString::fromUtf8(NoValue) << QString::fromUtf8(NoValue);
    else
        cells << QString::number(item.SoulCount) << gradeText(item.QHGrade) << QString::number(item.QHNum);
    return cells;
}

void TForm1::fillItemsList()
{
    // The rows an open item editor refers to are about to go: it is closed
    // without applying anything.
    if (Form2)
        Form2->hide();
    QVector<QStringList> rows;
    rows.reserve(static_cast<qsizetype>(m_document->Items.size()));
    for (const savefile::ItemData& item : m_document->Items)
        rows.append(itemCells(item));
    ListView1->setRows(std::move(rows));
}

void TForm1::enableItemAdd()
{
    Button5->setEnabled(true);
}

void TForm1::selectFirstItemRow()
{
    if (ListView1->rowCount() >= 2)
        ListView1->selectOnly(0);
}

void TForm1::ListView1SelectItem()
{
    // The buttons follow selection notifications: any change enables them,
    // only a click beside the rows or a delete disables them.
    Button4->setEnabled(true);
    Button6->setEnabled(true);
}

void TForm1::ListView1Click()
{
    if (ListView1->selectedCount() == 0) {
        Button4->setEnabled(false);
        Button6->setEnabled(false);
    }
}

void TForm1::ListView1DblClick()
{
    if (ListView1->selectedCount() == 1)
        Button4Click();
}

void TForm1::Button4Click()
{
    const int row = ListView1->selectedRow();
    if (row < 0 || !m_document || Form2 == nullptr)
        return;
    const std::uint32_t id = m_document->Items[static_cast<std::size_t>(row)].ID;
    if (itemIndex().findForRecordId(id) == nullptr) {
        showError(
            QStringLiteral("无法编辑未知物品！\r\r请到作者网站 %1 下载最新版本的编辑器。").arg(MakerUrl()));
        return;
    }
    Form2->openForEdit(row);
}

void TForm1::Button5Click()
{
    if (Form2)
        Form2->openForAdd();
}

void TForm1::Button6Click()
{
    // Whatever the item editor shows is dropped, also when nothing is
    // deleted.
    if (Form2)
        Form2->hide();
    const int row = ListView1->selectedRow();
    if (row < 0 || !m_document)
        return;
    m_document->Items.erase(m_document->Items.begin() + row);
    ListView1->removeRow(row);
    Button4->setEnabled(false);
    Button6->setEnabled(false);
}

} // namespace ui
