/*
 * Reads and writes the settings through settings(), which opens a QSettings for a single access
 * and lets it go again. The file is chosen anew on each call: the portable one when
 * PortableSettingsFile finds it for the folder in programFolder(), else the user's own.
 * SetProgramFolder therefore has to run before any access that is meant to use its folder.
 */
#include "ui/platform/Settings.h"

#include "ui/platform/ErrorHandler.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace ui {

namespace {

// Renaming a key loses what users have stored under it, since nothing here reads an earlier name.
const char* const FolderKey = "OpenDialog1/folder";
const char* const LanguageKey = "Interface/language";
const char* const GameFolderKey = "Game/folder";
const char* const RecentKey = "RecentSaves/files";
const char* const GeometryKey = "Form1/geometry";
const char* const ExchangeFolderKey = "Exchange/folder";
const char* const AppearanceKey = "Interface/appearance";

QString& programFolder()
{
    static QString folder;
    return folder;
}

// The portable settings file beside the program, else an INI file in the
// user's settings folder on every platform (on Linux
// ~/.config/Tamsoril/Tamsoril.ini), which QSettings::setPath can move.
QSettings settings()
{
    const QString portable = PortableSettingsFile(
        programFolder().isEmpty() ? QCoreApplication::applicationDirPath() : programFolder());
    if (!portable.isEmpty())
        return QSettings(portable, QSettings::IniFormat);
    const QString name = QString::fromUtf8(ApplicationTitle);
    return QSettings(QSettings::IniFormat, QSettings::UserScope, name, name);
}

// A folder kept in settings, while it exists.
QString existingFolder(const char* key)
{
    const QString folder = settings().value(QString::fromLatin1(key)).toString();
    // The key stays in the settings when the folder is missing, so a folder that comes back is
    // offered again.
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QString();
}

} // namespace

QString PortableSettingsFile(const QString& programFolder)
{
    // QDir takes an empty path as the current directory, which could then pass for a portable
    // folder.
    if (programFolder.isEmpty())
        return {};
    const QDir folder(programFolder);
    const QString file = folder.filePath(QString::fromUtf8(ApplicationTitle) + QStringLiteral(".ini"));
    // The marker file alone is enough: the INI path is returned even before that file exists, and
    // QSettings creates it on writing.
    if (QFileInfo(file).isFile() || QFileInfo(folder.filePath(QStringLiteral("portable"))).isFile())
        return file;
    return {};
}

void SetProgramFolder(const QString& folder)
{
    programFolder() = folder;
}

QString LastSaveFolder()
{
    return existingFolder(FolderKey);
}

void RememberSaveFolder(const QString& savePath)
{
    settings().setValue(QString::fromLatin1(FolderKey), QFileInfo(savePath).absolutePath());
}

// A list kept with forward slashes on Windows is read in the system's form
// too, each save once.
QStringList RecentSaves()
{
    QStringList files;
    for (const QString& file : settings().value(QString::fromLatin1(RecentKey)).toStringList()) {
        // Compared in native form because that is what the list holds; the first of two equal
        // saves stays, so the newer place wins.
        if (!file.isEmpty() && !files.contains(QDir::toNativeSeparators(file)))
            files << QDir::toNativeSeparators(file);
    }
    return files.mid(0, KeptRecentSaves);
}

void RememberRecentSave(const QString& savePath)
{
    const QString path = QDir::toNativeSeparators(QFileInfo(savePath).absoluteFilePath());
    // A listed save is taken out before it goes to the front, so opening the third of eight again
    // leaves eight, while a ninth save pushes out the last.
    QStringList files = RecentSaves();
    files.removeAll(path);
    files.prepend(path);
    settings().setValue(QString::fromLatin1(RecentKey), files.mid(0, KeptRecentSaves));
}

QString GameFolderSetting()
{
    return settings().value(QString::fromLatin1(GameFolderKey)).toString();
}

void RememberGameFolder(const QString& folder)
{
    if (folder.isEmpty()) {
        settings().remove(QString::fromLatin1(GameFolderKey));
        return;
    }
    // The folder itself is the value here; absolutePath(), as used for save files, would store its
    // parent.
    settings().setValue(QString::fromLatin1(GameFolderKey), QFileInfo(folder).absoluteFilePath());
}

QString LanguageSetting()
{
    return settings().value(QString::fromLatin1(LanguageKey)).toString();
}

void RememberLanguage(const QString& code)
{
    settings().setValue(QString::fromLatin1(LanguageKey), code);
}

QByteArray WindowGeometrySetting()
{
    return settings().value(QString::fromLatin1(GeometryKey)).toByteArray();
}

void RememberWindowGeometry(const QByteArray& geometry)
{
    settings().setValue(QString::fromLatin1(GeometryKey), geometry);
}

QString AppearanceSetting()
{
    // Returned as stored, so the caller has to cope with a code it does not know.
    return settings().value(QString::fromLatin1(AppearanceKey)).toString();
}

void RememberAppearance(const QString& code)
{
    settings().setValue(QString::fromLatin1(AppearanceKey), code);
}

QString LastExchangeFolder()
{
    return existingFolder(ExchangeFolderKey);
}

void RememberExchangeFolder(const QString& path)
{
    settings().setValue(QString::fromLatin1(ExchangeFolderKey), QFileInfo(path).absolutePath());
}

} // namespace ui
