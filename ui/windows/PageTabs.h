// The main window's tab control (PageControl1) with its four pages, each a
// class of its own that owns its controls and their handlers: what the
// window asks of its pages goes through here, from showing a loaded save to
// going to the place of an undone step or of a check's warning.
#pragma once

#include "ui/document/SaveEditor.h"
#include "ui/windows/DialogContext.h"

#include "savefile/SaveCheck.h"

#include <QTabWidget>

namespace ui {

class AoYiPage;
class CharacterPage;
class Growth;
class ItemsPage;
class SaveInfoPage;
class TForm2;
class TForm3;

class PageTabs : public QTabWidget
{
    Q_OBJECT

public:
    // The pages with Alt+1 to Alt+4 as their keys; all but the
    // save-information page are disabled until a save is shown.
    PageTabs(const DialogContext& context, QWidget* window, QWidget* parent);

    const AoYiPage& aoYiPage() const { return *TabSheet4; }
    void growWith(Growth& growth);
    // The dialogs that are created after the window.
    void setItemDialog(TForm2* dialog);
    void setAoYiDialog(TForm3* dialog);

    // Fills every page from the save just put in force and enables them,
    // the save-information page in front.
    void showDocument();
    // After a refused value: the boxes show the document's values again,
    // the text of the focused box selected for typing over.
    void showDocumentValues();
    // That member's name box, with text as its warning.
    void warnAboutName(int member, const QString& text);
    // The place of a step that undo or redo has just changed.
    void showRevisited(const EditPlace& place);
    // The value of a check's warning: its page, its row selected or its box
    // focused.
    void showWarningPlace(const savefile::WarningPlace& place);

private:
    SaveInfoPage* TabSheet3 = nullptr;
    CharacterPage* TabSheet1 = nullptr;
    ItemsPage* TabSheet2 = nullptr;
    AoYiPage* TabSheet4 = nullptr;
};

} // namespace ui
