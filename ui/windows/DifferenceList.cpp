/*
 * Turns the differences between two saves into lines of text and supplies the steps before that. A
 * caller reads the other save with ReadSaveToCompare() and looks at its Document: if empty, the
 * Outcome goes to ReadProblemText(); if set, both documents go to CompareWithTables() and the
 * result to DifferenceLines(), directly or through showDifferences().
 */
#include "ui/windows/DifferenceList.h"

#include "ui/document/GameTables.h"
#include "ui/platform/ErrorHandler.h"
#include "ui/platform/QtConversions.h"
#include "ui/text/OutcomeMessages.h"

#include "savefile/Session.h"

#include "refdata/TableIndex.h"

#include <QDir>

namespace ui {

DifferenceList::DifferenceList(QWidget* parent) : QListWidget(parent)
{
    setObjectName(QStringLiteral("DifferenceList"));
    setSelectionMode(QAbstractItemView::NoSelection);
    setWordWrap(true);
}

void DifferenceList::showDifferences(const std::vector<savefile::SaveDifference>& differences)
{
    clear();
    addItems(DifferenceLines(differences));
}

void DifferenceList::showProblem(const QString& text)
{
    clear();
    addItem(text);
}

QStringList DifferenceList::lines() const
{
    QStringList shown;
    for (int i = 0; i < count(); ++i)
        shown << item(i)->text();
    return shown;
}

QStringList DifferenceLines(const std::vector<savefile::SaveDifference>& differences)
{
    // The result thus has at least one line, and a list filled from it is not blank when the saves
    // match.
    if (differences.empty())
        return {QString::fromUtf8(savefile::NoDifferencesText())};
    QStringList lines;
    for (const savefile::SaveDifference& difference : differences)
        lines << QString::fromStdString(savefile::DifferenceText(difference));
    return lines;
}

ComparedSave ReadSaveToCompare(const std::filesystem::path& path)
{
    // A session of its own, so that reading the other save leaves the session of the loaded one
    // alone.
    savefile::Session session;
    ComparedSave read;
    read.Outcome = session.open(path);
    // The session ends with this function, so the document is moved out of it. Its document() is
    // dereferenced only once the status is Opened.
    if (read.Outcome.Status == SessionStatus::Opened)
        read.Document = std::move(*session.document());
    return read;
}

// A missing file is named by its path and a raised error brings its own message. Other statuses
// take their text from the outcome table, and one without a text there falls back to the general
// failure to open.
QString ReadProblemText(const savefile::SessionOutcome& outcome, const std::filesystem::path& path)
{
    if (outcome.Status == SessionStatus::NotFound)
        return translated(SaveFileMissingMessage).arg(QDir::toNativeSeparators(fromPath(path)));
    if (outcome.Status == SessionStatus::Raised)
        return ExplainedSaveError(QString::fromUtf8(outcome.Message));
    const OutcomeMessage& message = OutcomeMessageOf(outcome.Status);
    return message.Text != nullptr ? translated(message.Text) : translated(OpenFailureMessage);
}

std::vector<savefile::SaveDifference> CompareWithTables(const savefile::SaveDocument& before,
                                                        const savefile::SaveDocument& after,
                                                        const GameTables& tables)
{
    if (!tables.inUse())
        return savefile::CompareSaves(before, after);
    // Built anew for each comparison and alive until it returns; without tables the comparison
    // runs without names.
    const refdata::TableIndexes names(tables.tables());
    return savefile::CompareSaves(before, after, &names);
}

} // namespace ui
