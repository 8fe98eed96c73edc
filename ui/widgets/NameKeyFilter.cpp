#include "ui/widgets/NameKeyFilter.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QWidget>

#include <algorithm>

namespace ui {

void NameKeyFilter::install(QWidget* edit)
{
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
        // Tab moves the focus and Enter and Esc go to the window's default
        // and cancel buttons; none of them types into the box.
        switch (key->key()) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape:
            return false;
        default:
            break;
        }
        const QString text = key->text();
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
