#include "ui/windows/SkillEdit.h"

#include "ui/document/GameTables.h"
#include "ui/document/SaveEditor.h"
#include "ui/platform/PlatformDialogs.h"
#include "ui/platform/QtConversions.h"
#include "ui/text/Messages.h"
#include "ui/widgets/Controls.h"
#include "ui/widgets/EntryListModel.h"
#include "ui/widgets/EntrySelector.h"
#include "ui/widgets/InputLimit.h"
#include "ui/widgets/Mnemonics.h"
#include "ui/widgets/NameKeyFilter.h"
#include "ui/widgets/ScreenFit.h"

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

namespace ui {

namespace {

// Characters the user can type into the name box; a longer name that is
// shown stands whole.
constexpr int NameLength = savefile::AoYiNameMaxChars;

QFont DialogFont()
{
    QFont font;
    font.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("Noto Sans CJK SC")});
    font.setPixelSize(11);
    return font;
}

} // namespace

TForm3::TForm3(const DialogContext& context) : QDialog(nullptr), m_context(context), m_errors(context.Errors)
{
    // No Qt parent: disabling the main window must leave this window usable.
    createControls();
    connect(ComboBox1, &QComboBox::activated, this, guarded(&TForm3::ComboBox1Change));
    connect(Button1, &QPushButton::clicked, this, guarded(&TForm3::Button1Click));
    connect(Button2, &QPushButton::clicked, this, guarded(&TForm3::Button2Click));
    followAoYiLists();
    connect(&context.TablesInUse, &GameTables::replaced, this, guarded(&TForm3::tablesReplaced));
    m_errors.run(this, [this] { FormCreate(); });
}

void TForm3::followAoYiLists()
{
    // A rename keeps to its record while the member's list changes around
    // it; when the record itself goes, or a new save replaces the one the
    // dialog was opened on, the rename or add is dropped as by cancel.
    SaveEditor& editor = m_context.Editor;
    connect(&editor, &SaveEditor::aoYiInserted, this, [this](int member, int first, int last) {
        if (isVisible() && m_mode == AoYiDialogMode::Rename && member == m_member &&
            static_cast<std::size_t>(first) <= m_editedRecord)
            m_editedRecord += static_cast<std::size_t>(last - first + 1);
    });
    connect(&editor, &SaveEditor::aoYiRemoved, this, [this](int member, int first, int last) {
        if (!isVisible() || m_mode != AoYiDialogMode::Rename || member != m_member ||
            static_cast<std::size_t>(first) > m_editedRecord)
            return;
        if (static_cast<std::size_t>(last) >= m_editedRecord)
            finish();
        else
            m_editedRecord -= static_cast<std::size_t>(last - first + 1);
    });
    connect(&editor, &SaveEditor::documentReplaced, this, [this] {
        if (isVisible())
            finish();
    });
}

void TForm3::createControls()
{
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(translated(AoYiDialogCaption));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(365, 232);
    // On a screen too small for it, the dialog is made smaller and scrolls.
    KeepOnScreen(this);
    setFont(DialogFont());

    GroupBox1 = makeGroupBox(this, "GroupBox1", tr("奥义编辑"), {16, 8, 329, 185});
    Label1 = makeLabel(GroupBox1, "Label1", staticMetaObject, QT_TR_NOOP("奥义"), 30, 27);
    // The AoYi table is long: the selector narrows its list to what is typed.
    ComboBox1 = new EntrySelector(GroupBox1);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setGeometry(60, 24, 237, 21);
    NameBox(Label1, ComboBox1, 'A');
    Label2 = makeLabel(GroupBox1, "Label2", staticMetaObject, QT_TR_NOOP("名称"), 30, 54);
    Edit1 = makeEdit(GroupBox1, "Edit1", {60, 51, 237, 21});
    NameBox(Label2, Edit1, 'N');
    InputLimit::attachForName(Edit1, NameLength);
    // The key filter: only backspace and characters outside ASCII are typed.
    NameKeyFilter::install(Edit1);

    StaticText1 = makeStaticText(GroupBox1, "StaticText1", {60, 78, 237, 81});

    Button1 = makeButton(this, "Button1", tr("确定"), {96, 199, 81, 25});
    Button1->setDefault(true);
    Button2 = makeButton(this, "Button2", tr("取消"), {192, 199, 81, 25});

    setTabOrder(ComboBox1, Edit1);
    setTabOrder(Edit1, Button1);
    setTabOrder(Button1, Button2);
}

void TForm3::FormCreate()
{
    // The entry texts are built when shown: a large table costs nothing per
    // entry here.
    ComboBox1->setModel(new EntryListModel(m_context.Tables.SkillInfo, ComboBox1));
    ComboBox1->setCurrentIndex(0);
    ComboBox1Change();
}

void TForm3::tablesReplaced()
{
    if (isVisible())
        finish();
    FormCreate();
}

void TForm3::ComboBox1Change()
{
    const auto& skills = m_context.Tables.SkillInfo;
    const int i = ComboBox1->currentIndex();
    // With an empty table there is nothing to show.
    if (i < 0 || static_cast<std::size_t>(i) >= skills.size()) {
        StaticText1->clear();
        showText(Edit1, QString());
        return;
    }
    StaticText1->setText(fromUtf8(skills[static_cast<std::size_t>(i)].Description));
    showText(Edit1, fromUtf8(skills[static_cast<std::size_t>(i)].Name));
}

