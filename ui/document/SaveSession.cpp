#include "ui/document/SaveSession.h"

namespace ui {

namespace {

savefile::BackupTime backupTimeOf(const QDateTime& now)
{
    const QDate date = now.date();
    const QTime time = now.time();
    return {date.year(), date.month(), date.day(), time.hour(), time.minute(), time.second()};
}

} // namespace

SaveSession::SaveSession(QObject* parent) : QObject(parent) {}

SessionOutcome SaveSession::open(const std::filesystem::path& path)
{
    return m_core.open(path);
}

SessionOutcome SaveSession::restore(const std::filesystem::path& backup)
{
    return m_core.restore(backup);
}

SessionOutcome SaveSession::save(const OverwriteQuestion& mayOverwriteChanged)
{
    return m_core.save(mayOverwriteChanged, [this] { return backupTimeOf(m_clock()); });
}

} // namespace ui
