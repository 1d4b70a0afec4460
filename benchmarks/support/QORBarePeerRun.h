#pragma once
#include <map>
#include <string>
#include <vector>

// The bare peer program (benchmarks/bare/BarePeer.cpp) run as a child of the benchmark, so that
// its CPU and memory are its own: its figures by name, empty when it failed.
namespace QOR::Bench {
std::map<std::string, double> RunBarePeer(const std::vector<std::string>& arguments);
// Cleared frames at 60 a second for the seconds: "cpu_percent", "resident_mb", "frames_per_second".
std::map<std::string, double> RunIdleBarePeer(double seconds);
// Frames of one buffer of the quads, drawn in one call or in `draws`: "frame_ms",
// "heap_calls_per_frame", "resident_mb" (after the frames).
std::map<std::string, double> RunQuadBarePeer(int quads, int frames, int draws = 1);
}  // namespace QOR::Bench
