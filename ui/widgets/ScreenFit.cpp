/*
 * Fits top-level windows to their screen as they are shown. An event filter calls FitToScreen,
 * which works out the window's rectangle with its frame, has FittedFrame shrink and shift it, then
 * resizes and moves the window. A window of fixed size without a layout first has its controls
 * moved into a scroll area, since its size limits would block the resize.
 */
#include "ui/widgets/ScreenFit.h"

#include <QEvent>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>

namespace ui {

namespace {

class ContentArea : public QScrollArea
{
public:
    using QScrollArea::QScrollArea;
    // QScrollArea caps its own hint at a size taken from the font, which would open large contents
    // cropped.
    QSize sizeHint() const override
    {
        return widget() ? widget()->minimumSize().grownBy(contentsMargins()) : QScrollArea::sizeHint();
    }
};

// Fits the window it watches whenever it is shown.
class ShownFit : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType())
            FitToScreen(static_cast<QWidget*>(watched));
        return QObject::eventFilter(watched, event);
    }
};

// The window's frame as the system draws it, once it is known.
QMargins frameOf(const QWidget* window)
{
    const QRect frame = window->frameGeometry();
    const QRect inner = window->geometry();
    // Until the system has framed the window both rectangles are equal, so the margins are all 0
    // and the estimate is used.
    const QMargins known(inner.left() - frame.left(), inner.top() - frame.top(),
                         frame.right() - inner.right(), frame.bottom() - inner.bottom());
    return known.isNull() ? EstimatedFrame() : known;
}

} // namespace

QMargins EstimatedFrame()
{
    return {8, 31, 8, 8};
}

QRect FittedFrame(const QRect& wanted, const QRect& available)
{
    QRect fitted(wanted.topLeft(), wanted.size().boundedTo(available.size()));
    // right() is the last pixel inside, hence the + 1: on an area from 0 to 1919, a frame 800 wide
    // wanted at 1500 moves to 1120. Bounding the size first keeps the upper limit from falling
    // below the lower, which std::clamp requires.
    fitted.moveLeft(std::clamp(fitted.left(), available.left(), available.right() - fitted.width() + 1));
    fitted.moveTop(std::clamp(fitted.top(), available.top(), available.bottom() - fitted.height() + 1));
    return fitted;
}

void FitToScreen(QWidget* window)
{
    const QScreen* screen = window->screen();
    if (screen == nullptr || window->isMaximized() || window->isFullScreen())
        return;
    const QMargins frame = frameOf(window);
    const QRect wanted(window->pos(), window->size().grownBy(frame));
    const QRect fitted = FittedFrame(wanted, screen->availableGeometry());
    if (fitted.size() != wanted.size()) {
        if (window->minimumSize() == window->maximumSize())
            MakeScrollable(window);
        // resize() takes the size without the frame. The minimum is read here, after
        // MakeScrollable may have lowered it.
        window->resize(fitted.size().shrunkBy(frame).expandedTo(window->minimumSize()));
    }
    if (fitted.topLeft() != window->pos())
        window->move(fitted.topLeft());
}

void KeepOnScreen(QWidget* window)
{
    window->installEventFilter(new ShownFit(window));
}

QScrollArea* MakeScrollArea(QWidget* content, QWidget* parent)
{
    auto* area = new ContentArea(parent);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    // The area's own focus would be one more stop for Tab between controls.
    area->setFocusPolicy(Qt::NoFocus);
    area->setWidget(content);
    return area;
}

void MakeScrollable(QWidget* window)
{
    if (window->layout() != nullptr)
        return;
    auto* content = new QWidget;
    content->setObjectName(window->objectName() + QStringLiteral("Content"));
    content->setMinimumSize(window->size());
    for (QWidget* control : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (control->isWindow())
            continue;
        // setParent() hides a control, so its own state is read before and restored after.
        const bool hidden = control->isHidden();
        control->setParent(content);
        control->setHidden(hidden);
    }
    auto* frame = new QVBoxLayout(window);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->addWidget(MakeScrollArea(content, window));
    window->setMinimumSize(window->minimumSizeHint().boundedTo(content->minimumSize()));
    window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

} // namespace ui
