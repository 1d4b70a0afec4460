// The bare peer program the benchmarks hold the game against (see QCBarePeer.h). It prints its
// figures as "name value" lines on standard output:
//   BarePeer idle <seconds>         cleared frames at 60 a second, sleeping to each slot as the
//                                   engine's rate cap does: resident_mb once open and past its
//                                   first frames, then cpu_percent (of one core) and
//                                   frames_per_second over the seconds
//   BarePeer quads <count> <frames> [<draws>]
//                                   frames of one buffer of `count` quads (drawn in one call, or
//                                   in `draws`) as fast as they go: frame_ms (each drawn to the
//                                   last pixel at the end), heap_calls_per_frame, then resident_mb
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "benchmarks/bare/QCBarePeer.h"
#include "benchmarks/bare/QORHeapCalls.h"
#include "benchmarks/bare/QORProcessFigures.h"

namespace {
using Clock = std::chrono::steady_clock;
constexpr double kRate = 60.0;
constexpr int kFirstFrames = 30;

double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

int Idle(QCBarePeer& peer, double seconds) {
    for (int i = 0; i < kFirstFrames; ++i) peer.PresentCleared();
    peer.Finish();
    std::printf("resident_mb %.2f\n", QOR::Bench::ResidentMegabytes());
    const Clock::time_point start = Clock::now();
    const double cpuStart = QOR::Bench::ProcessCpuSeconds();
    long presented = 0;
    for (double now = 0.0; now < seconds; now = SecondsSince(start)) {
        const double slot = static_cast<double>(presented + 1) / kRate;
        if (now < slot) {
            const auto milliseconds = static_cast<long>((slot - now) * 1000.0);
            std::this_thread::sleep_for(std::chrono::milliseconds(std::max(milliseconds, 1L)));
            continue;
        }
        peer.PumpEvents();
        peer.PresentCleared();
        ++presented;
    }
    const double wall = SecondsSince(start);
    std::printf("cpu_percent %.3f\n", 100.0 * (QOR::Bench::ProcessCpuSeconds() - cpuStart) / wall);
    std::printf("frames_per_second %.2f\n", static_cast<double>(presented) / wall);
    return 0;
}

int Quads(QCBarePeer& peer, int count, int frames, int draws) {
    for (int i = 0; i < kFirstFrames; ++i) peer.PresentQuads(count, draws);
    peer.Finish();
    const uint64_t callsStart = QOR::Bench::HeapCalls();
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < frames; ++i) peer.PresentQuads(count, draws);
    peer.Finish();
    const double wall = SecondsSince(start);
    const uint64_t calls = QOR::Bench::HeapCalls() - callsStart;
    std::printf("frame_ms %.4f\n", 1000.0 * wall / frames);
    std::printf("heap_calls_per_frame %.2f\n", static_cast<double>(calls) / frames);
    std::printf("resident_mb %.2f\n", QOR::Bench::ResidentMegabytes());
    return 0;
}
}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (!((mode == "idle" && argc == 3) || (mode == "quads" && (argc == 4 || argc == 5)))) {
        std::fprintf(stderr, "usage: %s idle <seconds> | quads <count> <frames> [<draws>]\n", argv[0]);
        return 2;
    }
    QCBarePeer peer;
    if (!peer.Ready()) {
        std::fprintf(stderr, "bare peer: the window, the OpenGL context or the sound device did not open\n");
        return 1;
    }
    const int result = mode == "idle" ? Idle(peer, std::atof(argv[2]))
                                      : Quads(peer, std::atoi(argv[2]), std::max(1, std::atoi(argv[3])),
                                              argc == 5 ? std::atoi(argv[4]) : 1);
    std::fflush(stdout);
    return result;
}
