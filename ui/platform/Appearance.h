// The editor's colours: light, dark, or as the system prefers them. Dark is
// Qt's Fusion style with a dark palette, in which every text keeps its
// contrast; light is the platform's own style and palette.
#pragma once

#include <QPalette>
#include <QString>

#include <functional>
#include <optional>

namespace ui {

enum class Appearance
{
    FollowSystem,
    Light,
    Dark,
};

// "system", "light", "dark": the setting's values.
QString CodeOf(Appearance appearance);
// The appearance of a code as CodeOf gives it; nothing for another.
std::optional<Appearance> AppearanceOfCode(const QString& code);

// Whether appearance is dark on a system that prefers dark colours when
// systemPrefersDark says so (asked only when appearance follows the system).
bool IsDark(Appearance appearance, const std::function<bool()>& systemPrefersDark);

// The dark palette.
QPalette DarkPalette();

// Where the system's preference is read: the platform's SystemPrefersDark
// unless set (tests set their own; an empty function goes back to it).
void SetSystemPreference(std::function<bool()> systemPrefersDark);

// Gives the application appearance: the Fusion style and the dark palette
// when it is dark, else the style and palette the application had before
// the first call. The windows already shown take it at once.
void ApplyAppearance(Appearance appearance);

// The appearance that ApplyAppearance gave last (following the system
// before any call).
Appearance CurrentAppearance();

} // namespace ui
