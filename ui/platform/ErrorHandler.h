// The top-level error handler: runs a command and shows an error that it
// raises in a message box titled with the application's title, with an error
// icon. The command ends there; the program goes on.
#pragma once

#include "ui/text/Messages.h"

#include <QString>

#include <exception>
#include <string>

class QWidget;

namespace ui {

class PlatformDialogs;

// An error as the player reads it: a reference table's or a number's in the
// interface language, the save format's own text after a sentence that says
// what it means, any other error's message as it is.
QString ErrorText(const std::exception& error);
// The save format's error text, after its sentence when it has one.
QString ExplainedSaveError(const QString& message);
// message with its lowest placeholder ("%1", ...) filled by a refused value
// (UTF-8): at most its first 64 characters, and for a value cut short "…"
// and, after the closing quote that follows it, how long the value was.
QString FillQuotedValue(const QString& message, const std::string& utf8Value);

class ErrorHandler
{
public:
    explicit ErrorHandler(PlatformDialogs& dialogs) : m_dialogs(dialogs) {}

    // The window that owns the messages of a window not shown, such as an
    // editor dialog that refills itself while it is hidden: a box owned by
    // a hidden window would stand alone at the corner of the screen.
    void setMainWindow(QWidget* window) { m_mainWindow = window; }

    // Runs command; an exception that escapes it is shown, owned by owner, and
    // goes no further, whatever happens while it is shown.
    template <typename Command> void run(QWidget* owner, Command&& command) const noexcept
    {
        try {
            command();
        } catch (...) {
            reportCurrentException(owner);
        }
    }

    // Shows message as the handler shows an error.
    void report(QWidget* owner, const QString& message) const noexcept;

    // Shows the exception being handled (called inside a catch block). Making
    // its text can throw too (no memory for it): then nothing is shown.
    void reportCurrentException(QWidget* owner) const noexcept;

    // A handler of window, for connect(), that runs inside this handler.
    template <typename Window> auto guard(Window* window, void (Window::*handler)()) const
    {
        return [this, window, handler] { run(window, [window, handler] { (window->*handler)(); }); };
    }

    // Shows a user error found by a command of owner: title "错误", error
    // icon.
    void showError(QWidget* owner, const QString& text) const;

private:
    // The owner of a message of owner: owner or the nearest of its parents
    // that is shown, else the main window.
    QWidget* shownOwner(QWidget* owner) const;

    PlatformDialogs& m_dialogs;
    QWidget* m_mainWindow = nullptr;
};

} // namespace ui
