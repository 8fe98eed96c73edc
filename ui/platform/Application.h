// The application object. Its event dispatch is the last resort of the
// error handler: an exception that an event handler lets escape is shown and
// never crosses Qt's event loop.
#pragma once

#include "ui/platform/ErrorHandler.h"

#include <QApplication>

#include <optional>

namespace ui {

class PlatformDialogs;

class Application : public QApplication
{
public:
    Application(int& argc, char** argv);

    // The dialogs through which escaped errors are shown.
    void setDialogs(PlatformDialogs& dialogs) { m_errors.emplace(dialogs); }

    bool notify(QObject* receiver, QEvent* event) override;

private:
    std::optional<ErrorHandler> m_errors;
};

} // namespace ui
