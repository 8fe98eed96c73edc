#include "ui/widgets/PaletteFollower.h"

#include <QEvent>
#include <QWidget>

namespace ui {

namespace {

class Follower : public QObject
{
public:
    Follower(QWidget* widget, std::function<void(QPalette&)> adjust)
        : QObject(widget), m_widget(widget), m_adjust(std::move(adjust))
    {
        apply();
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // After the widget has taken the palette of its parent and of the
        // application.
        if (watched == m_widget && event->type() == QEvent::PaletteChange)
            apply();
        return QObject::eventFilter(watched, event);
    }

private:
    // Changes only what adjust changes, so that the change it makes ends
    // here.
    void apply()
    {
        QPalette palette = m_widget->palette();
        m_adjust(palette);
        if (palette != m_widget->palette())
            m_widget->setPalette(palette);
    }

    QWidget* m_widget;
    std::function<void(QPalette&)> m_adjust;
};

} // namespace

void PaletteFollower::install(QWidget* widget, std::function<void(QPalette&)> adjust)
{
    new Follower(widget, std::move(adjust));
}

} // namespace ui
