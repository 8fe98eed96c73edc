// The AoYi page (TabSheet4): one member's AoYi list, a view of that member's
// records through a filter that leaves out records without a SkillInfo
// entry, and the rename, delete and add commands. Rename and add go through
// the AoYi editor dialog; every change goes through the document model.
#pragma once

#include "ui/windows/DialogContext.h"

#include <QWidget>

class QComboBox;
class QPushButton;

namespace ui {

class Growth;

class AoYiListModel;
class KnownAoYiFilter;
class ReportList;
class TForm2;
class TForm3;

class AoYiPage : public QWidget
{
    Q_OBJECT

public:
    explicit AoYiPage(const DialogContext& context, QWidget* parent = nullptr);
    // Its controls take the room that the window gains beyond its own size.
    void growWith(Growth& growth);

    // The dialogs, created after the page: the delete command drops what
    // the item editor shows, rename and add open the AoYi editor.
    void setItemDialog(TForm2* dialog) { Form2 = dialog; }
    void setAoYiDialog(TForm3* dialog);
    // Names every member of the loaded save in the member selector and
    // selects the first; no handler runs.
    void fillMemberSelector();
    // Shows the list of the member selected in the member selector; an AoYi
    // edit still open on the previous save is dropped.
    void ComboBox2Change();
    // Enables the add command after a load.
    void enableAoYiAdd();
    // Shows member's list with the row of its record selected.
    void showRecord(int member, int record);
    // The member whose list is shown, or -1.
    int shownMember() const;

private:
    void setupControls();
    void connectHandlers();
    void ListView2SelectItem();
    void ListView2Click();
    void ListView2DblClick();
    void Button9Click();
    void Button7Click();
    void Button8Click();
    void aoYiRowsGone();
    // The position in the shown member's AoYi list of the record of a row,
    // and back (-1 for none).
    int aoYiRecordOfRow(int row) const;
    int aoYiRowOfRecord(int record) const;

    DialogContext m_context;
    AoYiListModel* m_aoYiModel = nullptr;
    KnownAoYiFilter* m_aoYiRows = nullptr;
    TForm2* Form2 = nullptr;
    TForm3* Form3 = nullptr;
    QComboBox* ComboBox2 = nullptr;
    ReportList* ListView2 = nullptr;
    QPushButton* Button9 = nullptr;
    QPushButton* Button7 = nullptr;
    QPushButton* Button8 = nullptr;
};

} // namespace ui
