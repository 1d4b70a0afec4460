// The game's start with the shipped content, from its main function to the first frame of the
// title screen (the splash skipped by a key at the first frame, as a player in a hurry does), and
// the resident memory once the title is up; then the CPU the process takes while the title sits
// idle for 3 s in the real loop. Targets: under 300 ms to the title, under 150 MB, under 5% of a core.
#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/QS_APP_HOOKS.h"
#include "engine/gui/QCWindowManager.h"
#include "engine/platform/QS_APP_SETTINGS.h"
#include "engine/resources/QS_APP_PATHS.h"
#include "engine/shell/QC_LOADER.h"
#include "game/app/gcApplication.h"
#include "game/app/gcCore.h"
#include "game/app/gcMain.h"
#include "game/screens/gcScreens.h"
#include "tests/support/QCHeadlessEngine.h"
#include "tests/support/QORInputInjection.h"

namespace {
using Clock = std::chrono::steady_clock;

// As early in the process as the program's own code runs.
const Clock::time_point kLoaded = Clock::now();

struct Marks {
    Clock::time_point started;
    Clock::time_point firstFrame;
    Clock::time_point workerDone;
    Clock::time_point title;
    bool firstSeen = false;
    bool workerSeen = false;
    bool titleSeen = false;
    bool idleSeen = false;
    double residentMb = 0.0;
    double titleCpuSeconds = 0.0;
    double idleCpuPercent = 0.0;
    int32_t idleDraws = 0;
};
Marks* gMarks = nullptr;
constexpr std::chrono::seconds kGiveUpAfter{30};
constexpr std::chrono::seconds kIdleFor{3};

double Milliseconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

double ProcessCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double ResidentMegabytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0.0;
}

// The process's age from the kernel's record of its start, in clock ticks.
double ProcessAgeMilliseconds() {
    std::ifstream stat("/proc/self/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    for (int i = 3; i <= 22 && fields >> field; ++i) {
    }
    std::ifstream uptime("/proc/uptime");
    double up = 0.0;
    uptime >> up;
    return (up - std::stod(field) / static_cast<double>(sysconf(_SC_CLK_TCK))) * 1000.0;
}

int32_t TimedDraw(intptr_t value) {
    gcOnDraw(value);
    Marks& marks = *gMarks;
    const Clock::time_point now = Clock::now();
    if (!marks.firstSeen) {
        marks.firstSeen = true;
        marks.firstFrame = now;
        QOR::InjectKeyDown(SDL_SCANCODE_SPACE);
        QOR::InjectKeyUp(SDL_SCANCODE_SPACE);
    }
    if (!marks.workerSeen && QOR::gLoader && QOR::gLoader->progress > 99) {
        marks.workerSeen = true;
        marks.workerDone = now;
    }
    gcCore* core = gcApplication::Get().core;
    if (!marks.titleSeen && gcAppState == 1 && core && core->windows.FindOpen("Title")) {
        marks.titleSeen = true;
        marks.title = now;
        marks.residentMb = ResidentMegabytes();
        marks.titleCpuSeconds = ProcessCpuSeconds();
    } else if (marks.titleSeen && !marks.idleSeen && now - marks.title < kIdleFor) {
        ++marks.idleDraws;
    } else if (marks.titleSeen && now - marks.title >= kIdleFor && !marks.idleSeen) {
        marks.idleSeen = true;
        const double wall = std::chrono::duration<double>(now - marks.title).count();
        marks.idleCpuPercent = 100.0 * (ProcessCpuSeconds() - marks.titleCpuSeconds) / wall;
        QOR::InjectWindowClose();
    } else if (!marks.titleSeen && now - marks.started > kGiveUpAfter) {
        // A start that never reaches the title ends the run with an error instead of hanging it.
        QOR::InjectWindowClose();
    }
    return 1;
}

int32_t TimeFromTheLoop(intptr_t) {
    QOR::gHooks.onDraw->function = &TimedDraw;
    return 0;
}

void StartToTitle(benchmark::State& state) {
    QOR::Test::UseHeadlessDrivers();
    char home[] = "/tmp/qor-startup-XXXXXX";
    if (!::mkdtemp(home)) {
        state.SkipWithError("no temporary folder");
        return;
    }
    setenv("XDG_DATA_HOME", home, 1);
    std::filesystem::current_path(std::filesystem::path(QOR_RESOURCES_DIR).parent_path());
    QOR::InitAppPaths();
    gcRegisterScreens();
    for (auto _ : state) {
        Marks marks;
        gMarks = &marks;
        QOR::gHooks.onStart = QS_DELEGATE::Create(&TimeFromTheLoop);
        const double processAge = ProcessAgeMilliseconds();
        marks.started = Clock::now();
        gcMain(0);
        delete QOR::gHooks.onStart;
        QOR::gHooks.onStart = nullptr;
        gMarks = nullptr;
        if (!marks.titleSeen) {
            state.SkipWithError("the title screen never came");
            break;
        }
        state.SetIterationTime(Milliseconds(marks.started, marks.title) / 1000.0);
        state.counters["title_ms"] = Milliseconds(marks.started, marks.title);
        state.counters["title_since_exec_ms"] = processAge + Milliseconds(marks.started, marks.title);
        state.counters["program_loaded_to_main_ms"] = Milliseconds(kLoaded, marks.started);
        state.counters["first_frame_ms"] = Milliseconds(marks.started, marks.firstFrame);
        state.counters["worker_done_ms"] = Milliseconds(marks.started, marks.workerDone);
        state.counters["resident_mb"] = marks.residentMb;
        state.counters["idle_title_cpu_percent"] = marks.idleCpuPercent;
        state.counters["idle_title_draws_per_second"] =
            static_cast<double>(marks.idleDraws) / std::chrono::duration<double>(kIdleFor).count();
    }
    std::filesystem::remove_all(home);
}
BENCHMARK(StartToTitle)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
}  // namespace

BENCHMARK_MAIN();
