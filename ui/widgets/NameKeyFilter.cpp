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

namespace ui {

void NameKeyFilter::install(QWidget* edit)
{
    edit->installEventFilter(new NameKeyFilter(edit));
}

bool NameKeyFilter::passes(char32_t character)
{
    return character == U'\b' || savefile::IsNameCharacter(character);
}

namespace {

// The characters of text, a surrogate pair as one; a lone surrogate (half
// of a pair typed in two key events) is a character of its own.
template <typename Visit> void forEachCharacter(const QString& text, Visit visit)
{
    for (qsizetype i = 0; i < text.size();) {
        const bool pair = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        const qsizetype size = pair ? 2 : 1;
        const char32_t code = pair ? QChar::surrogateToUcs4(text[i], text[i + 1]) : text[i].unicode();
        visit(text.mid(i, size), code);
        i += size;
    }
}

bool allPass(const QString& text)
{
    bool pass = true;
    forEachCharacter(text, [&](const QString&, char32_t code) {
        pass = pass && NameKeyFilter::passes(code);
    });
    return pass;
}

} // namespace

void NameKeyFilter::pasteAsTyped(QLineEdit* edit)
{
    const QString text = QGuiApplication::clipboard()->text();
    // A character at a time while the box's limit takes them.
    bool full = false;
    forEachCharacter(text, [&](const QString& character, char32_t code) {
        if (full || code == U'\b' || !passes(code))
            return;
        const QString before = edit->text();
        edit->insert(character);
        full = edit->text() == before;
    });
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
        return !allPass(key->text());
    }
    if (event->type() == QEvent::InputMethod) {
        auto* input = static_cast<QInputMethodEvent*>(event);
        QString commit;
        forEachCharacter(input->commitString(), [&](const QString& character, char32_t code) {
            if (passes(code))
                commit += character;
        });
        if (commit != input->commitString())
            input->setCommitString(commit, input->replacementStart(), input->replacementLength());
        return false;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace ui
