/*
 * Steps a tab control's current page from shortcuts that belong to its window.
 */
#include "ui/widgets/PageKeys.h"

#include <QKeySequence>
#include <QShortcut>
#include <QTabWidget>
#include <QWidget>

namespace ui {

void PageKeys::install(QTabWidget* tabs, QWidget* window)
{
    const auto add = [&](QKeyCombination keys, int step) {
        auto* shortcut = new QShortcut(QKeySequence(keys), window);
        shortcut->setContext(Qt::WindowShortcut);
        QObject::connect(shortcut, &QShortcut::activated, tabs, [tabs, step] {
            // Adding the count keeps the dividend from going negative: with 4 pages, stepping back
            // from page 0 gives (0 - 1 + 4) % 4 = 3. An empty control would divide by zero.
            if (tabs->count() > 0)
                tabs->setCurrentIndex((tabs->currentIndex() + step + tabs->count()) % tabs->count());
        });
    };
    add(Qt::CTRL | Qt::Key_Tab, 1);
    add(Qt::CTRL | Qt::Key_PageDown, 1);
    // Shift+Tab arrives as Backtab.
    add(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab, -1);
    add(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab, -1);
    add(Qt::CTRL | Qt::Key_PageUp, -1);
}

} // namespace ui
