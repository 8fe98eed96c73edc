// The main window's link to the maker: the maker's name and web address,
// a hand cursor, blue and underlined under the pointer; a click opens the
// address in the user's browser.
#pragma once

#include "ui/widgets/LinkLabel.h"

namespace ui {

class ErrorHandler;
class PlatformDialogs;

class MakerLink : public LinkLabel
{
    Q_OBJECT

public:
    // Sized to its text; the window places it. Its handlers run inside
    // errors, with their messages owned by the window it is in.
    MakerLink(PlatformDialogs& dialogs, const ErrorHandler& errors, QWidget* parent);

private:
    void Label27Click();
    void Label27MouseEnter();
    void Label27MouseLeave();
    // Blue and underlined, or black and plain.
    void showPointed(bool pointed);

    PlatformDialogs& m_dialogs;
};

} // namespace ui
