// What the editor keeps across runs in the user's settings: the folder of
// the last save loaded, so that the open dialog starts there next time, the
// saves opened last, the game folder whose tables were used, the interface
// language and appearance the user chose, the folder of the last export or
// import, and the main window's size and place. They live in the user's
// settings folder, or beside the program when it runs portable.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace ui {

// The settings file of a program run from programFolder when it runs
// portable, that is when "Tamsoril.ini" or a file "portable" lies there:
// that folder's "Tamsoril.ini". An empty text otherwise: the settings are
// then the user's own.
QString PortableSettingsFile(const QString& programFolder);
// The folder whose portable settings the functions below look for; the
// program's own (QCoreApplication::applicationDirPath()) unless set. Tests
// set a folder of their own; an empty text goes back to the program's.
void SetProgramFolder(const QString& folder);

// The folder, or an empty text when no save has been loaded yet or the
// folder is gone.
QString LastSaveFolder();
// Keeps the folder of the save at savePath.
void RememberSaveFolder(const QString& savePath);

// How many saves the list of recent saves keeps.
constexpr int KeptRecentSaves = 8;

// The saves opened last, newest first, as absolute paths in the system's
// own form (backslashes on Windows); also those that no longer exist.
QStringList RecentSaves();
// Puts the save at savePath first in the list of recent saves.
void RememberRecentSave(const QString& savePath);

// The game folder whose GameData the tables were last read from (chosen by
// hand or found near a save), or an empty text.
QString GameFolderSetting();
// An empty text forgets it.
void RememberGameFolder(const QString& folder);

// The language code kept ("zh_CN", "zh_TW", "en"), or an empty text.
QString LanguageSetting();
void RememberLanguage(const QString& code);

// The main window's size, place and maximized state as QWidget's
// saveGeometry() gives them, or an empty array.
QByteArray WindowGeometrySetting();
void RememberWindowGeometry(const QByteArray& geometry);

// The appearance code kept ("system", "light", "dark"), or an empty text.
QString AppearanceSetting();
void RememberAppearance(const QString& code);

// The folder of the last export or import, or an empty text when there was
// none or the folder is gone.
QString LastExchangeFolder();
// Keeps the folder of the file at path.
void RememberExchangeFolder(const QString& path);

} // namespace ui
