// The check of the loaded save: a window of its own beside the main window
// that lists every suspicious value the format core finds (savefile's
// CheckSave), follows the document as it changes, and goes to the value of
// a row on a double click or the go-to button.
#pragma once

#include "savefile/SaveCheck.h"

#include <QWidget>

#include <vector>

class QLabel;
class QListWidget;
class QPushButton;

namespace ui {

class GameTables;
class SaveEditor;

class CheckWindow : public QWidget
{
    Q_OBJECT

public:
    CheckWindow(SaveEditor& editor, const GameTables& tables, QWidget* owner);

    // Checks the document again and lists what it finds; the row selected
    // stays selected where it can.
    void check();
    // The warnings listed, row by row.
    const std::vector<savefile::SaveWarning>& warnings() const { return m_warnings; }

signals:
    // The player asked to see the value of a warning.
    void placeChosen(const savefile::WarningPlace& place);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void goToSelected();
    // After a change of the document, while the window is shown.
    void recheckWhenShown();

    SaveEditor& m_editor;
    const GameTables& m_tables;
    std::vector<savefile::SaveWarning> m_warnings;
    QLabel* m_summary = nullptr;
    QListWidget* m_list = nullptr;
    QPushButton* m_goTo = nullptr;
};

} // namespace ui
