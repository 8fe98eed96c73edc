// Keeps the windows inside the screen's available area (the screen without
// its task bar and docks): a window opens no larger than that area, its
// title bar on the screen, and what no longer fits in a smaller window
// scrolls.
#pragma once

#include <QMargins>
#include <QRect>

class QScrollArea;
class QWidget;

namespace ui {

// The frame that the system is taken to draw around a window whose frame is
// not known yet (before it is first shown): a title bar and thin borders.
QMargins EstimatedFrame();

// The frame geometry for a window whose frame geometry would be wanted: no
// larger than available, and moved inside it as little as it takes.
QRect FittedFrame(const QRect& wanted, const QRect& available);

// Fits window, a top-level window, into the available area of its screen:
// smaller when it must be (a window of fixed size first gets scroll bars for
// its controls, see MakeScrollable), and moved inside. A maximized or
// full-screen window is left alone.
void FitToScreen(QWidget* window);
// Fits window each time it is shown.
void KeepOnScreen(QWidget* window);

// A scroll area without a frame around content, which takes the viewport's
// size but never less than its minimum size; the area's size hint is that
// minimum, so that a window opens with all of content shown.
QScrollArea* MakeScrollArea(QWidget* content, QWidget* parent);
// Moves the controls of window, which lie on it at fixed places, into a
// scroll area that fills the window, and lets the window be made smaller
// than its fixed size. No-op for a window that has a layout.
void MakeScrollable(QWidget* window);

} // namespace ui
