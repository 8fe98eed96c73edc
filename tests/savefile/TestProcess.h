// Runs a piece of a test in a forked child: as an unprivileged user, so that
// file permissions apply even when the tests run as root, or under a
// file-size limit, so that the disk refuses part of a write.
#pragma once

#include <filesystem>
#include <functional>

namespace testprocess {

// Runs body in a child process that has dropped to the user "nobody";
// returns body's result, or 100 + the signal number when the child dies.
int RunUnprivileged(const std::function<int()>& body);

// Runs body in a child process whose files may not grow beyond limit bytes;
// SIGXFSZ is ignored so that the write itself fails.
int RunWithFileSizeLimit(long limit, const std::function<int()>& body);

// Lets the unprivileged user enter and change the folder.
void AllowUnprivilegedAccess(const std::filesystem::path& folder);
// Makes the unprivileged user the owner of the file.
void GiveToUnprivilegedUser(const std::filesystem::path& file);

} // namespace testprocess
