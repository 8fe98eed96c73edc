/*
 * Filters the runs that Google Benchmark reports and keeps the smallest CPU and wall-clock time
 * per iteration for each name. Both maps carry their minima across calls of ReportRuns, so the
 * lookups are complete only once the run is over.
 */
#include "RatioReporter.h"

#include <algorithm>

namespace bench {

void RatioReporter::ReportRuns(const std::vector<Run>& runs)
{
    std::vector<Run> shown;
    for (const Run& run : runs) {
        if (run.run_type == Run::RT_Aggregate || run.repetitions <= 1)
            shown.push_back(run);
        if (run.run_type != Run::RT_Iteration || run.error_occurred || run.iterations == 0)
            continue;
        // The bare function name leaves out suffixes such as "/iterations:5", so lookups use the
        // name given at registration.
        const std::string& name = run.run_name.function_name;
        const auto iterations = static_cast<double>(run.iterations);
        const double cpu = run.cpu_accumulated_time / iterations;
        const double real = run.real_accumulated_time / iterations;
        const auto cpuIt = m_cpu.find(name);
        m_cpu[name] = cpuIt == m_cpu.end() ? cpu : std::min(cpuIt->second, cpu);
        const auto realIt = m_real.find(name);
        m_real[name] = realIt == m_real.end() ? real : std::min(realIt->second, real);
    }
    if (!shown.empty())
        ConsoleReporter::ReportRuns(shown);
}

double RatioReporter::fastestCpu(const std::string& name) const
{
    const auto it = m_cpu.find(name);
    return it == m_cpu.end() ? 0.0 : it->second;
}

double RatioReporter::fastestReal(const std::string& name) const
{
    const auto it = m_real.find(name);
    return it == m_real.end() ? 0.0 : it->second;
}

bool InitialiseBenchmarks(std::vector<char*> args, int repetitions)
{
    // args will hold pointers into these two strings, so they must outlive the calls below.
    std::string repetitionsFlag = "--benchmark_repetitions=" + std::to_string(repetitions);
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, {repetitionsFlag.data(), interleave.data()});
    int count = static_cast<int>(args.size());
    // Initialize takes the flags it knows out of args and lowers count, so what remains is
    // unrecognised.
    benchmark::Initialize(&count, args.data());
    return !benchmark::ReportUnrecognizedArguments(count, args.data());
}

} // namespace bench
