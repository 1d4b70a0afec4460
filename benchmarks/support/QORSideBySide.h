#pragma once
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

// Figures of the game and of its bare peer measured in turns within one run, printed side by
// side: the median of each, their ratio and the goal for it.
namespace QOR::Bench {
double Median(std::vector<double> values);
// Counters `name`, "bare_" + `name`, `name` + "_ratio" (game over bare) and, for a goal above 0,
// `name` + "_ratio_goal".
void ReportAgainstBare(benchmark::State& state, const std::string& name, const std::vector<double>& game,
                       const std::vector<double>& bare, double goal);
}  // namespace QOR::Bench
