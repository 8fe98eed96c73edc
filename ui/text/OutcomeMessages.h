// How the load and save commands tell the user their outcome: one row per
// outcome of the session, with the box's title, icon and text.
#pragma once

#include "ui/text/Messages.h"

#include "savefile/Backups.h"
#include "savefile/SessionOutcome.h"

#include <QMessageBox>

namespace ui {

using savefile::SessionStatus;

struct OutcomeMessage
{
    SessionStatus Status;
    const char* Title; // nullptr: nothing is shown
    QMessageBox::Icon Icon;
    // Raised: "%1" is the error's message. BackupFailed: "%1" the backup's
    // path, "%2" the reason from BackupFailureReasonOf. RebuildFailed: "%1"
    // the fault's text from RebuildFaultTextOf.
    const char* Text;
};

inline constexpr OutcomeMessage OutcomeMessages[] = {
    {SessionStatus::Opened, nullptr, QMessageBox::NoIcon, nullptr},
    // A typed name of a file that does not exist is passed over in silence.
    {SessionStatus::NotFound, nullptr, QMessageBox::NoIcon, nullptr},
    {SessionStatus::CannotOpen, ErrorTitle, QMessageBox::Critical, OpenFailureMessage},
    {SessionStatus::MalformedBody, ErrorTitle, QMessageBox::Critical, MalformedBodyMessage},
    {SessionStatus::Saved, NoticeTitle, QMessageBox::Information, SaveDoneMessage},
    {SessionStatus::NothingLoaded, nullptr, QMessageBox::NoIcon, nullptr},
    // The name box says it, as when it is left: ShortRoleNameMessage, or
    // EmptyRoleNameMessage for an empty name.
    {SessionStatus::NameRefused, ErrorTitle, QMessageBox::Critical, ShortRoleNameMessage},
    // The user said No to overwriting: nothing to report.
    {SessionStatus::OverwriteDeclined, nullptr, QMessageBox::NoIcon, nullptr},
    {SessionStatus::BackupFailed, ErrorTitle, QMessageBox::Critical, BackupFailureMessage},
    {SessionStatus::VerifyFailed, ErrorTitle, QMessageBox::Critical, SaveVerifyFailureMessage},
    {SessionStatus::CannotReplace, ErrorTitle, QMessageBox::Critical, SaveFailureMessage},
    {SessionStatus::Busy, ErrorTitle, QMessageBox::Critical, SaveBusyMessage},
    {SessionStatus::RebuildFailed, ApplicationTitle, QMessageBox::Critical, RebuildFailureMessage},
    // As the top-level error handler shows an error.
    {SessionStatus::Raised, ApplicationTitle, QMessageBox::Critical, "%1"},
};

// The row of status; every status has one.
constexpr const OutcomeMessage& OutcomeMessageOf(SessionStatus status)
{
    return RowOf(OutcomeMessages, &OutcomeMessage::Status, status);
}

constexpr const savefile::Translated& BackupFailureReasonOf(savefile::BackupStatus status)
{
    return savefile::BackupTextOf(status);
}

} // namespace ui
