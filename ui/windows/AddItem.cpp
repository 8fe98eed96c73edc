// The item editor dialog: its fixed layout, the item, soul-count and grade
// rules, the two openings and OK, cancel and close.
#include "ui/windows/AddItem.h"

#include "ui/document/GameTables.h"
#include "ui/document/ItemTableModel.h"
#include "ui/document/SaveEditor.h"
#include "ui/platform/PlatformDialogs.h"
#include "ui/platform/QtConversions.h"
#include "ui/text/Messages.h"
#include "ui/widgets/Controls.h"
#include "ui/widgets/EntryListModel.h"
#include "ui/widgets/EntrySelector.h"
#include "ui/widgets/InputLimit.h"
#include "ui/widgets/ScreenFit.h"
#include "ui/widgets/Mnemonics.h"
#include "ui/widgets/SoulCountBox.h"

#include "refdata/BuiltinTables.h"
#include "refdata/Conversion.h"
#include "refdata/ReferenceTables.h"
#include "refdata/TableIndex.h"
#include "savefile/AddRules.h"
#include "savefile/FieldRules.h"
#include "savefile/RecordEdits.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include <algorithm>
#include <array>
#include <limits>

namespace ui {

namespace {

constexpr int SoulSlots = 3;

// A number box's value: what the user typed, as a signed 32-bit number kept
// as its bit pattern, or, while the box still shows it, the record's own
// value, which may lie beyond the signed range.
std::uint32_t boxValue(const QLineEdit* box, const std::optional<std::uint32_t>& shown)
{
    if (shown && box->text() == QString::number(*shown))
        return *shown;
    return static_cast<std::uint32_t>(refdata::StrToInt(toUtf8(box->text())));
}

// A selector of item table entries: its list may hold names wider than the
// box.
QComboBox* makeEntrySelector(QWidget* parent, const char* name, const QRect& geometry)
{
    auto* box = new EntrySelector(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setGeometry(geometry);
    return box;
}

} // namespace

TForm2::TForm2(const DialogContext& context)
    : QDialog(&context.Owner), m_context(context), m_errors(context.Errors)
{
    createControls();
    connect(ComboBox1, &QComboBox::activated, this, guarded(&TForm2::ComboBox1Change));
    connect(SpinEdit1, &QSpinBox::textChanged, this, guarded(&TForm2::SpinEdit1Change));
    connect(ComboBox2, &QComboBox::activated, this, guarded(&TForm2::ComboBox2Change));
    connect(Button1, &QPushButton::clicked, this, guarded(&TForm2::Button1Click));
    connect(Button2, &QPushButton::clicked, this, guarded(&TForm2::Button2Click));
    followInventory();
    connect(&context.TablesInUse, &GameTables::replaced, this, guarded(&TForm2::tablesReplaced));
    m_errors.run(this, [this] { FormCreate(); });
}

void TForm2::followInventory()
{
    // An edit keeps to its record while undo and redo move the records
    // around it; when the record itself goes, the edit is dropped, as by a
    // delete.
    SaveEditor& editor = m_context.Editor;
    connect(&editor, &SaveEditor::itemsInserted, this, [this](int first, int last) {
        if (isVisible() && ItemDialogMode == Mode::Edit && first <= EditedItemRow)
            EditedItemRow += last - first + 1;
    });
    connect(&editor, &SaveEditor::itemsRemoved, this, [this](int first, int last) {
        if (!isVisible() || ItemDialogMode != Mode::Edit || first > EditedItemRow)
            return;
        if (last >= EditedItemRow)
            hide();
        else
            EditedItemRow -= last - first + 1;
    });
    connect(&editor, &SaveEditor::documentReplaced, this, &TForm2::hide);
}

TForm2::~TForm2() = default;

void TForm2::createControls()
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(translated(ItemDialogCaption));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(528, 254);
    // On a screen too small for it, the dialog is made smaller and scrolls.
    KeepOnScreen(this);
    setFont(WindowFont());
    setModal(false);