void TForm3::openForRename(int member, std::size_t record)
{
    const savefile::SaveDocument* document = m_context.Editor.document();
    if (document == nullptr || member < 0 || member >= savefile::PartySize ||
        record >= document->AoYiHeads[member].size())
        return;
    const auto& skills = m_context.Tables.SkillInfo;
    const std::uint32_t id = document->AoYiHeads[member][record].ID;
    // Only records with a SkillInfo entry have a row to start a rename from.
    const refdata::TableEntry* entry = m_context.SkillIndex.findForRecordId(id);
    if (entry == nullptr)
        return;

    m_member = member;
    m_editedRecord = record;
    ComboBox1->setCurrentIndex(static_cast<int>(entry - skills.data()));
    StaticText1->setText(fromUtf8(entry->Description));
    showText(Edit1, fromUtf8(document->AoYiNames[member][record]));

    m_mode = AoYiDialogMode::Rename;
    ComboBox1->setEnabled(false);
    showOverMainWindow();
    Edit1->setFocus(Qt::OtherFocusReason);
    Edit1->selectAll();
}

void TForm3::openForAdd(int member)
{
    m_member = member;
    m_mode = AoYiDialogMode::Add;
    ComboBox1->setEnabled(true);
    ComboBox1->setCurrentIndex(firstAoYiNotHeld());
    ComboBox1Change();
    showOverMainWindow();
}

int TForm3::firstAoYiNotHeld() const
{
    const savefile::SaveDocument* document = m_context.Editor.document();
    if (document == nullptr || m_member < 0 || m_member >= savefile::PartySize)
        return 0;
    const savefile::HeldIds held = savefile::HeldIds::AoYiOf(*document, m_member);
    const auto& skills = m_context.Tables.SkillInfo;
    for (std::size_t entry = 0; entry < skills.size(); ++entry) {
        if (!held.holds(skills[entry].ID))
            return static_cast<int>(entry);
    }
    // A member who has them all: the first, which OK refuses.
    return 0;
}

void TForm3::showOverMainWindow()
{
    m_context.Owner.setEnabled(false);
    move(m_context.Owner.frameGeometry().center() - rect().center());
    show();
    activateWindow();
}

void TForm3::Button1Click()
{
    const QString name = Edit1->text();
    const std::optional<savefile::AoYiNameFault> nameFault = savefile::CheckAoYiNameBytes(toUtf8(name));
    if (nameFault == savefile::AoYiNameFault::Empty) {
        showError(translated(EmptyAoYiNameMessage));
        Edit1->setFocus(Qt::OtherFocusReason);
        return;
    }
    const savefile::SaveDocument* document = m_context.Editor.document();
    if (document == nullptr || m_member < 0 || m_member >= savefile::PartySize) {
        finish();
        return;
    }
    SaveEditor& editor = m_context.Editor;
    // A name that is set takes no hidden character, not even the table's
    // name offered for a new AoYi; a name kept as it was is not checked.
    const auto refuseHidden = [&] {
        if (!savefile::HasHiddenCharacters(toUtf8(name)))
            return false;
        showError(translated(HiddenAoYiNameMessage));
        Edit1->setFocus(Qt::OtherFocusReason);
        return true;
    };

    if (m_mode == AoYiDialogMode::Rename) {
        if (m_editedRecord < document->AoYiNames[m_member].size()) {
            // A rename takes a typed name of at most seven characters or
            // keeps the name shown as it was: its own bytes stay, also where
            // they are no valid UTF-8 and the text shown is not exactly them.
            const std::string& stored = document->AoYiNames[m_member][m_editedRecord];
            if (fromUtf8(stored) != name) {
                if (refuseHidden())
                    return;
                editor.renameAoYi(m_member, m_editedRecord, toUtf8(name));
            }
        }
    } else {
        const std::int32_t id = refdata::IdFromEntryText(toUtf8(ComboBox1->currentText()));
        if (savefile::HeldIds::AoYiOf(*document, m_member).holds(static_cast<std::uint32_t>(id))) {
            showError(translated(DuplicateAoYiMessage));
            return;
        }
        // Typed names stay far below the length byte's limit; only a long
        // default name from the table can go past it.
        if (nameFault == savefile::AoYiNameFault::TooLong) {
            showError(translated(AoYiNameTooLongMessage));
            Edit1->setFocus(Qt::OtherFocusReason);
            return;
        }
        if (refuseHidden())
            return;
        editor.addAoYi(m_member, static_cast<std::uint32_t>(id), toUtf8(name));
    }
    finish();
}

void TForm3::Button2Click()
{
    finish();
}

void TForm3::FormClose()
{
    m_context.Owner.setEnabled(true);
    m_context.Owner.activateWindow();
    emit ownerGivenBack();
}

void TForm3::closeEvent(QCloseEvent* event)
{
    // The close box hides the dialog, as for any secondary window.
    m_errors.run(this, [this] { FormClose(); });
    event->accept();
}

void TForm3::reject()
{
    m_errors.run(this, [this] { Button2Click(); });
}

void TForm3::finish()
{
    hide();
    m_context.Owner.setEnabled(true);
    m_context.Owner.activateWindow();
    emit ownerGivenBack();
}

} // namespace ui
