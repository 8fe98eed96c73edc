// The load of large synthetic saves against zlib's inflate of the same
// member, timed in turns, with nothing but the standard library and the
// format core: it builds and runs wherever the core does (under Wine too),
// where the benchmarks beside it need Google Benchmark and Linux calls.
// Prints one "ratio load/inflate <size>: <median>" line per size.
// Usage: load_timer [--rounds=N]   (default 9)
#include "PairedRatio.h"
#include "SyntheticSave.h"
#include "ZlibInflate.h"

#include "savefile/Container.h"
#include "savefile/Gzip.h"
#include "savefile/Sections.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using savefile::Bytes;

constexpr std::size_t MiB = 1024 * 1024;

struct Case
{
    std::string Label;
    Bytes Body;
    Bytes File;
    fs::path Path;
};

void loadOnce(const Case& c)
{
    savefile::OpenResult result = savefile::OpenSaveFile(c.Path);
    if (result.status != savefile::OpenStatus::Opened || !savefile::ReadSaveBody(*result.document) ||
        result.document->SaveBody.size() != c.Body.size())
        throw std::runtime_error("the " + c.Label + " synthetic save does not load");
}

// Wall-clock seconds of the work done `times` times: thread CPU clocks are
// too coarse on Windows for a load of a few milliseconds.
double secondsOf(const std::function<void()>& work, int times)
{
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < times; ++i)
        work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

int run(int rounds)
{
    std::printf("inflater: %s\n", savefile::InflatesWithLibdeflate() ? "libdeflate" : "zlib");
    fixture::TempDir folder;
    std::vector<std::string> lines;
    for (const std::size_t mib : {16, 64}) {
        Case c;
        c.Label = std::to_string(mib) + "MiB";
        c.Body = fixture::BuildBody(bench::SyntheticBody(mib * MiB));
        c.File = fixture::BuildSaveFile({}, c.Body);
        c.Path = folder / ("load-" + c.Label + ".sav");
        fixture::WriteFileBytes(c.Path, c.File);
        // About 64 MiB of body per timing, so that each is long against the clock's steps.
        const int times = static_cast<int>(std::max<std::size_t>(1, 64 / mib));
        const auto timeOf = [times](const std::function<void()>& work) { return secondsOf(work, times); };
        const bench::PairedRatio r = bench::TimePair(timeOf, [&c] { loadOnce(c); },
                                    [&c] {
                                        if (bench::InflateWithZlib(c.File, c.Body.size()) != c.Body.size())
                                            throw std::runtime_error("zlib's inflate came out short");
                                    },
                                    rounds);
        std::printf("%s: body %.2f MiB, file %.2f MiB; rounds from %.2f to %.2f\n", c.Label.c_str(),
                    static_cast<double>(c.Body.size()) / MiB, static_cast<double>(c.File.size()) / MiB,
                    r.Lowest, r.Highest);
        std::fflush(stdout);
        char line[80];
        std::snprintf(line, sizeof line, "ratio load/inflate %s: %.2f", c.Label.c_str(), r.Median);
        lines.emplace_back(line);
    }
    for (const std::string& line : lines)
        std::printf("%s\n", line.c_str());
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    int rounds = 9;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--rounds=", 9) == 0) {
            rounds = std::max(1, std::atoi(argv[i] + 9));
        } else {
            std::fprintf(stderr, "usage: load_timer [--rounds=N]\n");
            return 2;
        }
    }
    try {
        return run(rounds);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "load_timer: %s\n", e.what());
        return 1;
    }
}
