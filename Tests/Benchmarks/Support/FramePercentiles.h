#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

namespace velmo::bench {

// Frame times as counters: the given percentiles ("p50_ms" for 0.50), the
// slowest frame and the number of frames. Sorts `frameMs`.
inline void reportFramePercentiles(benchmark::State &state, std::vector<double> &frameMs,
                                   std::initializer_list<int> percents)
{
    if (frameMs.empty())
        return;
    std::sort(frameMs.begin(), frameMs.end());
    for (int percent : percents) {
        const size_t index = std::min(frameMs.size() - 1, size_t(percent / 100.0 * double(frameMs.size())));
        state.counters["p" + std::to_string(percent) + "_ms"] = frameMs[index];
    }
    state.counters["max_ms"] = frameMs.back();
    state.counters["frames"] = double(frameMs.size());
}

} // namespace velmo::bench
