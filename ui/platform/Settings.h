// What the editor keeps across runs in the user's settings: the folder of
// the last save loaded, so that the open dialog starts there next time, the
// saves opened last, the game folder whose tables were used, the interface
// language the user chose, and the main window's size and place.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace ui {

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

} // namespace ui
