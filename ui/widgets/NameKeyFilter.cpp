#include "ui/widgets/NameKeyFilter.h"

#include "savefile/FieldRules.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QWidget>

#include <memory>

#include <algorithm>

namespace ui {

void NameKeyFilter::install(QWidget* edit)
{
    edit->installEventFilter(new NameKeyFilter(edit));
}

bool NameKeyFilter::passes(QChar character)
{
    return character == u'\b' || savefile::IsNameCharacter(character.unicode());
}

void NameKeyFilter::pasteAsTyped(QLineEdit* edit)
{
    const QString text = QGuiApplication::clipboard()->text();
    // A character at a time, a surrogate pair as one, while the box's limit
    // takes them.
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype size = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString character = text.mid(i, size);
        i += size;
        if (character[0] == u'\b' || !passes(character[0]))
            continue;
        const QString before = edit->text();
        edit->insert(character);
        if (edit->text() == before)
            break;
    }
}

bool NameKeyFilter::eventFilter(QObject* watched, QEvent* event)
{
    auto* edit = qobject_cast<QLineEdit*>(watched);
    if (edit != nullptr && event->type() == QEvent::ContextMenu) {
        // The box's own menu, with its paste by the typing rules.
        const std::unique_ptr<QMenu> menu(edit->createStandardContextMenu());
        for (QAction* action : menu->actions()) {
            if (action->objectName() == QLatin1String("edit-paste")) {
                disconnect(action, &QAction::triggered, nullptr, nullptr);
                connect(action, &QAction::triggered, edit, [edit] { pasteAsTyped(edit); });
            }
        }
        menu->exec(static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::SelectAll) || key->matches(QKeySequence::Copy) ||
            key->matches(QKeySequence::Cut))
            return false;
        if (key->matches(QKeySequence::Paste)) {
            if (edit != nullptr && !edit->isReadOnly())
                pasteAsTyped(edit);
            return true;
        }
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
