// The items page (TabSheet2): the inventory list, a view of the item table
// model (row r is record r of the document's item list), and its edit, add
// and delete commands. The commands change the inventory through the
// document model, or through the item editor; the list follows it. A search
// bar narrows the rows shown; the commands act on the records of the rows
// selected, whatever is shown. Several rows can be selected: delete removes
// them all, edit is for one.
#pragma once

#include "ui/windows/DialogContext.h"

#include <QWidget>

class QPushButton;

namespace ui {

class Growth;

class ItemSearchBar;
class ItemTableModel;
class ReportList;
class TForm2;

class ItemsPage : public QWidget
{
    Q_OBJECT

public:
    explicit ItemsPage(const DialogContext& context, QWidget* parent = nullptr);
    // Its controls take the room that the window gains beyond its own size.
    void growWith(Growth& growth);

    // The item editor, created after the page.
    void setItemDialog(TForm2* dialog) { Form2 = dialog; }
    // Enables the add command after a load.
    void enableItemAdd();
    // Selects the first row when the list holds two or more.
    void selectFirstItemRow();
    // Selects row alone, when the list holds it.
    void selectRow(int row);
    // The search box and the kind filter, which the main window shows in
    // the row of its tabs while this page is shown.
    ItemSearchBar* searchBar() const { return m_searchBar; }

protected:
    // The search bar lies outside the page and follows its enabled state.
    void changeEvent(QEvent* event) override;

private:
    void setupControls();
    void connectHandlers();
    // After rows have gone from the list, no row is selected.
    void itemRowsGone();
    // A row that a command or undo selects is shown: a search that hides
    // it is cleared.
    void showRow(int row);
    bool rowPassesSearch(int row) const;
    void searchChanged();
    void ListView1SelectItem();
    void ListView1Click();
    void ListView1DblClick();
    void Button4Click();
    void Button5Click();
    void Button6Click();

    DialogContext m_context;
    ItemTableModel* m_itemModel = nullptr;
    ItemSearchBar* m_searchBar = nullptr;
    TForm2* Form2 = nullptr;
    ReportList* ListView1 = nullptr;
    QPushButton* Button4 = nullptr;
    QPushButton* Button5 = nullptr;
    QPushButton* Button6 = nullptr;
};

} // namespace ui
