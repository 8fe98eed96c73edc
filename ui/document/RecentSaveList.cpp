/*
 * Reads and updates the recent saves in the settings, and signals each update.
 */
#include "ui/document/RecentSaveList.h"

#include "ui/platform/Settings.h"

namespace ui {

QStringList RecentSaveList::files() const
{
    return RecentSaves();
}

void RecentSaveList::remember(const QString& savePath)
{
    RememberRecentSave(savePath);
    emit changed();
}

} // namespace ui
