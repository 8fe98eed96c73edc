// The saves opened last, kept in the user's settings for the next start: a
// load that succeeds puts its save first, and the menu that lists them
// refills when the list changes.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

namespace ui {

class RecentSaveList : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Newest first, as absolute paths in the system's own form; also those
    // that no longer exist.
    QStringList files() const;
    // Puts the save at savePath first.
    void remember(const QString& savePath);

signals:
    void changed();
};

} // namespace ui
