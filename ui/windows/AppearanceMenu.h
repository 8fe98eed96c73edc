// The menu of the editor's colours: as the system prefers them, light or
// dark. A choice takes effect at once and is kept for the next start.
#pragma once

#include <QObject>

class QMenuBar;
class QWidget;

namespace ui {

class ErrorHandler;

class AppearanceMenu : public QObject
{
    Q_OBJECT

public:
    // Adds the menu to bar, the menu bar of window, its entry checked that
    // the application shows.
    AppearanceMenu(QMenuBar* bar, QWidget& window, const ErrorHandler& errors);
};

} // namespace ui
