#pragma once
// The figures the benchmarks report over their rounds and samples.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace benchstats {

// The middle value (the upper one of an even count); 0 for no values.
inline double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The value at fraction q of the sorted values (q = 0.99: the 99th
// percentile); 0 for no values.
inline double Percentile(std::vector<double> values, double q) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t rank = std::max<std::size_t>(1, std::size_t(std::ceil(q * values.size())));
    return values[std::min(rank, values.size()) - 1];
}

}  // namespace benchstats
