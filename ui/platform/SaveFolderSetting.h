// The folder of the last save loaded, kept across runs in the user's
// settings, so that the open dialog starts there next time.
#pragma once

#include <QString>

namespace ui {

// The folder, or an empty text when no save has been loaded yet or the
// folder is gone.
QString LastSaveFolder();
// Keeps the folder of the save at savePath.
void RememberSaveFolder(const QString& savePath);

} // namespace ui
