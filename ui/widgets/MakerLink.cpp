/*
 * Connects the label's pointer signals to handlers that run through the error handler, and
 * restyles the label as the pointer comes and goes.
 */
#include "ui/widgets/MakerLink.h"

#include "ui/platform/ErrorHandler.h"
#include "ui/platform/MakerInfo.h"
#include "ui/platform/PlatformDialogs.h"

#include <QUrl>

namespace ui {

MakerLink::MakerLink(PlatformDialogs& dialogs, const ErrorHandler& errors, QWidget* parent)
    : LinkLabel(MakerName() + QStringLiteral(" - ") + MakerUrl() + QStringLiteral("/"), parent),
      m_dialogs(dialogs)
{
    setObjectName(QStringLiteral("Label27"));
    setCursor(Qt::PointingHandCursor);
    adjustSize();
    // The dialogs and errors objects are held by reference, so both must outlive the label.
    // window() is asked when the signal arrives, not here, so the label may be moved into its
    // window later.
    const auto guarded = [this, &errors](void (MakerLink::*handler)()) {
        return [this, &errors, handler] { errors.run(window(), [this, handler] { (this->*handler)(); }); };
    };
    connect(this, &LinkLabel::clicked, this, guarded(&MakerLink::Label27Click));
    connect(this, &LinkLabel::entered, this, guarded(&MakerLink::Label27MouseEnter));
    connect(this, &LinkLabel::left, this, guarded(&MakerLink::Label27MouseLeave));
}

void MakerLink::Label27Click()
{
    m_dialogs.openUrl(QUrl(MakerUrl()));
}

void MakerLink::Label27MouseEnter()
{
    showPointed(true);
}

void MakerLink::Label27MouseLeave()
{
    showPointed(false);
}

void MakerLink::showPointed(bool pointed)
{
    // Pointed at, in the palette's link colour (blue in the light one, a
    // lighter blue in the dark one); else as every text of the window.
    if (pointed) {
        // Starts from the current palette so that the other colours stay.
        QPalette shown = palette();
        shown.setColor(QPalette::WindowText, shown.color(QPalette::Link));
        setPalette(shown);
    } else {
        // An empty palette sets no colours of its own, so the label takes its parent's again.
        setPalette(QPalette());
    }
    QFont shownFont = font();
    shownFont.setUnderline(pointed);
    setFont(shownFont);
}

} // namespace ui
