// The edit history: a window of its own beside the main window that lists
// the undoable steps of the document model; picking a step undoes or redoes
// up to it.
#pragma once

#include <QWidget>

namespace ui {

class SaveEditor;

class HistoryWindow : public QWidget
{
    Q_OBJECT

public:
    HistoryWindow(SaveEditor& editor, QWidget* owner);
};

} // namespace ui