    GroupBox1 = makeGroupBox(this, "GroupBox1", tr("基本属性"), {16, 8, 258, 209});
    QLabel* Label1 = makeLabel(GroupBox1, "Label1", staticMetaObject, QT_TR_NOOP("物品名称"), 24, 28);
    ComboBox1 = makeEntrySelector(GroupBox1, "ComboBox1", {78, 25, 147, 20});
    NameBox(Label1, ComboBox1, 'I');
    QLabel* Label2 = makeLabel(GroupBox1, "Label2", staticMetaObject, QT_TR_NOOP("物品数量"), 24, 60);
    Edit1 = makeEdit(GroupBox1, "Edit1", {78, 56, 75, 20});
    NameBox(Label2, Edit1, 'C');
    InputLimit::attach(Edit1, savefile::ItemCountMaxDigits, true);
    StaticText1 = makeStaticText(GroupBox1, "StaticText1", {23, 86, 202, 101});

    GroupBox2 = makeGroupBox(this, "GroupBox2", tr("装备属性"), {280, 8, 233, 209});
    QLabel* Label3 = makeLabel(GroupBox2, "Label3", staticMetaObject, QT_TR_NOOP("魂槽"), 42, 28);
    SpinEdit1 = new SoulCountBox(GroupBox2);
    SpinEdit1->setObjectName(QStringLiteral("SpinEdit1"));
    SpinEdit1->setGeometry(72, 25, 57, 21);
    NameBox(Label3, SpinEdit1, 'S');
    SpinEdit1->setValue(0);
    // A box left empty takes the value 0.
    SpinEdit1->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    QLabel* Label6 = makeLabel(GroupBox2, "Label6", staticMetaObject, QT_TR_NOOP("附魂一"), 30, 59);
    ComboBox3 = makeEntrySelector(GroupBox2, "ComboBox3", {72, 56, 145, 20});
    NameBox(Label6, ComboBox3, '1');
    QLabel* Label7 = makeLabel(GroupBox2, "Label7", staticMetaObject, QT_TR_NOOP("附魂二"), 30, 84);
    ComboBox4 = makeEntrySelector(GroupBox2, "ComboBox4", {72, 81, 145, 20});
    NameBox(Label7, ComboBox4, '2');
    QLabel* Label8 = makeLabel(GroupBox2, "Label8", staticMetaObject, QT_TR_NOOP("附魂三"), 30, 109);
    ComboBox5 = makeEntrySelector(GroupBox2, "ComboBox5", {72, 106, 145, 20});
    NameBox(Label8, ComboBox5, '3');
    for (QComboBox* slot : soulSlots())
        slot->setEnabled(false);
    QLabel* Label4 = makeLabel(GroupBox2, "Label4", staticMetaObject, QT_TR_NOOP("强化级别"), 18, 142);
    ComboBox2 = makeDropDown(GroupBox2, "ComboBox2", {72, 139, 145, 20});
    NameBox(Label4, ComboBox2, 'G');
    QLabel* Label5 = makeLabel(GroupBox2, "Label5", staticMetaObject, QT_TR_NOOP("强化加成"), 18, 169);
    Edit2 = makeEdit(GroupBox2, "Edit2", {72, 165, 145, 20});
    NameBox(Label5, Edit2, 'B');
    InputLimit::attach(Edit2, std::numeric_limits<int>::max(), true);

    Button1 = makeButton(this, "Button1", tr("确定"), {177, 223, 97, 25});
    Button1->setDefault(true);
    Button2 = makeButton(this, "Button2", tr("取消"), {280, 223, 97, 25});

