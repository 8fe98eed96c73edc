// A save run as its own program in a folder of its own, and what may be
// found in that folder afterwards: the save either as it was or as it was
// meant to be written, backups byte for byte equal to the save as loaded,
// and nothing else. Shared by the tests that fail a save's system calls and
// that kill it.
#pragma once

#include "TracedRun.h"

#include "savefile/Bytes.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace scenario {

using savefile::Bytes;

// The save's name in its folder; the programs are given this relative name.
inline const std::string SaveName = "slot.sav";
// The permissions of the save, which a replaced save keeps.
constexpr unsigned SaveMode = 0640;

struct Scenario
{
    std::string Name;
    std::vector<std::string> Command; // run in the save's folder
    // A save that changes the file whatever the run left, for after it.
    std::vector<std::string> NextCommand;
    // The first line of strace's log that belongs to the save.
    std::string Marker;
    Bytes Loaded;             // the save as the program loads it; every backup holds these bytes
    Bytes Before;             // the save when the part under test begins
    Bytes After;              // the save as that part means to write it
    bool MakesBackup = false; // a save replaced by the run has a backup made by it
    bool HasBackup = false;   // a backup exists before the part under test
    std::string SavedText;    // on standard output after a save
    std::string FailedText;   // on standard error after a failure
};

// The first save after a load, by tamsoril-cli set (a backup is made), and a
// session's later save, by save_twice (no new backup); of the fixture's
// sample body with opaqueSize bytes of filler after it.
std::vector<Scenario> Scenarios(std::size_t opaqueSize);

// A new folder holding the save as the scenario's program finds it.
void PrepareFolder(const Scenario& scenario, const std::filesystem::path& folder);

struct Expectation
{
    // The program was killed: the save may be either file whatever the
    // exit, a temporary file may be left and the output is not looked at.
    bool Killed = false;
    // The injected call was the write of the program's own message.
    bool MessageLost = false;
};

// What is wrong with the folder and the run, one line each; empty when
// nothing is.
std::vector<std::string> Problems(const Scenario& scenario, const std::filesystem::path& folder,
                                  const traced::Run& run, const Expectation& expectation);

// The temporary files of the editor in folder.
std::vector<std::filesystem::path> TemporaryFiles(const std::filesystem::path& folder);

// Runs work(0) to work(count - 1) on a few threads.
void RunInParallel(std::size_t count, const std::function<void(std::size_t)>& work);

} // namespace scenario
