// Timing of the benchmarks: the median of repeated runs of one step.
#pragma once

#include <algorithm>
#include <chrono>
#include <vector>

inline double NowMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

template <typename Step> double MedianMs(int repeats, Step step) {
    std::vector<double> times;
    for (int i = 0; i < repeats; ++i) {
        double t0 = NowMs();
        step();
        times.push_back(NowMs() - t0);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}
