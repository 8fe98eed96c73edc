// Peak memory of loading a large synthetic save and of saving it again, as a
// multiple of the body size. The save is made by a child process so that
// building it leaves nothing behind in the process that measures; the peak is
// the kernel's high-water mark of the resident set, reset before each step.
#include "SyntheticSave.h"

#include "savefile/Container.h"
#include "savefile/Rebuild.h"
#include "savefile/SafeSave.h"
#include "savefile/Sections.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
constexpr double MiB = 1024.0 * 1024.0;

// A field of /proc/self/status in bytes ("VmRSS", "VmHWM").
double statusBytes(const std::string& field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field + ":", 0) == 0)
            return std::strtod(line.c_str() + field.size() + 1, nullptr) * 1024.0;
    }
    throw std::runtime_error("no " + field + " in /proc/self/status");
}

// Sets the high-water mark back to the present resident set.
void resetPeak()
{
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    clear.close();
    if (!clear)
        throw std::runtime_error("cannot reset the peak resident set");
}

void report(const char* step, const std::string& label, double before, double peak, double body)
{
    std::printf("peak memory %s %s: %.2fx body (peak %.1f MiB, %.1f MiB before the step, body %.1f MiB)\n",
                step, label.c_str(), peak / body, peak / MiB, before / MiB, body / MiB);
}

int makeSave(const fs::path& path, std::size_t opaqueSize)
{
    const savefile::Bytes body = fixture::BuildBody(bench::SyntheticBody(opaqueSize));
    fixture::WriteFileBytes(path, fixture::BuildSaveFile({}, body));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    try {
        const std::size_t mib = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 64;
        if (mib == 0) {
            std::fprintf(stderr, "usage: %s [MiB of opaque data, default 64]\n", argv[0]);
            return 2;
        }
        const std::string label = std::to_string(mib) + "MiB";
        if (!std::getenv("TMPDIR") && fs::is_directory("/dev/shm"))
            setenv("TMPDIR", "/dev/shm", 0);
        fixture::TempDir folder;
        const fs::path path = folder / "memory.sav";

        std::fflush(nullptr);
        const pid_t child = fork();
        if (child == 0)
            _exit(makeSave(path, mib * 1024 * 1024));
        int status = 0;
        if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
            WEXITSTATUS(status) != 0)
            throw std::runtime_error("cannot make the synthetic save");

        resetPeak();
        const double beforeLoad = statusBytes("VmRSS");
        savefile::OpenResult opened = savefile::OpenSaveFile(path);
        if (opened.status != savefile::OpenStatus::Opened || !savefile::ReadSaveBody(*opened.document))
            throw std::runtime_error("the synthetic save does not load");
        const double loadPeak = statusBytes("VmHWM");
        savefile::SaveDocument& document = *opened.document;
        const auto body = static_cast<double>(document.SaveBody.size());
        report("load", label, beforeLoad, loadPeak, body);

        resetPeak();
        const double beforeSave = statusBytes("VmRSS");
        // As the save command does it, with the backup and the read-back
        // check.
        savefile::SaveGuard guard{opened.fingerprint, false};
        if (savefile::CheckSaveOnDisk(path, guard).State != savefile::DiskState::Unchanged)
            throw std::runtime_error("the synthetic save changed on disk");
        savefile::RebuildBody(document);
        if (savefile::WriteSaveFile(document, guard, {2026, 12, 16, 14, 15, 30}).Status !=
            savefile::SaveStatus::Saved)
            throw std::runtime_error("the synthetic save cannot be written");
        report("save", label, beforeSave, statusBytes("VmHWM"), body);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
