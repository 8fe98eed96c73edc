// A session's first and second save in one process, for the tests that run
// a save under a tracer: loads the save, sets the money to FIRST and saves
// (with the backup of the loaded file), prints the line "later save" to
// standard output, then sets the money to LATER and saves again (no new
// backup). The tests fail or stop only the calls made after that line.
//
// Usage: save_twice SAVE FIRST LATER
// Exit status: 0 the later save was written; 1 it was not, with the reason
// on standard error; 2 the load or the first save failed.
#include "savefile/Container.h"
#include "savefile/Rebuild.h"
#include "savefile/SafeSave.h"
#include "savefile/SaveErrors.h"
#include "savefile/Sections.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

using namespace savefile;

namespace {

// Backups are named after this time, so that a test knows the name.
const BackupTime Time{2026, 12, 17, 9, 30, 0};

const char* statusText(SaveStatus status)
{
    switch (status) {
    case SaveStatus::Saved:
        return "saved";
    case SaveStatus::ChangedOnDisk:
        return "the file was changed on disk";
    case SaveStatus::BackupFailed:
        return "no backup could be made";
    case SaveStatus::VerifyFailed:
        return "the written file did not read back";
    case SaveStatus::CannotReplace:
        return "the save could not be replaced";
    case SaveStatus::Locked:
        return "another save held the folder";
    }
    return "unknown status";
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fputs("usage: save_twice SAVE FIRST LATER\n", stderr);
        return 2;
    }
    const std::filesystem::path path = argv[1];
    SaveGuard guard;
    SaveDocument document;
    try {
        OpenResult opened = OpenSaveFile(path);
        if (opened.status != OpenStatus::Opened || !ReadSaveBody(*opened.document)) {
            std::fputs("cannot load the save\n", stderr);
            return 2;
        }
        document = std::move(*opened.document);
        guard.Expected = opened.fingerprint;
        document.Money = std::atoi(argv[2]);
        RebuildBody(document);
        const SaveResult first = WriteSaveFile(document, guard, Time);
        if (first.Status != SaveStatus::Saved) {
            std::fprintf(stderr, "first save: %s\n", statusText(first.Status));
            return 2;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "first save: %s\n", e.what());
        return 2;
    }

    std::fputs("later save\n", stdout);
    std::fflush(stdout);
    try {
        document.Money = std::atoi(argv[3]);
        RebuildBody(document);
        const SaveResult later = WriteSaveFile(document, guard, Time);
        if (later.Status != SaveStatus::Saved) {
            std::fprintf(stderr, "later save: %s\n", statusText(later.Status));
            return 1;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "later save: %s\n", e.what());
        return 1;
    }
    std::fputs("saved\n", stdout);
    return 0;
}
