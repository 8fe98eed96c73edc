// The AoYi editor dialog Form3: picks an AoYi from the SkillInfo table and
// takes its name, for the rename and add commands of the main window's AoYi
// page. It is a window of its own, shown without being modal; while it is
// shown the main window is disabled. When other tables come into use, its
// selector is filled again from them.
#pragma once

#include "ui/platform/ErrorHandler.h"
#include "ui/windows/DialogContext.h"

#include <QDialog>

#include <cstddef>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {

class TForm3 : public QDialog
{
    Q_OBJECT

public:
    // Builds the dialog and fills its AoYi selector from the main window's
    // SkillInfo table, which must be loaded by then.
    explicit TForm3(const DialogContext& context);

    // Opens the dialog to rename record `record` of member's AoYi list.
    void openForRename(int member, std::size_t record);
    // Opens the dialog to add an AoYi to member's list.
    void openForAdd(int member);

signals:
    // The dialog has gone and the main window takes input again.
    void ownerGivenBack();

protected:
    void closeEvent(QCloseEvent* event) override;
    // Esc.
    void reject() override;

private:
    enum class AoYiDialogMode
    {
        Rename,
        Add
    };

    void createControls();
    void followAoYiLists();
    void FormCreate();
    // Other tables are in use: a rename or add in progress is dropped and
    // the selector shows the new SkillInfo table.
    void tablesReplaced();
    void ComboBox1Change();
    void Button1Click();
    void Button2Click();
    void FormClose();

    // The selector's entry of the first AoYi that the member does not have
    // (the first entry when it has them all).
    int firstAoYiNotHeld() const;
    // Disables the main window and shows the dialog centred over it.
    void showOverMainWindow();
    // Hides the dialog and enables the main window again.
    void finish();
    void showError(const QString& text) { m_errors.showError(this, text); }

    // A handler that runs inside the top-level error handler, for connect().
    auto guarded(void (TForm3::*handler)()) { return m_errors.guard(this, handler); }

    DialogContext m_context;
    const ErrorHandler& m_errors;
    AoYiDialogMode m_mode = AoYiDialogMode::Add;
    // The member whose list the command that opened the dialog was started
    // on: OK writes there, whatever member the main window shows by then.
    int m_member = 0;
    // The position in that member's AoYi list of the record a rename writes.
    std::size_t m_editedRecord = 0;

    QGroupBox* GroupBox1 = nullptr;
    QLabel* Label1 = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QLabel* StaticText1 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
};

} // namespace ui
