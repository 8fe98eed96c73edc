// What the editor keeps across runs in the user's settings: the folder of
// the last save loaded, so that the open dialog starts there next time, and
// the interface language the user chose.
#pragma once

#include <QString>

namespace ui {

// The folder, or an empty text when no save has been loaded yet or the
// folder is gone.
QString LastSaveFolder();
// Keeps the folder of the save at savePath.
void RememberSaveFolder(const QString& savePath);

// The language code kept ("zh_CN", "zh_TW", "en"), or an empty text.
QString LanguageSetting();
void RememberLanguage(const QString& code);

} // namespace ui
