// Load, save and marker search on large synthetic saves, each measured in the
// same run as the zlib or C library work that bounds it from below. Google
// Benchmark times each on its own; the ratio of each pair, printed at the
// end, comes from rounds in which the two run in turns; so does that of
// comparing two 64 MiB saves (both loaded, then compared) to loading one.
#include "PairedRatio.h"
#include "RatioReporter.h"
#include "StepSplit.h"
#include "SyntheticSave.h"
#include "ZlibInflate.h"

#include "savefile/Container.h"
#include "savefile/FileFingerprint.h"
#include "savefile/Gzip.h"
#include "savefile/Rebuild.h"
#include "savefile/SafeSave.h"
#include "savefile/SaveDiff.h"
#include "savefile/Sections.h"
#include "savefile/WholeFile.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <functional>
#include <malloc.h>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using savefile::Bytes;

constexpr std::size_t MiB = 1024 * 1024;

struct SaveCase
{
    std::string Label; // e.g. "16MiB": the amount of opaque data around the sections
    Bytes Body;
    Bytes File;
    fs::path LoadPath;
    fs::path SavePath;
    std::optional<savefile::SaveDocument> Document; // loaded once, saved again and again
    savefile::SaveGuard Guard;                      // the save file as the last save left it
};

// All backups get the same second: each save then takes the next number.
constexpr savefile::BackupTime BackupTime{2026, 12, 16, 14, 15, 30};

