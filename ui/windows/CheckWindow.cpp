/*
 * Runs the save check and holds its result twice, as the warning vector and as the list rows, so
 * that one row number serves both. The buttons, the list and the change signals of the editor and
 * the tables lead to check(), which rebuilds both together, or to goToSelected(), which turns the
 * current row into a place and emits it. The window shows no value itself; that is left to whoever
 * is connected to placeChosen. Changes are ignored while it is hidden, so it has to be checked
 * again before it is shown.
 */
#include "ui/windows/CheckWindow.h"

#include "ui/document/GameTables.h"
#include "ui/document/SaveEditor.h"
#include "ui/text/Messages.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace ui {

// Qt::Window makes it a top-level window although it has an owner; the owner still deletes it as
// its child. The editor and the tables are kept by reference and must outlive it.
CheckWindow::CheckWindow(SaveEditor& editor, const GameTables& tables, QWidget* owner)
    : QWidget(owner, Qt::Window), m_editor(editor), m_tables(tables)
{
    setObjectName(QStringLiteral("CheckWindow"));
    setWindowTitle(tr("检查存档"));
    m_summary = new QLabel(this);
    m_summary->setObjectName(QStringLiteral("CheckSummary"));
    m_summary->setWordWrap(true);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("CheckList"));
    m_list->setWordWrap(true);
    m_list->setUniformItemSizes(false);
    m_goTo = new QPushButton(tr("转到(&G)"), this);
    m_goTo->setObjectName(QStringLiteral("GoToButton"));
    m_goTo->setDefault(true);
    auto* recheck = new QPushButton(tr("重新检查(&R)"), this);
    recheck->setObjectName(QStringLiteral("RecheckButton"));
    auto* close = new QPushButton(tr("关闭"), this);
    close->setObjectName(QStringLiteral("CloseButton"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_goTo);
    buttons->addWidget(recheck);
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_summary);
    layout->addWidget(m_list);
    layout->addLayout(buttons);
    resize(520, 360);

    connect(m_list, &QListWidget::itemActivated, this, &CheckWindow::goToSelected);
    connect(m_list, &QListWidget::currentRowChanged, this, [this](int row) { m_goTo->setEnabled(row >= 0); });
    connect(m_goTo, &QPushButton::clicked, this, &CheckWindow::goToSelected);
    connect(recheck, &QPushButton::clicked, this, &CheckWindow::check);
    connect(close, &QPushButton::clicked, this, &QWidget::close);

    // The list follows every change of the document and of the tables.
    connect(&m_editor, &SaveEditor::documentReplaced, this, &CheckWindow::recheckWhenShown);
    connect(&m_editor, &SaveEditor::roleChanged, this, &CheckWindow::recheckWhenShown);
    connect(&m_editor, &SaveEditor::itemsInserted, this, &CheckWindow::recheckWhenShown);
    connect(&m_editor, &SaveEditor::itemsRemoved, this, &CheckWindow::recheckWhenShown);
    connect(&m_editor, &SaveEditor::itemChanged, this, &CheckWindow::recheckWhenShown);
    connect(&m_editor, &SaveEditor::aoYiInserted, this, &CheckWindow::recheckWhenShown);
    connect(&m_editor, &SaveEditor::aoYiRemoved, this, &CheckWindow::recheckWhenShown);
    connect(&m_editor, &SaveEditor::aoYiChanged, this, &CheckWindow::recheckWhenShown);
    connect(&m_tables, &GameTables::replaced, this, &CheckWindow::recheckWhenShown);
}

void CheckWindow::check()
{
    // Read before clear(), which leaves the list without a current row.
    const int selected = m_list->currentRow();
    m_list->clear();
    const savefile::SaveDocument* document = m_editor.document();
    // Without a document the check is not called and the warnings of an earlier document are
    // dropped.
    m_warnings =
        document ? savefile::CheckSave(*document, m_tables.tables()) : std::vector<savefile::SaveWarning>{};
    for (const savefile::SaveWarning& warning : m_warnings)
        m_list->addItem(QString::fromUtf8(savefile::WarningText(warning, savefile::TextLanguage())));
    if (m_warnings.empty())
        m_summary->setText(tr("未发现可疑的数值。"));
    else
        m_summary->setText(tr("发现 %1 处可疑的数值。双击一项即可转到该处。").arg(m_warnings.size()));
    // Keeps the row number, held within the new list: with row 4 selected and 3 warnings left,
    // min(max(4, 0), 2) gives row 2, and with no row (-1) it gives row 0. An empty list is left
    // out because the upper bound would be -1.
    if (!m_warnings.empty())
        m_list->setCurrentRow(std::min(std::max(selected, 0), static_cast<int>(m_warnings.size()) - 1));
    // Set here as well as in the currentRowChanged handler: a first check that finds nothing
    // leaves the row at -1, so no signal comes to disable the button.
    m_goTo->setEnabled(m_list->currentRow() >= 0);
}

void CheckWindow::recheckWhenShown()
{
    if (isVisible())
        check();
}

void CheckWindow::goToSelected()
{
    const int row = m_list->currentRow();
    // Row -1 means that nothing is selected. The bound keeps the index inside the vector that the
    // rows were made from.
    if (row < 0 || static_cast<std::size_t>(row) >= m_warnings.size())
        return;
    // Copied: going there may change the document and so the list.
    const savefile::WarningPlace place = m_warnings[static_cast<std::size_t>(row)].Place;
    emit placeChosen(place);
}

void CheckWindow::keyPressEvent(QKeyEvent* event)
{
    // A plain QWidget does not close on Escape as a QDialog does, so the key is handled here and
    // the others are passed on.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace ui
