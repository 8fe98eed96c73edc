// The save-information page (TabSheet3): the thumbnail of the loaded save,
// its location and date, and the money box, which writes through into the
// document at once, and the button that sets the most money it takes.
#pragma once

#include "ui/windows/DialogContext.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {

class Growth;

class SaveInfoPage : public QWidget
{
    Q_OBJECT

public:
    explicit SaveInfoPage(const DialogContext& context, QWidget* parent = nullptr);
    // Its controls take the room that the window gains beyond its own size.
    void growWith(Growth& growth);

    // Shows the thumbnail beside the loaded save; a missing or unreadable
    // one is reported and the caption says there is none.
    void showThumbnail();
    // Shows the location, the date and the money of the loaded save.
    void showSaveInformation();
    void showLocationName();
    // Shows the document's money again, as after a save refused for what a
    // box holds.
    void showMoney();
    // A save has been shown: from now on the money box writes into it.
    void documentShown();

private:
    void setupControls();
    void Edit25Change();
    void Edit25Exit();

    DialogContext m_context;
    QLabel* Panel1 = nullptr;
    QLabel* Image1 = nullptr;
    QLineEdit* Edit23 = nullptr;
    QLineEdit* Edit24 = nullptr;
    QLineEdit* Edit25 = nullptr;
    QPushButton* MaxMoneyButton = nullptr;
    // A save has been loaded; until then the money box writes nothing.
    bool SaveLoaded = false;
    // The money box is writing its own edit: it does not refill itself from
    // the change it made.
    bool m_writingFromPage = false;
};

} // namespace ui
