// Two pieces of work timed one right after the other, round after round,
// each first in turn, and the ratio of their times in each round: other work
// on a shared machine slows both of a pair alike, so the ratio of a round
// scatters far less than times measured apart do.
#pragma once

#include <functional>

namespace bench {

struct PairedRatio
{
    double Median = 0; // the median round's ratio, the one printed
    double Lowest = 0;
    double Highest = 0;
};

// The seconds that one timing of work takes, by a clock of the caller's.
using Timer = std::function<double(const std::function<void()>& work)>;

// a's time over b's, timed by timeOf; both run once first, so that no round
// pays for the first touch.
PairedRatio TimePair(const Timer& timeOf, const std::function<void()>& a, const std::function<void()>& b,
                     int rounds);

} // namespace bench