    // Tab follows the places of the controls: the left group top to bottom,
    // then the right group, then the buttons.
    QWidget* const order[] = {ComboBox1, Edit1,     SpinEdit1, ComboBox3, ComboBox4,
                              ComboBox5, ComboBox2, Edit2,     Button1,   Button2};
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}

std::array<QComboBox*, 3> TForm2::soulSlots() const
{
    return {ComboBox3, ComboBox4, ComboBox5};
}

void TForm2::FormCreate()
{
    fillSelectors();
    for (std::size_t grade = 0; grade < refdata::GradeNames.size(); ++grade)
        ComboBox2->addItem(GradeName(static_cast<std::uint32_t>(grade)), static_cast<std::uint32_t>(grade));

    ComboBox1->setCurrentIndex(0);
    ComboBox2->setCurrentIndex(0);
    applyItemRuleWhenTablesInUse();
}

void TForm2::tablesReplaced()
{
    hide();
    // The entries kept for a stored soul or grade belong to the edit.
    removeKeptEntries();
    fillSelectors();
    ComboBox1->setCurrentIndex(0);
    ComboBox2->setCurrentIndex(0);
    applyItemRuleWhenTablesInUse();
}

void TForm2::applyItemRuleWhenTablesInUse()
{
    // Without any tables, as at a start before the save that brings them,
    // there is nothing to show yet.
    if (m_context.TablesInUse.origin() != GameTables::Origin::None)
        ComboBox1Change();
}

void TForm2::fillSelectors()
{
    const refdata::ReferenceTable& items = m_context.Tables.ItemInfo;
    // The selectors show the table through models that build each entry's
    // text when it is shown: a large table costs nothing per entry here.
    const std::vector<std::size_t> souls = refdata::SoulItemRows(items);
    SoulItemIds = refdata::BuildSoulItemIds(items);
    for (QComboBox* slot : soulSlots()) {
        slot->setModel(new EntryListModel(items, translated(NoSoulEntry), souls, slot));
        slot->setCurrentIndex(0);
    }
    // A model of the selector replaced here is its child: setModel deletes it.
    ComboBox1->setModel(new EntryListModel(items, ComboBox1));
}

void TForm2::ComboBox1Change()
{
    // A selector without entries (an item table that is empty or could not
    // be read) shows no item: nothing to describe, and no equipment.
    const bool none = ComboBox1->count() == 0;
    const std::int32_t id = none ? 0 : refdata::IdFromEntryText(toUtf8(ComboBox1->currentText()));
    const refdata::TableEntry* entry = none ? nullptr : m_context.ItemIndex.find(id);
    StaticText1->setText(entry ? fromUtf8(entry->Description) : QString());

    const bool equipment = !none && refdata::IsEquipment(id);
    SpinEdit1->setEnabled(equipment);
    SpinEdit1->setValue(0);
    ComboBox2->setCurrentIndex(0);
    ComboBox2->setEnabled(equipment);
    if (!equipment) {
        for (QComboBox* slot : soulSlots()) {
            slot->setCurrentIndex(0);
            slot->setEnabled(false);
        }
    }
    showText(Edit2, QStringLiteral("0"));
    Edit2->setEnabled(equipment);
}

void TForm2::showSoulCount(std::uint32_t count)
{
    SpinEdit1->setStoredCount(count);
    // Every slot exists for a count above the slots.
    if (count > SoulSlots) {
        for (QComboBox* slot : soulSlots())
            slot->setEnabled(true);
    }
}

void TForm2::SpinEdit1Change()
{
    // A slot within the count is enabled and keeps its entry, a slot above
    // it shows no soul. A stored count above the slots, shown until the user
    // changes it, leaves the slots as they were filled.
    if (SpinEdit1->showsStoredCount())
        return;
    m_keptSoulCount.reset();
    const int count = SpinEdit1->value();
    const auto soulBoxes = soulSlots();
    for (int k = 0; k < SoulSlots; ++k) {
        if (k >= count)
            soulBoxes[k]->setCurrentIndex(0);
        soulBoxes[k]->setEnabled(k < count);
    }
}

void TForm2::ComboBox2Change()
{
    if (ComboBox2->currentIndex() == 0) {
        showText(Edit2, QStringLiteral("0"));
        Edit2->setEnabled(false);
    } else {
        Edit2->setEnabled(true);
    }
}

void TForm2::removeKeptEntries()
{
    const auto trim = [](QComboBox* box, int size) {
        if (box->currentIndex() >= size)
            box->setCurrentIndex(0);
        while (box->count() > size)
            box->removeItem(box->count() - 1);
    };
    for (QComboBox* slot : soulSlots())
        trim(slot, static_cast<int>(SoulItemIds.size()) + 1);
    trim(ComboBox2, static_cast<int>(refdata::GradeNames.size()));
}

void TForm2::selectSoul(QComboBox* slot, std::uint32_t soul)
{
    const auto found = std::find_if(SoulItemIds.begin(), SoulItemIds.end(), [soul](std::int32_t id) {
        return static_cast<std::uint32_t>(id) == soul;
    });
    if (found != SoulItemIds.end()) {
        slot->setCurrentIndex(static_cast<int>(found - SoulItemIds.begin()) + 1);
        return;
    }
    // A soul that the list does not offer is shown and kept until the user
    // picks another.
    const refdata::TableEntry* entry = m_context.ItemIndex.findForRecordId(soul);
    slot->addItem(entry ? fromUtf8(refdata::EntryText(*entry))
                        : QString::number(soul) + QLatin1Char('.') + translated(UnknownItemName),
                  soul);
    slot->setCurrentIndex(slot->count() - 1);
}

void TForm2::selectGrade(std::uint32_t grade)
{
    if (grade < refdata::GradeNames.size()) {
        ComboBox2->setCurrentIndex(static_cast<int>(grade));
        return;
    }
    ComboBox2->addItem(GradeName(grade), grade);
    ComboBox2->setCurrentIndex(ComboBox2->count() - 1);
}

void TForm2::openForEdit(int row)
{
    const savefile::SaveDocument* document = m_context.Editor.document();
    if (document == nullptr || row < 0 || static_cast<std::size_t>(row) >= document->Items.size())
        return;
    const savefile::ItemData item = document->Items[static_cast<std::size_t>(row)];
    const refdata::ReferenceTable& items = m_context.Tables.ItemInfo;
    const std::uint32_t id = item.ID;
    const refdata::TableEntry* entry = m_context.ItemIndex.findForRecordId(id);
    if (entry == nullptr)
        return;

    ItemDialogMode = Mode::Edit;
    EditedItemRow = row;
    removeKeptEntries();
    m_keptSoulCount.reset();
    ComboBox1->setCurrentIndex(static_cast<int>(entry - items.data()));
    ComboBox1->setEnabled(false);
    StaticText1->setText(fromUtf8(entry->Description));
    const std::uint32_t count = item.Count;
    m_shownCount = count;
    showText(Edit1, QString::number(count));
    Edit1->selectAll();

    if (refdata::IsEquipment(id)) {
        const std::uint32_t soulCount = item.SoulCount;
        // A count above the slots is shown as it is stored, and OK stores it
        // back unless the user changes it.
        showSoulCount(soulCount);
        SpinEdit1->setEnabled(true);
        if (soulCount > SoulSlots)
            m_keptSoulCount = soulCount;
        const std::array<std::uint32_t, SoulSlots> souls{item.soulA, item.soulB, item.soulC};
        const auto soulBoxes = soulSlots();
        for (std::uint32_t k = 0; k < SoulSlots; ++k) {
            if (soulCount <= k || souls[k] == 0)
                soulBoxes[k]->setCurrentIndex(0);
            else
                selectSoul(soulBoxes[k], souls[k]);
        }
        selectGrade(item.QHGrade);
        ComboBox2->setEnabled(true);
        const std::uint32_t bonus = item.QHNum;
        m_shownBonus = bonus;
        showText(Edit2, QString::number(bonus));
        Edit2->setEnabled(true);
    } else {
        SpinEdit1->setValue(0);
        SpinEdit1->setEnabled(false);
        m_shownBonus.reset();
        showText(Edit2, QString());
        Edit2->setEnabled(false);
        ComboBox2->setCurrentIndex(0);
        ComboBox2->setEnabled(false);
        for (QComboBox* slot : soulSlots()) {
            slot->setCurrentIndex(0);
            slot->setEnabled(false);
        }
    }
    showDialog();
    Edit1->setFocus();
}

void TForm2::openForAdd()
{
    // An item table without entries offers nothing to add.
    if (ComboBox1->count() == 0) {
        m_context.Errors.showError(&m_context.Owner, translated(TablesNeededMessage));
        return;
    }
    ItemDialogMode = Mode::Add;
    removeKeptEntries();
    m_shownCount.reset();
    m_shownBonus.reset();
    ComboBox1->setCurrentIndex(0);
    ComboBox1->setEnabled(true);
    showText(Edit1, QStringLiteral("1"));
    SpinEdit1->setEnabled(true);
    SpinEdit1->setValue(0);
    m_keptSoulCount.reset();
    ComboBox2->setCurrentIndex(0);
    ComboBox2->setEnabled(true);
    showText(Edit2, QStringLiteral("0"));
    Edit2->setEnabled(true);
    ComboBox1Change();
    showDialog();
}

void TForm2::showDialog()
{
    show();
    raise();
    activateWindow();
}

void TForm2::readEquipment(savefile::ItemData& item) const
{
    savefile::EquipmentValues values;
    values.Bonus = boxValue(Edit2, m_shownBonus);
    const auto soulBoxes = soulSlots();
    values.SoulSlots = m_keptSoulCount.value_or(static_cast<std::uint32_t>(SpinEdit1->value()));
    for (std::size_t k = 0; k < values.Souls.size(); ++k)
        values.Souls[k] = soulBoxes[k]->currentData().toUInt();
    values.Grade = ComboBox2->currentData().toUInt();
    savefile::SetEquipment(item, values);
}

void TForm2::Button1Click()
{
    if (Edit2->text().isEmpty())
        showText(Edit2, QStringLiteral("0"));
    const savefile::SaveDocument* document = m_context.Editor.document();
    if (document == nullptr) {
        hide();
        return;
    }
    const std::vector<savefile::ItemData>& inventory = document->Items;
    SaveEditor& editor = m_context.Editor;

    // Every value is read and checked on a copy before the record and its
    // row are written, so a refused OK changes nothing.
    if (ItemDialogMode == Mode::Edit) {
        const auto row = static_cast<std::size_t>(EditedItemRow);
        if (EditedItemRow < 0 || row >= inventory.size()) {
            hide();
            return;
        }
        savefile::ItemData item = inventory[row];
        const std::uint32_t count = boxValue(Edit1, m_shownCount);
        if (refdata::IsEquipment(item.ID))
            readEquipment(item);
        else
            savefile::ClearEquipment(item);
        item.Count = count;
        editor.replaceItem(EditedItemRow, item);
        hide();
        return;
    }

    if (Edit1->text().isEmpty()) {
        showError(translated(EmptyCountMessage));
        return;
    }
    const std::int32_t id = refdata::IdFromEntryText(toUtf8(ComboBox1->currentText()));
    const bool equipment = refdata::IsEquipment(id);
    const auto count = static_cast<std::uint32_t>(refdata::StrToInt(toUtf8(Edit1->text())));
    // Goods held already go onto their row when the player says so.
    if (const std::optional<std::size_t> held = savefile::GoodsRow(*document, id)) {
        addToStack(*held, count);
        return;
    }
    // The new entry's serial number follows the highest one held; the first
    // item of an empty inventory gets 1.
    savefile::ItemData item =
        savefile::NewItem(static_cast<std::uint32_t>(id), count, savefile::NextItemOrder(*document));
    if (equipment)
        readEquipment(item);
    hide();
    // The main window gives the new row the list's focus mark.
    editor.addItem(item);
}

void TForm2::addToStack(std::size_t row, std::uint32_t count)
{
    if (m_context.Dialogs.ask(this, QString::fromUtf8(ApplicationTitle), QMessageBox::Question,
                              translated(StackItemQuestion), QMessageBox::Yes | QMessageBox::No,
                              QMessageBox::No) != QMessageBox::Yes)
        return;
    const std::uint32_t held = m_context.Editor.document()->Items[row].Count;
    const std::optional<std::uint32_t> sum = savefile::StackedCount(held, count);
    if (!sum) {
        showError(translated(StackTooLargeMessage).arg(held).arg(count).arg(savefile::MaxItemCount));
        return;
    }
    hide();
    m_context.Editor.stackItem(static_cast<int>(row), *sum);
}

void TForm2::Button2Click()
{
    hide();
}

void TForm2::FormClose()
{
    hide();
}

void TForm2::reject()
{
    m_errors.run(this, [this] { Button2Click(); });
}

void TForm2::closeEvent(QCloseEvent* event)
{
    m_errors.run(this, [this] { FormClose(); });
    event->accept();
}

} // namespace ui
