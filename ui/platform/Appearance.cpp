/*
 * Switches the running application between a light and a dark look. Three function-local statics
 * hold the state: the look saved from before the first change, an optional replacement for the
 * system query, and the appearance applied last. ApplyAppearance ties them together: it saves the
 * look once, resolves the appearance to dark or light through IsDark, then sets style and palette
 * and nudges the widgets that would not follow by themselves. SetSystemPreference only stores its
 * function, so it takes effect at the next ApplyAppearance.
 */
#include "ui/platform/Appearance.h"

#include "ui/platform/SystemColorScheme.h"

#include <QApplication>
#include <QEvent>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>

#include <array>
#include <utility>

namespace ui {

namespace {

// Read in both directions, by CodeOf and AppearanceOfCode, so each value and each code may stand
// here once.
constexpr std::array<std::pair<Appearance, const char*>, 3> Codes = {{
    {Appearance::FollowSystem, "system"},
    {Appearance::Light, "light"},
    {Appearance::Dark, "dark"},
}};

// The application's own style and palette, from before the first change.
struct LightLook
{
    QString style;
    QPalette palette;
};

std::optional<LightLook>& lightLook()
{
    static std::optional<LightLook> look;
    return look;
}

std::function<bool()>& systemPreference()
{
    static std::function<bool()> preference;
    return preference;
}

Appearance& current()
{
    static Appearance appearance = Appearance::FollowSystem;
    return appearance;
}

} // namespace

QString CodeOf(Appearance appearance)
{
    for (const auto& [value, code] : Codes) {
        if (value == appearance)
            return QString::fromLatin1(code);
    }
    return {};
}

std::optional<Appearance> AppearanceOfCode(const QString& code)
{
    for (const auto& [value, name] : Codes) {
        // The match is exact: "Dark" or an empty code finds nothing.
        if (code == QLatin1String(name))
            return value;
    }
    return std::nullopt;
}

bool IsDark(Appearance appearance, const std::function<bool()>& systemPrefersDark)
{
    switch (appearance) {
    case Appearance::Light:
        return false;
    case Appearance::Dark:
        return true;
    case Appearance::FollowSystem:
        break;
    }
    // An empty function would throw std::bad_function_call here, so callers must pass one that can
    // be called.
    return systemPrefersDark();
}

QPalette DarkPalette()
{
    const QColor window(53, 53, 53);
    const QColor base(35, 35, 35);
    const QColor text(230, 230, 230);
    const QColor muted(128, 128, 128);
    QPalette palette;
    palette.setColor(QPalette::Window, window);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Base, base);
    palette.setColor(QPalette::AlternateBase, window);
    palette.setColor(QPalette::ToolTipBase, window);
    palette.setColor(QPalette::ToolTipText, text);
    palette.setColor(QPalette::PlaceholderText, muted);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Button, window);
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::BrightText, QColor(255, 110, 110));
    palette.setColor(QPalette::Light, QColor(80, 80, 80));
    palette.setColor(QPalette::Midlight, QColor(66, 66, 66));
    palette.setColor(QPalette::Mid, QColor(100, 100, 100));
    palette.setColor(QPalette::Dark, QColor(30, 30, 30));
    palette.setColor(QPalette::Shadow, QColor(20, 20, 20));
    // Light enough to read on the window's grey and the lists' base.
    palette.setColor(QPalette::Link, QColor(110, 170, 255));
    palette.setColor(QPalette::LinkVisited, QColor(180, 140, 255));
    palette.setColor(QPalette::Highlight, QColor(42, 110, 190));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    // setColor without a group writes all groups, so the disabled colours have to come after the
    // general ones or be overwritten by them.
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, muted);
    palette.setColor(QPalette::Disabled, QPalette::Base, window);
    palette.setColor(QPalette::Disabled, QPalette::Highlight, QColor(80, 80, 80));
    return palette;
}

void SetSystemPreference(std::function<bool()> systemPrefersDark)
{
    systemPreference() = std::move(systemPrefersDark);
}

void ApplyAppearance(Appearance appearance)
{
    // Taken only once: on a later call the application may already wear Fusion and the dark
    // palette, and light would then restore those.
    if (!lightLook())
        lightLook() = LightLook{QApplication::style()->name(), QApplication::palette()};
    current() = appearance;
    const bool dark = IsDark(appearance, systemPreference() ? systemPreference() : SystemPrefersDark);
    const QString style = dark ? QStringLiteral("Fusion") : lightLook()->style;
    // Style names are compared without case, and a style already in use is not built again: going
    // from dark to dark only sets the palette again.
    if (QApplication::style()->name().compare(style, Qt::CaseInsensitive) != 0) {
        // A name the factory does not know gives null; the old style then stays and the palette
        // below is still set. setStyle takes ownership of the new one.
        if (QStyle* made = QStyleFactory::create(style))
            QApplication::setStyle(made);
    }
    QApplication::setPalette(dark ? DarkPalette() : lightLook()->palette);
    // The change reaches the windows shown through their platform windows;
    // a hidden one (a drop-down list's popup, a dialog) takes it now.
    QEvent changed(QEvent::ApplicationPaletteChange);
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible())
            QApplication::sendEvent(window, &changed);
    }
    // A widget with a style sheet keeps the colours and the style it was
    // polished with until its sheet is given again.
    for (QWidget* widget : QApplication::allWidgets()) {
        if (!widget->styleSheet().isEmpty())
            widget->setStyleSheet(widget->styleSheet());
    }
}

Appearance CurrentAppearance()
{
    return current();
}

} // namespace ui
