#include "ui/windows/HistoryWindow.h"

#include "ui/document/SaveEditor.h"
#include "ui/text/Messages.h"

#include <QEvent>
#include <QKeySequence>
#include <QShortcut>
#include <QUndoView>
#include <QVBoxLayout>

namespace ui {

namespace {

// Ends the typed edit in progress before the history view moves to another
// step, as undo and redo do.
class EndEditBeforeInput : public QObject
{
public:
    EndEditBeforeInput(SaveEditor& editor, QObject* parent) : QObject(parent), m_editor(editor) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::KeyPress)
            m_editor.endEditSession();
        return QObject::eventFilter(watched, event);
    }

private:
    SaveEditor& m_editor;
};

} // namespace

HistoryWindow::HistoryWindow(SaveEditor& editor, QWidget* owner) : QWidget(owner, Qt::Window)
{
    setObjectName(QStringLiteral("HistoryWindow"));
    setWindowTitle(translated(HistoryCaption));
    auto* view = new QUndoView(&editor.undoStack(), this);
    view->setObjectName(QStringLiteral("HistoryView"));
    view->setAccessibleName(translated(HistoryCaption));
    // The first row is the save as loaded; before any load there is none.
    const auto nameStart = [view, document = &editor] {
        view->setEmptyLabel(translated(document->document() ? HistoryStartText : NothingLoadedCaption));
    };
    nameStart();
    connect(&editor, &SaveEditor::documentReplaced, view, nameStart);
    view->viewport()->installEventFilter(new EndEditBeforeInput(editor, view));
    view->installEventFilter(new EndEditBeforeInput(editor, view));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(view);
    resize(300, 360);
    // Esc closes it, as it closes a dialog.
    auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(close, &QShortcut::activated, this, &QWidget::close);
}

} // namespace ui
