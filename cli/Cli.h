// The command-line program tamsoril-cli: shows a save, checks that it writes
// back unchanged, sets the values the editor's boxes set, and exports and
// imports the inventory and a member's AoYi list. It uses the format core
// and the reference tables only, and saves as the editor does: a backup of
// the save first, the written file read back and checked, then the atomic
// replace.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace cli {

// Exit statuses.
enum ExitStatus
{
    Success = 0,
    // check: writing back would change the file; import: nothing could be
    // imported.
    Differs = 1,
    CannotLoad = 2,   // the save could not be loaded
    Usage = 3,        // the command line is wrong
    BadInput = 4,     // a value, a table folder or an import file is refused
    CannotWrite = 5,  // the save or the export file could not be written
};

// Runs the program on its arguments (without the program's name), UTF-8
// text, writing what it shows to out and its errors to err; returns the
// exit status. Nothing is written to any file when it returns an error.
// It speaks the language that --lang CODE names, anywhere among the
// arguments, else the system's (savefile::SystemLanguageNames).
int Run(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

// The places where the tables of the save at savePath are looked for, as the
// editor looks when it runs from the same folder as this program: the
// GameData beside the executable, then those in the save's folder and the
// three above it. (The game folder that the editor remembers lies in its
// settings and is not looked at.)
std::vector<std::filesystem::path> EditorGameDataPlaces(const std::filesystem::path& savePath);
// The first of those places that holds all three table files.
std::optional<std::filesystem::path> FindEditorGameData(const std::filesystem::path& savePath);

// A path from UTF-8 text, and back.
std::filesystem::path PathFromUtf8(const std::string& text);
std::string Utf8FromPath(const std::filesystem::path& path);

} // namespace cli
