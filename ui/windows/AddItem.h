// The item editor dialog Form2: changes the item of one row of the items
// page, or composes a new item, and writes the result into the inventory and
// into the page's list. It is created once, after the main window has loaded
// the reference tables, and is shown without disabling the main window,
// hidden and shown again. When other tables come into use, its selectors are
// filled again from them.
#pragma once

#include "ui/platform/ErrorHandler.h"
#include "ui/windows/DialogContext.h"

#include <QDialog>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace savefile {
struct ItemData;
}

namespace ui {

class SoulCountBox;

class TForm2 : public QDialog
{
    Q_OBJECT

public:
    // Fills the selectors from the context's item table; an error in doing
    // so is shown, and the dialog exists all the same.
    explicit TForm2(const DialogContext& context);
    ~TForm2() override;

    // Shows the item of row (and record) row of the item list for editing.
    void openForEdit(int row);
    // Shows the dialog for composing a new item.
    void openForAdd();

protected:
    void closeEvent(QCloseEvent* event) override;
    // Esc.
    void reject() override;

private:
    enum class Mode
    {
        Edit,
        Add
    };

    void createControls();
    // Keeps an open edit on its record while the inventory changes.
    void followInventory();
    void showSoulCount(std::uint32_t count);
    void FormCreate();
    // Fills the item and soul selectors from the item table.
    void fillSelectors();
    // Other tables are in use: an edit in progress is dropped and the
    // selectors show the new tables.
    void tablesReplaced();
    // The item rule for the entry selected after filling.
    void applyItemRuleWhenTablesInUse();
    void ComboBox1Change();
    void SpinEdit1Change();
    void ComboBox2Change();
    void Button1Click();
    void Button2Click();
    // Adds count to the goods of row, when the player agrees and the sum
    // stays within the count's limit; otherwise nothing changes.
    void addToStack(std::size_t row, std::uint32_t count);
    void FormClose();

    auto guarded(void (TForm2::*handler)()) { return m_errors.guard(this, handler); }
    void showError(const QString& text) { m_errors.showError(this, text); }
    void showDialog();
    std::array<QComboBox*, 3> soulSlots() const;
    // Drops the entries that an edit added for a soul or grade that the
    // selectors do not list.
    void removeKeptEntries();
    // Selects in a soul selector the entry of a stored soul, adding one for
    // an id that is no soul item.
    void selectSoul(QComboBox* slot, std::uint32_t soul);
    // Selects the grade entry of a stored grade, adding one for a grade that
    // has no name.
    void selectGrade(std::uint32_t grade);
    // Reads the soul slots, grade and bonus into item; throws before changing
    // it when the bonus is no number.
    void readEquipment(savefile::ItemData& item) const;

    DialogContext m_context;
    const ErrorHandler& m_errors;
    std::vector<std::int32_t> SoulItemIds;
    Mode ItemDialogMode = Mode::Add;
    int EditedItemRow = 0;
    // What an edit showed from its record: a value that the boxes show but
    // cannot take back as typed (counts and bonuses of 2^31 or more, soul
    // counts above 3) is stored back as it was unless the user changes it.
    std::optional<std::uint32_t> m_shownCount;
    std::optional<std::uint32_t> m_shownBonus;
    std::optional<std::uint32_t> m_keptSoulCount;

    QGroupBox* GroupBox1 = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QLabel* StaticText1 = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    SoulCountBox* SpinEdit1 = nullptr;
    QComboBox* ComboBox3 = nullptr;
    QComboBox* ComboBox4 = nullptr;
    QComboBox* ComboBox5 = nullptr;
    QComboBox* ComboBox2 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
};

} // namespace ui
