// A list of the differences between two saves, one line each in the
// player's words, or one line that says they hold the same; the compare
// window, the restore dialog's preview and the changed-on-disk question
// show it. Also the two steps that feed it: a save read for comparing, and
// the comparison named by the tables in use.
#pragma once

#include "savefile/SaveDiff.h"
#include "savefile/SaveDocument.h"
#include "savefile/SessionOutcome.h"

#include <QListWidget>
#include <QString>

#include <filesystem>
#include <optional>
#include <vector>

namespace ui {

class GameTables;

class DifferenceList : public QListWidget
{
    Q_OBJECT

public:
    explicit DifferenceList(QWidget* parent = nullptr);

    void showDifferences(const std::vector<savefile::SaveDifference>& differences);
    // One line in place of the differences: why there are none to show.
    void showProblem(const QString& text);
    // The lines shown, for the tests and the screenshots.
    QStringList lines() const;
};

// The lines of the differences in the player's words, or the one line that
// says there are none.
QStringList DifferenceLines(const std::vector<savefile::SaveDifference>& differences);

// A save read whole for comparing, or why it could not be.
struct ComparedSave
{
    savefile::SessionOutcome Outcome;
    std::optional<savefile::SaveDocument> Document; // when Outcome is Opened
};
ComparedSave ReadSaveToCompare(const std::filesystem::path& path);

// Why a save could not be read for comparing, in one line.
QString ReadProblemText(const savefile::SessionOutcome& outcome, const std::filesystem::path& path);

// The differences from before to after, with the names of the tables in use
// (none when no tables are).
std::vector<savefile::SaveDifference> CompareWithTables(const savefile::SaveDocument& before,
                                                        const savefile::SaveDocument& after,
                                                        const GameTables& tables);

} // namespace ui