// zlib on its own. Deflating: the body into a buffer of deflateBound's size,
// allocated (not cleared) on every call, as any writer must. Inflating is
// bench::InflateWithZlib.
std::size_t rawDeflate(const Bytes& body)
{
    z_stream zs{};
    if (deflateInit2(&zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("deflateInit2 failed");
    const uLong bound = deflateBound(&zs, static_cast<uLong>(body.size()));
    std::unique_ptr<std::uint8_t[]> out(new std::uint8_t[bound]);
    zs.next_in = const_cast<Bytef*>(body.data());
    zs.avail_in = static_cast<uInt>(body.size());
    zs.next_out = out.get();
    zs.avail_out = static_cast<uInt>(bound);
    const int rc = deflate(&zs, Z_FINISH);
    const std::size_t produced = zs.total_out;
    deflateEnd(&zs);
    if (rc != Z_STREAM_END)
        throw std::runtime_error("raw deflate did not end");
    benchmark::DoNotOptimize(out.get());
    return produced;
}

// Every occurrence of the pattern, one search after the other from the last
// hit, as the role blocks are found; the count keeps the searches honest.
std::size_t countWithFindBytes(std::string_view pattern, const Bytes& body)
{
    std::size_t count = 0;
    for (std::size_t p = savefile::FindBytes(pattern, body, 1); p != 0;
         p = savefile::FindBytes(pattern, body, p + 1))
        ++count;
    return count;
}

std::size_t countWithMemmem(std::string_view pattern, const Bytes& body)
{
    std::size_t count = 0;
    const auto* text = reinterpret_cast<const char*>(body.data());
    std::size_t from = 0;
    while (const void* hit = ::memmem(text + from, body.size() - from, pattern.data(), pattern.size())) {
        ++count;
        from = static_cast<std::size_t>(static_cast<const char*>(hit) - text) + 1;
    }
    return count;
}

void loadOnce(const SaveCase& c)
{
    savefile::OpenResult result = savefile::OpenSaveFile(c.LoadPath);
    if (result.status != savefile::OpenStatus::Opened || !savefile::ReadSaveBody(*result.document))
        throw std::runtime_error("the synthetic save does not load");
    benchmark::DoNotOptimize(result.document->Items.data());
}

void saveOnce(SaveCase& c)
{
    // The save command's work, each time as for the first save of a load:
    // the file on disk compared, the body rebuilt (a body that has been
    // rebuilt before gives the same bytes again), the old file backed up and
    // the old backups pruned, the new one written and read back.
    c.Guard.BackedUp = false;
    if (savefile::CheckSaveOnDisk(c.SavePath, c.Guard).State == savefile::DiskState::Changed)
        throw std::runtime_error("the synthetic save changed on disk");
    savefile::RebuildBody(*c.Document);
    if (savefile::WriteSaveFile(*c.Document, c.Guard, BackupTime).Status != savefile::SaveStatus::Saved)
        throw std::runtime_error("the synthetic save cannot be written");
}

// Iterations per repetition: about 48 MiB of body, at least one.
benchmark::IterationCount iterationsFor(std::size_t bodySize)
{
    return std::max<benchmark::IterationCount>(1,
                                               static_cast<benchmark::IterationCount>(48 * MiB / bodySize));
}

void registerSaveCase(SaveCase& c)
{
    const auto iterations = iterationsFor(c.Body.size());

    benchmark::RegisterBenchmark(("load/" + c.Label).c_str(),
                                 [&c](benchmark::State& state) {
                                     for (auto _ : state)
                                         loadOnce(c);
                                     state.SetBytesProcessed(
                                         static_cast<std::int64_t>(state.iterations() * c.Body.size()));
                                 })
        ->Iterations(iterations)
        ->Unit(benchmark::kMillisecond);

    benchmark::RegisterBenchmark(("inflate/" + c.Label).c_str(),
                                 [&c](benchmark::State& state) {
                                     for (auto _ : state)
                                         benchmark::DoNotOptimize(bench::InflateWithZlib(c.File, c.Body.size()));
                                     state.SetBytesProcessed(
                                         static_cast<std::int64_t>(state.iterations() * c.Body.size()));
                                 })
        ->Iterations(iterations)
        ->Unit(benchmark::kMillisecond);

    benchmark::RegisterBenchmark(("save/" + c.Label).c_str(),
                                 [&c](benchmark::State& state) {
                                     for (auto _ : state)
                                         saveOnce(c);
                                     state.SetBytesProcessed(
                                         static_cast<std::int64_t>(state.iterations() * c.Body.size()));
                                 })
        ->Iterations(iterations)
        ->Unit(benchmark::kMillisecond);

    // The part of a save that is the editor's own work beside the deflate.
    benchmark::RegisterBenchmark(("rebuild/" + c.Label).c_str(),
                                 [&c](benchmark::State& state) {
                                     for (auto _ : state)
                                         savefile::RebuildBody(*c.Document);
                                     state.SetBytesProcessed(
                                         static_cast<std::int64_t>(state.iterations() * c.Body.size()));
                                 })
        ->Iterations(iterations)
        ->Unit(benchmark::kMillisecond);

    benchmark::RegisterBenchmark(("deflate/" + c.Label).c_str(),
                                 [&c](benchmark::State& state) {
                                     for (auto _ : state)
                                         benchmark::DoNotOptimize(rawDeflate(c.Body));
                                     state.SetBytesProcessed(
                                         static_cast<std::int64_t>(state.iterations() * c.Body.size()));
                                 })
        ->Iterations(iterations)
        ->Unit(benchmark::kMillisecond);
}

struct MarkerCase
{
    const char* Name;
    std::string_view Pattern;
};

constexpr MarkerCase Markers[] = {
    {"RoleMarker", savefile::RoleMarker},
    {"ItemMarker", savefile::ItemMarker},
    {"AoYiMarker", savefile::AoYiMarker},
};

void registerMarkerCases(const SaveCase& c)
{
    for (const MarkerCase& marker : Markers) {
        const std::string_view pattern = marker.Pattern;
        benchmark::RegisterBenchmark(("FindBytes/" + std::string(marker.Name) + "/" + c.Label).c_str(),
                                     [&c, pattern](benchmark::State& state) {
                                         for (auto _ : state)
                                             benchmark::DoNotOptimize(countWithFindBytes(pattern, c.Body));
                                         state.SetBytesProcessed(
                                             static_cast<std::int64_t>(state.iterations() * c.Body.size()));
                                     })
            ->Iterations(8)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("memmem/" + std::string(marker.Name) + "/" + c.Label).c_str(),
                                     [&c, pattern](benchmark::State& state) {
                                         for (auto _ : state)
                                             benchmark::DoNotOptimize(countWithMemmem(pattern, c.Body));
                                         state.SetBytesProcessed(
                                             static_cast<std::int64_t>(state.iterations() * c.Body.size()));
                                     })
            ->Iterations(8)
            ->Unit(benchmark::kMillisecond);
    }
}

// Builds the case's body and file, and checks that the body reads back with
// every section where the builder put it: a marker formed by accident in the
// opaque data would move a section or fail the read.
void prepare(SaveCase& c, std::size_t opaqueSize, const fs::path& folder)
{
    const fixture::BodyPlan plan = bench::SyntheticBody(opaqueSize);
    c.Body = fixture::BuildBody(plan);
    c.File = fixture::BuildSaveFile({}, c.Body);
    c.LoadPath = folder / ("load-" + c.Label + ".sav");
    c.SavePath = folder / ("save-" + c.Label + ".sav");
    fixture::WriteFileBytes(c.LoadPath, c.File);

    savefile::OpenResult opened = savefile::OpenSaveFile(c.LoadPath);
    if (opened.status != savefile::OpenStatus::Opened || !savefile::ReadSaveBody(*opened.document))
        throw std::runtime_error("the " + c.Label + " synthetic save does not load");
    savefile::SaveDocument& document = *opened.document;
    bool sectionsInPlace =
        document.SaveBody == c.Body && document.Items.size() == bench::SyntheticItemCount &&
        document.RoleNames[4] == plan.Roles[4].Surname + plan.Roles[4].GivenName &&
        savefile::FindBytes(savefile::RoleMarker, c.Body, 1) == plan.Roles[0].Before.size() + 1;
    for (const auto& heads : document.AoYiHeads)
        sectionsInPlace = sectionsInPlace && heads.size() == bench::SyntheticAoYiPerMember;
    if (!sectionsInPlace)
        throw std::runtime_error("the " + c.Label + " synthetic save reads back wrong");
    document.SavePath = c.SavePath;
    savefile::RebuildBody(document);
    if (document.SaveBody != c.Body)
        throw std::runtime_error("the " + c.Label + " synthetic body does not rebuild to itself");
    c.Document = std::move(document);
}

// The compare command's work on two saves: both loaded, then compared.
void diffOnce(const fs::path& before, const fs::path& after)
{
    savefile::OpenResult a = savefile::OpenSaveFile(before);
    savefile::OpenResult b = savefile::OpenSaveFile(after);
    if (a.status != savefile::OpenStatus::Opened || b.status != savefile::OpenStatus::Opened ||
        !savefile::ReadSaveBody(*a.document) || !savefile::ReadSaveBody(*b.document))
        throw std::runtime_error("the synthetic saves to compare do not load");
    const auto differences = savefile::CompareSaves(*a.document, *b.document);
    if (differences.empty())
        throw std::runtime_error("the synthetic saves to compare hold the same");
    benchmark::DoNotOptimize(differences.data());
}

// A save that differs from the case's in some of each: the money, a
// member's field, items changed and added, an AoYi renamed and bytes of the
// opaque data, so that the comparison walks every part.
fs::path writeChangedCopy(const SaveCase& c, std::size_t opaqueSize, const fs::path& folder)
{
    fixture::BodyPlan plan = bench::SyntheticBody(opaqueSize);
    plan.Roles[2].Data.Level += 1;
    for (std::size_t i = 0; i < plan.Items.size(); i += 97)
        plan.Items[i].Count += 1;
    plan.Items.push_back(fixture::MakeItem(plan.NextOrder, 801, 3));
    plan.NextOrder += 1;
    plan.AoYi[1][3].Name = plan.AoYi[1][3].Name == "凌霄" ? "凌云" : "凌霄";
    plan.AoYi[1][3].Head.bNameSize = static_cast<std::uint8_t>(plan.AoYi[1][3].Name.size());
    for (std::size_t i = 0; i < plan.After.size(); i += 4099)
        plan.After[i] = static_cast<std::uint8_t>(plan.After[i] ^ 0x01);
    const fs::path path = folder / ("other-" + c.Label + ".sav");
    fixture::WriteFileBytes(path, fixture::BuildSaveFile({54321, 8, {2026, 12, 17}}, fixture::BuildBody(plan)));
    return path;
}

double threadCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double cpuTimeOf(const std::function<void()>& work)
{
    const double start = threadCpuSeconds();
    work();
    return threadCpuSeconds() - start;
}

// The load of loadOnce, step by step as OpenSaveFile and ReadSaveBody take
// them: the file read behind room for its body, its fingerprint (the CRC-32
// of the file), the header block, the body inflated in place with its
// CRC-32 checked, the records read from the body, and the document freed.
void loadInSteps(const SaveCase& c, bench::StepClock& clock)
{
    std::optional<std::size_t> room;
    const auto roomBefore = [&room](std::size_t size, std::uint32_t lastWord) -> std::size_t {
        if (size <= savefile::SaveHeaderSize)
            return 0;
        room = savefile::InPlaceRoom(size - savefile::SaveHeaderSize, lastWord);
        return room && *room > savefile::SaveHeaderSize ? *room - savefile::SaveHeaderSize : 0;
    };
    savefile::WholeFile file = savefile::ReadWholeFile(c.LoadPath, roomBefore);
    if (file.Status != savefile::ReadStatus::Read || !room)
        throw std::runtime_error("the synthetic save is not read for an inflate in place");
    clock.lap("read file");
    const std::uint8_t* bytes = file.Content.data() + file.Offset;
    const std::size_t size = file.Content.size() - file.Offset;
    benchmark::DoNotOptimize(savefile::FingerprintOf(bytes, size, file.Modified));
    clock.lap("fingerprint");
    auto document = std::make_unique<savefile::SaveDocument>();
    std::copy_n(bytes, savefile::SaveHeaderSize, document->SaveHeader.begin());
    document->Money = savefile::readI32(document->SaveHeader.data() + savefile::MoneyOffset);
    clock.lap("header");
    if (savefile::GzipDecompressInPlace(file.Content, file.Offset + savefile::SaveHeaderSize) !=
        savefile::InPlaceOutcome::Inflated)
        throw std::runtime_error("the synthetic save does not inflate in place");
    document->SaveBody = std::move(file.Content);
    clock.lap("inflate");
    if (!savefile::ReadSaveBody(*document))
        throw std::runtime_error("the synthetic body does not read");
    clock.lap("records");
    document.reset();
    clock.lap("free");
}

// The save of saveOnce, step by step: the file on disk compared, the body
// rebuilt, the file's bytes built (deflate and CRC-32), and the rest of the
// write (the file written, read back and checked, the backup, the replace,
// the pruning of old backups), as the save's time less the bytes built,
// which it builds again. The read-back check is also timed on its own.
void saveInSteps(SaveCase& c, bench::StepClock& clock, const std::function<double()>& now)
{
    c.Guard.BackedUp = false;
    if (savefile::CheckSaveOnDisk(c.SavePath, c.Guard).State == savefile::DiskState::Changed)
        throw std::runtime_error("the synthetic save changed on disk");
    clock.lap("check disk");
    savefile::RebuildBody(*c.Document);
    clock.lap("rebuild");
    const double built = now();
    const Bytes bytes = savefile::SaveFileBytes(*c.Document);
    const double buildTime = now() - built;
    clock.lap("compress");
    const double written = now();
    if (savefile::WriteSaveFile(*c.Document, c.Guard, BackupTime).Status != savefile::SaveStatus::Saved)
        throw std::runtime_error("the synthetic save cannot be written");
    const double writeTime = now() - written;
    clock.lap("write");
    // The file just written is the one to check.
    if (!savefile::VerifyWrittenSave(c.SavePath, bytes, *c.Document, true))
        throw std::runtime_error("the synthetic save does not read back");
    clock.lap("read back");
    clock.Seconds[clock.Seconds.size() - 2] = std::max(0.0, writeTime - buildTime);
}

// CPU time per 4 KiB page of memory fresh from the system, written once: on
// a machine where this is high, loads and saves that write more pages than
// the zlib work they are compared with fare worse in the ratios.
double freshPageSeconds()
{
    constexpr std::size_t Size = 16 * MiB;
    constexpr std::size_t Page = 4096;
    std::vector<double> times;
    for (int round = 0; round < 5; ++round) {
        const double start = threadCpuSeconds();
        {
            std::unique_ptr<std::uint8_t[]> fresh(new std::uint8_t[Size]);
            for (std::size_t at = 0; at < Size; at += Page)
                fresh[at] = 1;
            benchmark::DoNotOptimize(fresh.get());
        }
        times.push_back(threadCpuSeconds() - start);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2] / (Size / Page);
}

struct PairedRatio
{
    std::string What;
    bench::PairedRatio Ratio;
};

// The ratio of a's thread CPU time to b's, timed in turns (bench::TimePair).
PairedRatio pairedRatio(std::string what, const std::function<void()>& a, const std::function<void()>& b,
                        int rounds)
{
    return {std::move(what), bench::TimePair(cpuTimeOf, a, b, rounds)};
}

} // namespace

