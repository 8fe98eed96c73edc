#include "ui/windows/SlotBrowser.h"

#include "ui/document/SlotListModel.h"
#include "ui/platform/QtConversions.h"
#include "ui/platform/Settings.h"
#include "ui/text/Messages.h"

#include "savefile/SaveDocument.h"
#include "savefile/SlotFolders.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QStringList>
#include <QTableView>
#include <QVBoxLayout>

namespace ui {

std::vector<std::filesystem::path> SlotFoldersFor(const savefile::SaveDocument* loaded)
{
    if (loaded != nullptr) {
        std::filesystem::path folder = loaded->SavePath.parent_path();
        return {folder.empty() ? std::filesystem::path(".") : folder};
    }
    const QString gameFolder = GameFolderSetting();
    if (gameFolder.isEmpty())
        return {};
    return savefile::SaveFoldersOfGameFolder(toPath(gameFolder));
}

SlotBrowser::SlotBrowser(const GameTables& tables, QWidget* owner) : QWidget(owner, Qt::Window)
{
    setObjectName(QStringLiteral("SlotBrowser"));
    setWindowTitle(translated(SlotBrowserCaption));
    m_model = new SlotListModel(tables, this);
    m_sorted = new QSortFilterProxyModel(this);
    m_sorted->setSourceModel(m_model);
    m_sorted->setSortRole(SlotListModel::SortRole);
    // The rows stay in order as files appear and change.
    m_sorted->setDynamicSortFilter(true);

    m_folders = new QLabel(this);
    m_folders->setObjectName(QStringLiteral("SlotFolders"));
    m_folders->setWordWrap(true);
    m_folders->setTextInteractionFlags(Qt::TextSelectableByMouse);

    m_view = new QTableView(this);
    m_view->setObjectName(QStringLiteral("SlotList"));
    m_view->setModel(m_sorted);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setSortingEnabled(true);
    m_view->setWordWrap(false);
    m_view->setIconSize(SlotListModel::ThumbnailSize);
    // Every row as high as a thumbnail: the rows need not be measured one by
    // one, which a folder of many saves would pay for at every change.
    m_view->verticalHeader()->hide();
    m_view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_view->verticalHeader()->setDefaultSectionSize(SlotListModel::ThumbnailSize.height() + 8);
    m_view->horizontalHeader()->setSectionResizeMode(SlotListModel::LocationColumn, QHeaderView::Stretch);
    m_view->sortByColumn(SlotListModel::FileTimeColumn, Qt::DescendingOrder);
    connect(m_view, &QAbstractItemView::activated, this, &SlotBrowser::choose);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    QPushButton* open = buttons->addButton(translated(SlotOpenButtonCaption), QDialogButtonBox::AcceptRole);
    open->setObjectName(QStringLiteral("SlotOpenButton"));
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { choose(m_view->currentIndex()); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QWidget::close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_folders);
    layout->addWidget(m_view);
    layout->addWidget(buttons);
    resize(720, 480);
}

void SlotBrowser::showFolders(std::vector<std::filesystem::path> folders)
{
    QStringList shown;
    for (const std::filesystem::path& folder : folders)
        shown << QDir::toNativeSeparators(fromPath(folder));
    m_folders->setText(translated(SlotFoldersPrompt).arg(shown.join(QLatin1Char('\n'))));
    // Shown again on the same folders, the list that the watcher has kept
    // up to date is only brought up to date once more, not read anew.
    if (folders == m_model->folders())
        m_model->refresh();
    else
        m_model->setFolders(std::move(folders));
    // The columns fit what the saves hold when listed; the user may widen
    // them.
    m_view->resizeColumnsToContents();
    if (m_sorted->rowCount() > 0)
        m_view->setCurrentIndex(m_sorted->index(0, SlotListModel::NameColumn));
}

void SlotBrowser::choose(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    emit slotChosen(index.data(SlotListModel::PathRole).toString());
}

} // namespace ui
