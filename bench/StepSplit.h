// The split of one piece of work into its steps: each round runs the steps
// one after the other, timing each by the caller's clock, and each step's
// time is the median of its rounds, so that a round slowed by other work on
// the machine moves no step far.
#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace bench {

// Handed to each round: lap(name) ends the step of that name and starts the
// next one. The steps of every round must be the same, in the same order.
class StepClock
{
public:
    explicit StepClock(std::function<double()> now);
    void start();
    void lap(const char* name);

    // The step names of the last round and the seconds of each.
    std::vector<std::string> Names;
    std::vector<double> Seconds;

private:
    std::function<double()> m_now;
    double m_last = 0;
};

struct StepTime
{
    std::string Name;
    double Seconds = 0; // the median of the rounds
};

// Runs round once unmeasured and then rounds times, and gives each step's
// median time.
std::vector<StepTime> SplitIntoSteps(const std::function<double()>& now,
                                     const std::function<void(StepClock&)>& round, int rounds);

// Prints one line per step, "split <what>: <name> <ms> ms <share>%", the
// share being of the sum of the steps, then "split <what>: sum <ms> ms".
void PrintSplit(std::FILE* out, const std::string& what, const std::vector<StepTime>& steps);

} // namespace bench