int main(int argc, char** argv)
{
    // Every large buffer comes fresh from the system and goes back when
    // freed, as in an editor that loads one save: otherwise the allocator
    // recycles the previous iteration's pages for some benchmarks and not
    // for others, and the page faults that a real load pays vanish unevenly.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);

    // Saves go to memory-backed storage unless TMPDIR says otherwise: the
    // figures are then the editor's own work, not the disk's.
    if (!std::getenv("TMPDIR") && fs::is_directory("/dev/shm"))
        setenv("TMPDIR", "/dev/shm", 0);

    // Defaults that keep a run to about a minute on a small machine; flags
    // given on the command line come later and win.
    // --rounds=N: the rounds of each pair whose ratio is printed (default 5).
    // --sizes=1,16: the sizes of the saves, in MiB (default 1, 16 and 64).
    int rounds = 5;
    std::vector<std::size_t> sizes{1, 16, 64};
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], "--rounds=", 9) == 0) {
            rounds = std::max(1, std::atoi(argv[i] + 9));
        } else if (std::strncmp(argv[i], "--sizes=", 8) == 0) {
            sizes.clear();
            for (const char* at = argv[i] + 8; *at != 0;) {
                char* end = nullptr;
                const unsigned long mib = std::strtoul(at, &end, 10);
                if (end == at || mib == 0)
                    break;
                sizes.push_back(mib);
                at = *end == ',' ? end + 1 : end;
            }
            if (sizes.empty()) {
                std::fprintf(stderr, "--sizes takes sizes in MiB, e.g. --sizes=1,16\n");
                return 1;
            }
        } else
            args.push_back(argv[i]);
    }
    if (!bench::InitialiseBenchmarks(args, 3))
        return 1;

    fixture::TempDir folder;
    std::vector<std::unique_ptr<SaveCase>> cases;
    for (const std::size_t mib : sizes) {
        auto c = std::make_unique<SaveCase>();
        c->Label = std::to_string(mib) + "MiB";
        prepare(*c, mib * MiB, folder.path());
        std::printf("%s: body %.2f MiB, file %.2f MiB (compressed to %.1f%%)\n", c->Label.c_str(),
                    static_cast<double>(c->Body.size()) / MiB, static_cast<double>(c->File.size()) / MiB,
                    100.0 * static_cast<double>(c->File.size()) / static_cast<double>(c->Body.size()));
        cases.push_back(std::move(c));
    }
    std::fflush(stdout);
    for (auto& c : cases)
        registerSaveCase(*c);
    registerMarkerCases(*cases.back());

    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    // Time per MiB of body shows whether the cost grows linearly.
    std::printf("\nfastest repetition, CPU time:\n");
    for (const auto& c : cases) {
        const double mib = static_cast<double>(c->Body.size()) / MiB;
        for (const char* what : {"load", "inflate", "save", "rebuild", "deflate"}) {
            const double seconds = reporter.fastestCpu(std::string(what) + "/" + c->Label);
            if (seconds == 0)
                continue;
            std::printf("  %-8s %-6s %9.2f ms  %6.3f ms/MiB\n", what, c->Label.c_str(), seconds * 1e3,
                        seconds * 1e3 / mib);
        }
    }
    std::printf("\nfresh memory: %.2f us per 4 KiB page\n", freshPageSeconds() * 1e6);
    // The time of each step of a load and of a save, the median of its
    // rounds, and its share of their sum.
    std::printf("\nsteps of a load and a save, CPU time, median of %d rounds:\n", 4 * rounds + 1);
    for (const auto& c : cases) {
        SaveCase& sc = *c;
        bench::PrintSplit(stdout, "load " + sc.Label,
                          bench::SplitIntoSteps(
                              threadCpuSeconds, [&sc](bench::StepClock& clock) { loadInSteps(sc, clock); },
                              4 * rounds + 1));
        bench::PrintSplit(stdout, "save " + sc.Label,
                          bench::SplitIntoSteps(
                              threadCpuSeconds,
                              [&sc](bench::StepClock& clock) { saveInSteps(sc, clock, threadCpuSeconds); },
                              2 * rounds + 1));
    }
    std::printf("\nratios of pairs timed in turns, %d rounds each:\n", rounds);
    std::fflush(stdout);
    std::vector<PairedRatio> ratios;
    for (const auto& c : cases) {
        SaveCase& sc = *c;
        ratios.push_back(pairedRatio(
            "load/inflate " + sc.Label, [&sc] { loadOnce(sc); },
            [&sc] { benchmark::DoNotOptimize(bench::InflateWithZlib(sc.File, sc.Body.size())); }, rounds));
    }
    for (const auto& c : cases) {
        SaveCase& sc = *c;
        ratios.push_back(pairedRatio(
            "save/deflate " + sc.Label, [&sc] { saveOnce(sc); },
            [&sc] { benchmark::DoNotOptimize(rawDeflate(sc.Body)); }, rounds));
    }
    const SaveCase& big = *cases.back();
    // Comparing two saves against loading one.
    const fs::path changed = writeChangedCopy(big, 64 * MiB, folder.path());
    ratios.push_back(pairedRatio(
        "diff/load " + big.Label, [&big, &changed] { diffOnce(big.LoadPath, changed); },
        [&big] { loadOnce(big); }, rounds));
    for (const MarkerCase& marker : Markers) {
        const std::string_view pattern = marker.Pattern;
        ratios.push_back(pairedRatio(
            "FindBytes/memmem " + std::string(marker.Name) + " " + big.Label,
            [&big, pattern] { benchmark::DoNotOptimize(countWithFindBytes(pattern, big.Body)); },
            [&big, pattern] { benchmark::DoNotOptimize(countWithMemmem(pattern, big.Body)); }, rounds));
    }
    for (const PairedRatio& r : ratios)
        std::printf("  %-34s rounds from %.2f to %.2f\n", r.What.c_str(), r.Ratio.Lowest, r.Ratio.Highest);
    std::printf("\n");
    for (const PairedRatio& r : ratios)
        std::printf("ratio %s: %.2f\n", r.What.c_str(), r.Ratio.Median);
    return 0;
}
