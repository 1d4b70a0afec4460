// The game's start with the shipped content, each in a process of its own started as a player
// starts the game, timed from that start:
// - StartToInput/key_at_splash: a key skips the splash at the first frame; then a click on Play,
//   repeated each frame from the title's opening on, until one is acted on (a first start opens
//   the name entry, a later one Packs). Goal: under 300 ms.
// - StartToInput/no_key: the same without the key, the splash running its course. Goal: under 1 s.
//   Each is the median of five starts, with the fastest and the slowest beside it.
// - StartToTitle: the key at the splash, then the title left alone: the resident memory when it
//   opens and the CPU the process takes while it sits idle in the real loop for 3 s, from 1 s
//   after it opened (its opening fades are over by then). Goals: under 150 MB and 5% of a core.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "benchmarks/bare/QORProcessFigures.h"
#include "benchmarks/support/QORSideBySide.h"
#include "engine/core/QS_APP_HOOKS.h"
#include "engine/gui/QCGuiContainer.h"
#include "engine/gui/QCWindow.h"
#include "engine/gui/QCWindowManager.h"
#include "engine/gui/QC_GUI_OBJECT.h"
#include "engine/graphics/QS_TRANSFORM3.h"
#include "engine/resources/QS_APP_PATHS.h"
#include "engine/shell/QC_LOADER.h"
#include "game/app/gcApplication.h"
#include "game/app/gcCore.h"
#include "game/app/gcMain.h"
#include "game/screens/gcScreens.h"
#include "tests/support/QCChildProcess.h"
#include "tests/support/QCHeadlessEngine.h"
#include "tests/support/QORInputInjection.h"

