#include "ui/platform/SystemColorScheme.h"

#include <QSettings>
#include <QString>

namespace ui {

// The apps' setting of Settings ▸ Personalisation ▸ Colours (0: dark);
// systems before Windows 10 have none, and are light.
bool SystemPrefersDark()
{
    const QSettings personalize(
        QStringLiteral(
            "HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize"),
        QSettings::NativeFormat);
    return personalize.value(QStringLiteral("AppsUseLightTheme"), 1).toInt() == 0;
}

} // namespace ui
