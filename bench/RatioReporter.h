// A console reporter that keeps the fastest repetition of every benchmark, so
// that paired benchmarks can be compared after the run, and shows only the
// statistics of benchmarks that were repeated.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace bench {

class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override;

    // CPU seconds per iteration of the fastest repetition of the benchmark
    // with this name, or 0 when it did not run.
    double fastestCpu(const std::string& name) const;
    double fastestReal(const std::string& name) const;

private:
    std::map<std::string, double> m_cpu;
    std::map<std::string, double> m_real;
};

// Initialises Google Benchmark with the given repetitions, in random
// interleaving, ahead of the command line's own flags (which win). Returns
// false when the command line holds a flag it does not know.
bool InitialiseBenchmarks(std::vector<char*> args, int repetitions);

} // namespace bench