namespace {
using Clock = std::chrono::steady_clock;

constexpr std::string_view kRunStart = "--run-start=";
constexpr std::string_view kMarksLine = "start-marks";
constexpr int32_t kPlayButton = 1;
constexpr std::chrono::seconds kGiveUpAfter{30};
constexpr std::chrono::seconds kSettleFor{1};
constexpr std::chrono::seconds kIdleFor{3};
constexpr int kStarts = 5;

enum class Start { KeyAtSplash, NoKey, IdleTitle };

// What one start saw, in the start's own process.
struct Marks {
    Start start = Start::KeyAtSplash;
    Clock::time_point main;
    Clock::time_point firstFrame;
    Clock::time_point workerDone;
    Clock::time_point title;
    Clock::time_point input;
    bool firstSeen = false;
    bool workerSeen = false;
    bool titleSeen = false;
    bool inputSeen = false;
    bool idleStarted = false;
    bool idleSeen = false;
    double residentMb = 0.0;
    Clock::time_point idleStart;
    double idleStartCpuSeconds = 0.0;
    double idleCpuPercent = 0.0;
    int32_t idleDraws = 0;
};
Marks* gMarks = nullptr;

QCWindow* FindOpen(const char* name) {
    gcCore* core = gcApplication::Get().core;
    return core ? core->windows.FindOpen(name) : nullptr;
}

// A whole click on Play through the input queue, the pointer resting on the button as a
// player's would; the next frame's messages deliver it.
void ClickPlay(QCWindow& title) {
    const QC_GUI_OBJECT* button = title.gui->root->FindById(kPlayButton);
    if (!button) return;
    QS_TRANSFORM3 world;
    button->transform.GetWorld(world);
    const int x = static_cast<int>(world.position.x);
    const int y = static_cast<int>(world.position.y);
    QOR::InjectMouseMove(x, y);
    QOR::InjectMouseButtonDown(SDL_BUTTON_LEFT, x, y);
    QOR::InjectMouseButtonUp(SDL_BUTTON_LEFT, x, y);
}

void WatchTheIdleTitle(Marks& marks, Clock::time_point now) {
    if (!marks.idleStarted) {
        if (now - marks.title < kSettleFor) return;
        marks.idleStarted = true;
        marks.idleStart = now;
        marks.idleStartCpuSeconds = QOR::Bench::ProcessCpuSeconds();
    }
    if (now - marks.idleStart < kIdleFor) {
        ++marks.idleDraws;
        return;
    }
    marks.idleSeen = true;
    const double wall = std::chrono::duration<double>(now - marks.idleStart).count();
    marks.idleCpuPercent = 100.0 * (QOR::Bench::ProcessCpuSeconds() - marks.idleStartCpuSeconds) / wall;
    QOR::InjectWindowClose();
}

int32_t TimedDraw(intptr_t value) {
    gcOnDraw(value);
    Marks& marks = *gMarks;
    const Clock::time_point now = Clock::now();
    if (!marks.firstSeen) {
        marks.firstSeen = true;
        marks.firstFrame = now;
        if (marks.start != Start::NoKey) {
            QOR::InjectKeyDown(SDL_SCANCODE_SPACE);
            QOR::InjectKeyUp(SDL_SCANCODE_SPACE);
        }
    }
    if (!marks.workerSeen && QOR::gLoader && QOR::gLoader->progress > 99) {
        marks.workerSeen = true;
        marks.workerDone = now;
    }
    QCWindow* title = gcAppState == 1 ? FindOpen("Title") : nullptr;
    if (!marks.titleSeen && title) {
        marks.titleSeen = true;
        marks.title = now;
        marks.residentMb = QOR::Bench::ResidentMegabytes();
    }
    if (marks.idleSeen || marks.inputSeen) return 1;
    if (now - (marks.titleSeen ? marks.title : marks.main) > kGiveUpAfter) {
        // A start that never reaches the title, or whose title never answers, ends the run with
        // an error instead of hanging it.
        QOR::InjectWindowClose();
    } else if (!marks.titleSeen) {
        return 1;
    } else if (marks.start == Start::IdleTitle) {
        WatchTheIdleTitle(marks, now);
    } else if (FindOpen("Players_EditBox") || FindOpen("Packs")) {
        marks.inputSeen = true;
        marks.input = now;
        QOR::InjectWindowClose();
    } else if (title) {
        ClickPlay(*title);
    }
    return 1;
}

int32_t TimeFromTheLoop(intptr_t) {
    QOR::gHooks.onDraw->function = &TimedDraw;
    return 0;
}

int64_t Nanoseconds(Clock::time_point at) {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(at.time_since_epoch()).count();
}

// The start's own process: runs the game once and prints what it saw on one line (the steady
// clock is the system's, so the starting process can set the times against its own).
int RunStart(std::string_view name) {
    Marks marks;
    if (name == "no_key") marks.start = Start::NoKey;
    else if (name == "idle_title") marks.start = Start::IdleTitle;
    else if (name != "key_at_splash") return 2;
    QOR::Test::UseHeadlessDrivers();
    QOR::InitAppPaths();
    gcRegisterScreens();
    gMarks = &marks;
    QOR::gHooks.onStart = QS_DELEGATE::Create(&TimeFromTheLoop);
    marks.main = Clock::now();
    gcMain(0);
    delete QOR::gHooks.onStart;
    QOR::gHooks.onStart = nullptr;
    gMarks = nullptr;
    std::printf("%s main=%lld first_frame=%lld worker_done=%lld title=%lld input=%lld title_seen=%d input_seen=%d "
                "resident_mb=%f idle_cpu_percent=%f idle_draws=%d\n",
                kMarksLine.data(), static_cast<long long>(Nanoseconds(marks.main)),
                static_cast<long long>(Nanoseconds(marks.firstFrame)), static_cast<long long>(Nanoseconds(marks.workerDone)),
                static_cast<long long>(Nanoseconds(marks.title)), static_cast<long long>(Nanoseconds(marks.input)),
                marks.titleSeen, marks.inputSeen, marks.residentMb, marks.idleCpuPercent, marks.idleDraws);
    std::fflush(stdout);
    return 0;
}

// One start in a process of its own, in a save folder of its own (a first start); the values of
// its marks line by name, and when it was started.
bool StartOnce(std::string_view name, std::map<std::string, double>& values, Clock::time_point& started) {
    char home[] = "/tmp/qor-startup-XXXXXX";
    if (!::mkdtemp(home)) return false;
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const QCChildProcess::Options options{.folder = std::filesystem::path(QOR_RESOURCES_DIR).parent_path().string(),
                                          .environment = {std::string("XDG_DATA_HOME=") + home},
                                          .errorFile = ""};
    bool found = false;
    {
        started = Clock::now();
        QCChildProcess child({self, std::string(kRunStart) + std::string(name)}, options);
        for (std::string line; !found && child.ReadLine(line);) {
            if (line.rfind(kMarksLine, 0) != 0) continue;
            std::istringstream fields(line.substr(kMarksLine.size()));
            for (std::string field; fields >> field;) {
                const size_t equals = field.find('=');
                values[field.substr(0, equals)] = std::stod(field.substr(equals + 1));
            }
            found = true;
        }
        child.Wait();
    }
    std::filesystem::remove_all(home);
    return found;
}

double MillisecondsSince(Clock::time_point started, double nanoseconds) {
    return (nanoseconds - static_cast<double>(Nanoseconds(started))) / 1e6;
}

void ReportTheStart(benchmark::State& state, const std::map<std::string, double>& values, Clock::time_point started) {
    state.counters["main_ms"] = MillisecondsSince(started, values.at("main"));
    state.counters["first_frame_ms"] = MillisecondsSince(started, values.at("first_frame"));
    state.counters["worker_done_ms"] = MillisecondsSince(started, values.at("worker_done"));
    state.counters["title_ms"] = MillisecondsSince(started, values.at("title"));
}

void StartToInput(benchmark::State& state, std::string_view name, double goalMs) {
    for (auto _ : state) {
        std::map<std::string, std::vector<double>> starts;
        for (int start = 0; start < kStarts; ++start) {
            std::map<std::string, double> values;
            Clock::time_point started;
            if (!StartOnce(name, values, started) || values["title_seen"] == 0.0) {
                state.SkipWithError("the title screen never came");
                return;
            }
            if (values["input_seen"] == 0.0) {
                state.SkipWithError("the title never took the click on Play");
                return;
            }
            for (const char* mark : {"main", "first_frame", "worker_done", "title", "input"})
                starts[mark].push_back(MillisecondsSince(started, values.at(mark)));
        }
        const std::vector<double>& input = starts.at("input");
        state.SetIterationTime(QOR::Bench::Median(input) / 1000.0);
        for (const auto& [mark, times] : starts) state.counters[mark + "_ms"] = QOR::Bench::Median(times);
        state.counters["input_fastest_ms"] = *std::min_element(input.begin(), input.end());
        state.counters["input_slowest_ms"] = *std::max_element(input.begin(), input.end());
        state.counters["input_goal_ms"] = goalMs;
    }
}

void StartToTitle(benchmark::State& state) {
    for (auto _ : state) {
        std::map<std::string, double> values;
        Clock::time_point started;
        if (!StartOnce("idle_title", values, started) || values["title_seen"] == 0.0) {
            state.SkipWithError("the title screen never came");
            break;
        }
        state.SetIterationTime(MillisecondsSince(started, values.at("title")) / 1000.0);
        ReportTheStart(state, values, started);
        state.counters["resident_mb"] = values.at("resident_mb");
        state.counters["idle_title_cpu_percent"] = values.at("idle_cpu_percent");
        state.counters["idle_title_draws_per_second"] =
            values.at("idle_draws") / std::chrono::duration<double>(kIdleFor).count();
    }
}
}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::string_view(argv[1]).rfind(kRunStart, 0) == 0)
        return RunStart(std::string_view(argv[1]).substr(kRunStart.size()));
    benchmark::RegisterBenchmark("StartToInput/key_at_splash", StartToInput, "key_at_splash", 300.0)
        ->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("StartToInput/no_key", StartToInput, "no_key", 1000.0)
        ->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("StartToTitle", StartToTitle)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
