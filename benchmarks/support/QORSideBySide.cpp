/*
 * Reduces the turns of each side to a median, so that a single outlying turn does not set the
 * figure, and writes the results as benchmark counters.
 */
#include "benchmarks/support/QORSideBySide.h"

#include <algorithm>

namespace QOR::Bench {
double Median(std::vector<double> values) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    // An even count takes the mean of the middle two: 1, 2, 4, 9 gives 3.
    return values.size() % 2 != 0 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

void ReportAgainstBare(benchmark::State& state, const std::string& name, const std::vector<double>& game,
                       const std::vector<double>& bare, double goal) {
    const double gameFigure = Median(game);
    const double bareFigure = Median(bare);
    state.counters[name] = gameFigure;
    state.counters["bare_" + name] = bareFigure;
    // A ratio of 0 stands for a bare figure that was not positive.
    state.counters[name + "_ratio"] = bareFigure > 0.0 ? gameFigure / bareFigure : 0.0;
    if (goal > 0.0) state.counters[name + "_ratio_goal"] = goal;
}
}  // namespace QOR::Bench
