/*
 * Builds a menu of mutually exclusive colour choices; triggering one applies it and stores its
 * code, both inside the error handler.
 */
#include "ui/windows/AppearanceMenu.h"

#include "ui/platform/Appearance.h"
#include "ui/platform/ErrorHandler.h"
#include "ui/platform/Settings.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>

namespace ui {

AppearanceMenu::AppearanceMenu(QMenuBar* bar, QWidget& window, const ErrorHandler& errors) : QObject(&window)
{
    QMenu* menu = bar->addMenu(tr("外观(&D)"));
    menu->setObjectName(QStringLiteral("AppearanceMenu"));
    auto* group = new QActionGroup(menu);
    const std::pair<Appearance, QString> entries[] = {
        {Appearance::FollowSystem, tr("跟随系统(&S)")},
        {Appearance::Light, tr("浅色(&L)")},
        {Appearance::Dark, tr("深色(&D)")},
    };
    for (const auto& [appearance, text] : entries) {
        QAction* action = menu->addAction(text);
        action->setObjectName(QStringLiteral("Appearance_") + CodeOf(appearance));
        action->setCheckable(true);
        action->setChecked(appearance == CurrentAppearance());
        group->addAction(action);
        // The action fires long after this constructor has returned, so the lambda copies
        // appearance out of the local array. It keeps only the addresses of window and errors, and
        // both must outlive the menu.
        connect(action, &QAction::triggered, this,
                [owner = &window, handler = &errors, appearance = appearance] {
                    handler->run(owner, [&] {
                        ApplyAppearance(appearance);
                        // Stored last: if applying throws, the earlier choice stays remembered.
                        RememberAppearance(CodeOf(appearance));
                    });
                });
    }
}

} // namespace ui
