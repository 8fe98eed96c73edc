/*
 * Lists how a backup differs from the loaded document, or why it cannot be read, and keeps the
 * resulting lines by path so that selecting the backup again only refills the list.
 */
#include "ui/windows/BackupPreview.h"

#include "ui/text/Messages.h"
#include "ui/windows/DifferenceList.h"

#include <QLabel>
#include <QVBoxLayout>

namespace ui {

BackupPreview::BackupPreview(const Source& source, QWidget* parent) : QWidget(parent), m_source(source)
{
    setObjectName(QStringLiteral("BackupPreview"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(translated(RestorePreviewCaption), this));
    m_list = new DifferenceList(this);
    layout->addWidget(m_list);
}

void BackupPreview::showBackup(const std::filesystem::path& path)
{
    const auto known = m_shown.find(path);
    if (known != m_shown.end()) {
        m_list->clear();
        m_list->addItems(known->second);
        return;
    }
    const ComparedSave backup = ReadSaveToCompare(path);
    if (backup.Document)
        m_list->showDifferences(CompareWithTables(m_source.Loaded, *backup.Document, m_source.Tables));
    else
        m_list->showProblem(translated(PreviewUnreadableLine).arg(ReadProblemText(backup.Outcome, path)));
    // Taken from the list after either outcome, so an unreadable backup is remembered with its
    // problem text and is not read a second time.
    m_shown[path] = m_list->lines();
}

} // namespace ui
