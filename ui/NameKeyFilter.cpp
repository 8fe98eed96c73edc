/*
 * Limits a text box to Backspace and characters from code 127 up, through an event filter that
 * checks both key presses and text committed by an input method.
 */
#include "NameKeyFilter.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QWidget>

#include <algorithm>

namespace ui {

void NameKeyFilter::install(QWidget* edit)
{
    // The edit is the filter's parent, so the filter is deleted along with it.
    edit->installEventFilter(new NameKeyFilter(edit));
}

bool NameKeyFilter::passes(QChar character)
{
    return character == u'\b' || character.unicode() >= 127;
}

bool NameKeyFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Tab moves the focus before any character is typed.
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
            return false;
        const QString text = key->text();
        // An arrow key has no text, for which all_of is true, so it passes; a typed "a" (97) is
        // swallowed.
        return !std::all_of(text.cbegin(), text.cend(), passes);
    }
    if (event->type() == QEvent::InputMethod) {
        auto* input = static_cast<QInputMethodEvent*>(event);
        QString commit = input->commitString();
        commit.removeIf([](QChar c) { return !passes(c); });
        if (commit != input->commitString())
            input->setCommitString(commit, input->replacementStart(), input->replacementLength());
        return false;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace ui
