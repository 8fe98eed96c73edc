/*
 * Connects the edit menu to the presets and to the check window, and sends a chosen warning on to
 * the goTo callback. The menu's handlers run through guardedHandler(). The class is no QObject:
 * its connections are tied to the owner window but hold a bare this, so the object must live as
 * long as those signals can arrive.
 */
#include "ui/windows/EditCommands.h"

#include "ui/document/SaveEditor.h"
#include "ui/windows/CheckWindow.h"
#include "ui/windows/MainMenu.h"

#include <QWidget>

namespace ui {

EditCommands::EditCommands(const DialogContext& context,
                           std::function<void(const savefile::WarningPlace&)> goTo)
    : m_context(context), m_goTo(std::move(goTo))
{
}

void EditCommands::connectTo(const MainMenu& menu)
{
    QObject::connect(&menu, &MainMenu::fillAllPoolsChosen, &m_context.Owner,
                     guardedHandler(m_context, this, &EditCommands::fillAllPools));
    QObject::connect(&menu, &MainMenu::maxMoneyChosen, &m_context.Owner,
                     guardedHandler(m_context, this, &EditCommands::setMaxMoney));
    QObject::connect(&menu, &MainMenu::checkChosen, &m_context.Owner,
                     guardedHandler(m_context, this, &EditCommands::showCheck));
}

void EditCommands::fillAllPools()
{
    if (m_context.Editor.document() == nullptr)
        return;
    // A box being typed in ends its step first.
    m_context.Editor.endEditSession();
    m_context.Editor.fillAllPools();
}

void EditCommands::setMaxMoney()
{
    if (m_context.Editor.document() != nullptr)
        m_context.Editor.setMaxMoney();
}

void EditCommands::showCheck()
{
    // Created on first use and kept. Closing it merely hides it, as it is not set to delete on
    // close, so the pointer stays good for the next call; the owner window deletes it.
    if (m_check == nullptr) {
        m_check = new CheckWindow(m_context.Editor, m_context.TablesInUse, &m_context.Owner);
        QObject::connect(m_check, &CheckWindow::placeChosen, &m_context.Owner,
                         [this](const savefile::WarningPlace& place) {
                             // This signal comes from the check window and not through
                             // guardedHandler(), so the error handler is entered here.
                             m_context.Errors.run(&m_context.Owner, [&] { m_goTo(place); });
                         });
    }
    // Checked before it is shown, because a hidden window has skipped the changes made meanwhile.
    // Raising and activating matter when it is already open behind another window.
    m_check->check();
    m_check->show();
    m_check->raise();
    m_check->activateWindow();
}

} // namespace ui
