// The AoYi page: one member's AoYi list, a view of that member's records
// through a filter that leaves out records without a SkillInfo entry, and
// the rename, delete and add commands. Rename and add go through the AoYi
// editor dialog; every change goes through the document model.
#include "ui/windows/MainForm.h"

#include "ui/document/AoYiListModel.h"
#include "ui/platform/QtConversions.h"
#include "ui/widgets/ReportList.h"
#include "ui/windows/AddItem.h"
#include "ui/windows/SkillEdit.h"

#include <QComboBox>
#include <QPushButton>

namespace ui {

void TForm1::setAoYiDialog(TForm3* dialog)
{
    if (Form3)
        disconnect(Form3, nullptr, this, nullptr);
    Form3 = dialog;
    // After the editor the list has the focus again, not the first control
    // of the window.
    if (Form3)
        connect(Form3, &TForm3::ownerGivenBack, this, [this] { ListView2->setFocus(Qt::OtherFocusReason); });
}

void TForm1::connectAoYiPage()
{
    // A pick by the user refills the list; selecting in code does not.
    connect(ComboBox2, &QComboBox::activated, this, guarded(&TForm1::ComboBox2Change));
    connect(ListView2, &ReportList::rowSelectionChanged, this, guarded(&TForm1::ListView2SelectItem));
    connect(ListView2, &ReportList::listClicked, this, guarded(&TForm1::ListView2Click));
    connect(ListView2, &ReportList::listDoubleClicked, this, guarded(&TForm1::ListView2DblClick));
    connect(ListView2, &ReportList::rowsGone, this, guarded(&TForm1::aoYiRowsGone));
    // Delete and Enter on the list are its delete and edit commands.
    connect(ListView2, &ReportList::deleteKeyPressed, this, [this] {
        if (Button7->isEnabled())
            m_errors.run(this, [this] { Button7Click(); });
    });
    connect(ListView2, &ReportList::enterKeyPressed, this, [this] {
        if (Button9->isEnabled())
            m_errors.run(this, [this] { Button9Click(); });
    });
    connect(Button9, &QPushButton::clicked, this, guarded(&TForm1::Button9Click));
    connect(Button7, &QPushButton::clicked, this, guarded(&TForm1::Button7Click));
    connect(Button8, &QPushButton::clicked, this, guarded(&TForm1::Button8Click));
}

void TForm1::fillAoYiMemberSelector(const QStringList& entries)
{
    ComboBox2->clear();
    ComboBox2->addItems(entries);
    ComboBox2->setCurrentIndex(0);
}

void TForm1::fillAoYiPage()
{
    ComboBox2Change();
}

void TForm1::enableAoYiAdd()
{
    Button8->setEnabled(true);
}

void TForm1::ComboBox2Change()
{
    const int member = ComboBox2->currentIndex();
    if (!document() || member < 0 || member >= savefile::PartySize)
        return;
    m_aoYiModel->setMember(member);
}

int TForm1::aoYiRecordOfRow(int row) const
{
    if (row < 0 || row >= m_aoYiRows->rowCount())
        return -1;
    return m_aoYiRows->mapToSource(m_aoYiRows->index(row, 0)).row();
}

int TForm1::aoYiRowOfRecord(int record) const
{
    if (record < 0 || record >= m_aoYiModel->rowCount())
        return -1;
    const QModelIndex row = m_aoYiRows->mapFromSource(m_aoYiModel->index(record, 0));
    return row.isValid() ? row.row() : -1;
}

void TForm1::ListView2SelectItem()
{
    Button7->setEnabled(true);
    Button9->setEnabled(true);
}

void TForm1::ListView2Click()
{
    if (ListView2->selectedCount() == 0) {
        Button7->setEnabled(false);
        Button9->setEnabled(false);
    }
}

void TForm1::ListView2DblClick()
{
    if (ListView2->selectedCount() == 1)
        Button9Click();
}

void TForm1::aoYiRowsGone()
{
    Button7->setEnabled(false);
    Button9->setEnabled(false);
}

void TForm1::Button9Click()
{
    if (ListView2->selectedCount() != 1 || Form3 == nullptr || !tablesNeededAreInUse())
        return;
    const int record = aoYiRecordOfRow(ListView2->selectedRow());
    if (record >= 0)
        Form3->openForRename(m_aoYiModel->member(), static_cast<std::size_t>(record));
}

void TForm1::Button8Click()
{
    if (Form3 != nullptr && m_aoYiModel->member() >= 0 && tablesNeededAreInUse())
        Form3->openForAdd(m_aoYiModel->member());
}

void TForm1::Button7Click()
{
    // Whatever the item editor shows is dropped, also when nothing is
    // deleted.
    if (Form2 != nullptr)
        Form2->hide();
    const int record = aoYiRecordOfRow(ListView2->selectedRow());
    if (record < 0 || !document())
        return;
    m_editor.removeAoYi(m_aoYiModel->member(), static_cast<std::size_t>(record));
    Button7->setEnabled(false);
    Button9->setEnabled(false);
}

} // namespace ui
