// The 编辑 menu's presets and its check of the save: every member's pools
// filled, the most money, and the check window, whose rows go to their
// values through the main window. Each runs inside the error handler.
#pragma once

#include "ui/windows/DialogContext.h"

#include "savefile/SaveCheck.h"

#include <functional>

namespace ui {

class CheckWindow;
class MainMenu;

class EditCommands
{
public:
    // goTo shows the value of a warning: its page, with its row selected or
    // its box focused.
    EditCommands(const DialogContext& context, std::function<void(const savefile::WarningPlace&)> goTo);

    // Runs the commands that menu offers.
    void connectTo(const MainMenu& menu);

    void fillAllPools();
    void setMaxMoney();
    // Shows the check window with what a check of the document finds now.
    void showCheck();
    // The check window, once shown (nullptr before).
    CheckWindow* checkWindow() const { return m_check; }

private:
    DialogContext m_context;
    std::function<void(const savefile::WarningPlace&)> m_goTo;
    CheckWindow* m_check = nullptr;
};

} // namespace ui
