#include "ui/platform/SystemColorScheme.h"

#include <QProcess>
#include <QString>
#include <QStringList>

#include <optional>

#ifdef TAMSORIL_HAVE_QTDBUS
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#endif

namespace ui {

namespace {

// How long a question to the desktop may take before it counts as no
// answer: the window must not wait for a desktop that does not answer.
constexpr int AnswerMilliseconds = 500;

// The desktop portal's org.freedesktop.appearance color-scheme: 1 prefers
// dark, 2 light, 0 neither; nothing when there is no portal.
std::optional<bool> portalPrefersDark()
{
#ifdef TAMSORIL_HAVE_QTDBUS
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return std::nullopt;
    QDBusMessage read = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.portal.Desktop"), QStringLiteral("/org/freedesktop/portal/desktop"),
        QStringLiteral("org.freedesktop.portal.Settings"), QStringLiteral("Read"));
    read << QStringLiteral("org.freedesktop.appearance") << QStringLiteral("color-scheme");
    const QDBusMessage reply = bus.call(read, QDBus::Block, AnswerMilliseconds);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return std::nullopt;
    // The value comes wrapped in one variant or two.
    QVariant value = reply.arguments().constFirst();
    while (value.userType() == qMetaTypeId<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    bool isNumber = false;
    const uint scheme = value.toUInt(&isNumber);
    if (!isNumber || scheme == 0)
        return std::nullopt;
    return scheme == 1;
#else
    return std::nullopt;
#endif
}

bool isDarkThemeName(QString name)
{
    name = name.trimmed().remove(QLatin1Char('\'')).toLower();
    // "Adwaita-dark", or GTK_THEME's "Adwaita:dark".
    return name.endsWith(QLatin1String("-dark")) || name.endsWith(QLatin1String(":dark"));
}

// What gsettings prints for a key of GNOME's interface settings, or an
// empty text.
QString gnomeSetting(const QString& key)
{
    QProcess gsettings;
    gsettings.start(QStringLiteral("gsettings"),
                    {QStringLiteral("get"), QStringLiteral("org.gnome.desktop.interface"), key});
    if (!gsettings.waitForFinished(AnswerMilliseconds)) {
        gsettings.kill();
        gsettings.waitForFinished(AnswerMilliseconds);
        return {};
    }
    return gsettings.exitCode() == 0 ? QString::fromUtf8(gsettings.readAllStandardOutput()).trimmed()
                                     : QString();
}

} // namespace

bool SystemPrefersDark()
{
    if (const std::optional<bool> portal = portalPrefersDark())
        return *portal;
    const QString theme = qEnvironmentVariable("GTK_THEME");
    if (!theme.isEmpty())
        return isDarkThemeName(theme);
    if (gnomeSetting(QStringLiteral("color-scheme")).contains(QLatin1String("prefer-dark")))
        return true;
    return isDarkThemeName(gnomeSetting(QStringLiteral("gtk-theme")));
}

} // namespace ui
