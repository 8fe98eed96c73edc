/*
 * Leaves the undo and redo keys to the window by filtering the events of its edit boxes.
 */
#include "ui/widgets/WindowUndoKeys.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace ui {

void WindowUndoKeys::install(QWidget* window)
{
    auto* filter = new WindowUndoKeys(window);
    // The search takes in nested boxes, but none that is created after this call.
    for (QLineEdit* edit : window->findChildren<QLineEdit*>())
        edit->installEventFilter(filter);
}

bool WindowUndoKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo) ||
            key->keyCombination() == QKeyCombination(Qt::CTRL, Qt::Key_Y) ||
            key->keyCombination() == QKeyCombination(Qt::CTRL | Qt::SHIFT, Qt::Key_Z)) {
            // Not taken by the box: the window's shortcut runs.
            event->ignore();
            // True keeps the event from the box, which would otherwise accept it and undo its own
            // typing.
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace ui
