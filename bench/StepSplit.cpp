/*
 * Measures named steps by the gaps between clock readings and condenses many rounds into one
 * median per step. An unmeasured first round fixes the list of names, and each later round must
 * reproduce it. PrintSplit then sets the medians against their sum.
 */
#include "StepSplit.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace bench {

StepClock::StepClock(std::function<double()> now) : m_now(std::move(now)) {}

void StepClock::start()
{
    Names.clear();
    Seconds.clear();
    m_last = m_now();
}

void StepClock::lap(const char* name)
{
    // Read before the vectors grow, so that their allocations are not charged to the step ending
    // here.
    const double now = m_now();
    Names.emplace_back(name);
    Seconds.push_back(now - m_last);
    // The clock is read again, so that the bookkeeping above counts for no
    // step.
    m_last = m_now();
}

std::vector<StepTime> SplitIntoSteps(const std::function<double()>& now,
                                     const std::function<void(StepClock&)>& round, int rounds)
{
    StepClock clock(now);
    clock.start();
    round(clock);
    // A copy, because start() clears the clock's own list in each round.
    const std::vector<std::string> names = clock.Names;
    std::vector<std::vector<double>> times(names.size());
    for (int r = 0; r < rounds; ++r) {
        clock.start();
        round(clock);
        if (clock.Names != names)
            throw std::logic_error("the rounds of a split take different steps");
        for (std::size_t step = 0; step < names.size(); ++step)
            times[step].push_back(clock.Seconds[step]);
    }
    std::vector<StepTime> steps;
    for (std::size_t step = 0; step < names.size(); ++step) {
        std::vector<double>& t = times[step];
        std::sort(t.begin(), t.end());
        // An even count takes the upper middle time, and without rounds the step gets 0.
        steps.push_back({names[step], t.empty() ? 0 : t[t.size() / 2]});
    }
    return steps;
}

void PrintSplit(std::FILE* out, const std::string& what, const std::vector<StepTime>& steps)
{
    // This adds up medians, which may come from different rounds, so it need not equal the time of
    // any whole round.
    double sum = 0;
    for (const StepTime& step : steps)
        sum += step.Seconds;
    for (const StepTime& step : steps)
        std::fprintf(out, "split %s: %-12s %8.3f ms %5.1f%%\n", what.c_str(), step.Name.c_str(), step.Seconds * 1e3,
                     sum > 0 ? 100 * step.Seconds / sum : 0.0);
    std::fprintf(out, "split %s: %-12s %8.3f ms\n", what.c_str(), "sum", sum * 1e3);
}

} // namespace bench
