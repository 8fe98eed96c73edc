/*
 * Interleaves two pieces of work and reduces the ratios of their times to a median and two
 * extremes.
 */
#include "PairedRatio.h"

#include <algorithm>
#include <vector>

namespace bench {

PairedRatio TimePair(const Timer& timeOf, const std::function<void()>& a, const std::function<void()>& b,
                     int rounds)
{
    a();
    b();
    std::vector<double> ratios;
    for (int round = 0; round < rounds; ++round) {
        double timeA = 0;
        double timeB = 0;
        if (round % 2 == 0) {
            timeA = timeOf(a);
            timeB = timeOf(b);
        } else {
            timeB = timeOf(b);
            timeA = timeOf(a);
        }
        ratios.push_back(timeA / timeB);
    }
    std::sort(ratios.begin(), ratios.end());
    // An even count takes the upper of the two middle ratios: 4 rounds give index 2. At least one
    // round is needed.
    return {ratios[ratios.size() / 2], ratios.front(), ratios.back()};
}

} // namespace bench
