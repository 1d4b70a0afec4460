/*
 * Runs sound code in a fresh process whose OpenAL Soft mixes into a WAV file, then measures what
 * was heard. The parent writes a configuration file naming the WAV, starts the child through a
 * gtest exit test and hands back the path. ReadWav turns that file into a WavCapture, whose
 * methods work on interleaved samples but report positions in frames, one sample per channel.
 * StreamingThread is separate: it drives a manager's UpdateSounds under QOR::gSoundLock while it
 * lives.
 */
#include "tests/support/QORSoundCapture.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <thread>

#include "engine/core/QS_APP_HOOKS.h"
#include "engine/platform/QCSound.h"
#include "engine/platform/QCSoundManager.h"

namespace QORTest {
namespace {
// The top byte is widened to unsigned before its shift, because 0x80 or more shifted by 24 would
// reach the sign bit of an int. Bytes 44 AC 00 00 (hex) give 44100.
uint32_t Le32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
}  // namespace

// A frame counts when either channel is louder than the threshold. In stereo, sample 7 belongs to
// frame 3.
std::pair<int64_t, int64_t> WavCapture::SoundSpan(int16_t threshold) const {
    int64_t first = -1, last = -1;
    for (size_t i = 0; i < samples.size(); ++i) {
        if (std::abs(static_cast<int32_t>(samples[i])) > threshold) {
            const auto frame = static_cast<int64_t>(i / static_cast<size_t>(channels));
            if (first < 0) first = frame;
            last = frame;
        }
    }
    return {first, last};
}

// Both end frames count, hence the + 1. Quiet stretches between them are included in the length.
double WavCapture::SoundSeconds(int16_t threshold) const {
    auto [first, last] = SoundSpan(threshold);
    return first < 0 ? 0.0 : static_cast<double>(last - first + 1) / rate;
}

int32_t WavCapture::PeakAfter(double seconds) const {
    int32_t peak = 0;
    // Seconds become whole frames before the channels are multiplied in, so the start falls on a
    // first channel: 0.5 s of 44100 Hz stereo starts at sample 44100.
    const auto start = static_cast<size_t>(seconds * rate) * static_cast<size_t>(channels);
    for (size_t i = start; i < samples.size(); ++i) peak = std::max(peak, std::abs(static_cast<int32_t>(samples[i])));
    return peak;
}

std::vector<std::pair<int64_t, int64_t>> WavCapture::SoundRuns(double gap, int16_t threshold) const {
    std::vector<std::pair<int64_t, int64_t>> runs;
    const auto gapFrames = static_cast<int64_t>(gap * rate);
    for (size_t i = 0; channels > 0 && i < samples.size(); ++i) {
        if (std::abs(static_cast<int32_t>(samples[i])) <= threshold) continue;
        const auto frame = static_cast<int64_t>(i / static_cast<size_t>(channels));
        // With a gap of 0.5 s at 44100 Hz, loud frames 100 and 22150 share a run, while 22151
        // would open a new one.
        if (runs.empty() || frame - runs.back().second > gapFrames) runs.push_back({frame, frame});
        runs.back().second = frame;
    }
    return runs;
}

double WavCapture::ToneHertz(int64_t first, int64_t last) const {
    int64_t crossings = 0;
    // Starts at frame 1 at the earliest, since each step looks back one frame.
    for (int64_t frame = std::max<int64_t>(first, 1); frame <= last && static_cast<size_t>(frame) < Frames(); ++frame) {
        const size_t at = static_cast<size_t>(frame) * static_cast<size_t>(channels);
        if (samples[at - static_cast<size_t>(channels)] < 0 && samples[at] >= 0) ++crossings;
    }
    return last > first ? static_cast<double>(crossings) * rate / static_cast<double>(last - first) : 0.0;
}

// Slides the sound along itself and keeps the lag with the best match. For 100 to 400 Hz at 44100
// Hz the lags run from 110 to 442 frames, and the span must be longer than the longest lag or the
// result is 0.
double WavCapture::PeriodHertz(int64_t first, int64_t last, double lowHz, double highHz) const {
    const auto shortest = static_cast<int64_t>(rate / highHz);
    const auto longest = static_cast<int64_t>(rate / lowHz) + 1;
    last = std::min<int64_t>(last, static_cast<int64_t>(Frames()) - 1);
    if (rate <= 0 || first < 0 || last - first <= longest) return 0.0;
    const auto at = [this](int64_t frame) {
        return static_cast<double>(samples[static_cast<size_t>(frame) * static_cast<size_t>(channels)]);
    };
    int64_t bestLag = 0;
    double best = -2.0;
    for (int64_t lag = shortest; lag <= longest; ++lag) {
        double product = 0.0, early = 0.0, late = 0.0;
        for (int64_t frame = first; frame + lag <= last; ++frame) {
            product += at(frame) * at(frame + lag);
            early += at(frame) * at(frame);
            late += at(frame + lag) * at(frame + lag);
        }
        // Dividing by the energy of both stretches makes matches comparable between lags, even
        // when the sound fades.
        const double match = early > 0.0 && late > 0.0 ? product / std::sqrt(early * late) : 0.0;
        // A tie keeps the shorter lag, so an equally good match at twice the period does not halve
        // the pitch.
        if (match > best) best = match, bestLag = lag;
    }
    return bestLag > 0 ? static_cast<double>(rate) / static_cast<double>(bestLag) : 0.0;
}

WavCapture ReadWav(const std::string& path) {
    WavCapture capture;
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return capture;
    size_t at = 12;
    int32_t bits = 0;
    while (at + 8 <= bytes.size()) {
        const uint32_t size = Le32(bytes.data() + at + 4);
        const uint8_t* body = bytes.data() + at + 8;
        // A file still being written can hold fewer bytes than the chunk header claims, so only
        // what is there is read.
        const size_t available = std::min<size_t>(size, bytes.size() - at - 8);
        if (std::memcmp(bytes.data() + at, "fmt ", 4) == 0 && available >= 16) {
            capture.channels = Le16(body + 2);
            capture.rate = static_cast<int32_t>(Le32(body + 4));
            bits = Le16(body + 14);
        } else if (std::memcmp(bytes.data() + at, "data", 4) == 0 && bits == 16) {
            // Reached only after a fmt chunk has announced 16 bits; other depths leave the samples
            // empty. Halving drops an odd last byte.
            capture.samples.resize(available / 2);
            std::memcpy(capture.samples.data(), body, capture.samples.size() * 2);
        }
        at += 8 + size + (size & 1);
    }
    return capture;
}

struct StreamingThread::State {
    QCSoundManager& manager;
    std::atomic<bool> stop{false};
    std::thread thread;
};

StreamingThread::StreamingThread(QCSoundManager& manager) : state(new State{manager, {}, {}}) {
    // The thread captures the State pointer by value and does not use the StreamingThread object
    // itself.
    state->thread = std::thread([s = state] {
        while (!s->stop.load()) {
            {
                // The lock ends with this block, so other threads can take it during the sleep.
                std::lock_guard lock(QOR::gSoundLock);
                s->manager.UpdateSounds();
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    });
}

StreamingThread::~StreamingThread() {
    // The order matters: the loop must see stop and be joined before the State it reads is
    // deleted.
    state->stop = true;
    state->thread.join();
    delete state;
}

namespace {
// Names the capture files after the test process, so runs side by side never share them. The
// fresh process re-runs the test and inherits the tag from the environment.
std::string CaptureTag() {
    setenv("QOR_CAPTURE_TAG", std::to_string(getpid()).c_str(), 0);
    return getenv("QOR_CAPTURE_TAG");
}
}  // namespace

std::string CapturePath(const std::string& name) {
    return ::testing::TempDir() + "qor_capture_" + CaptureTag() + "_" + name + ".wav";
}

std::string CaptureProgramInFreshProcess(const std::string& name, const std::function<int()>& play) {
    const std::string wav = CapturePath(name);
    const std::string conf = wav.substr(0, wav.size() - 4) + ".conf";
    {
        std::ofstream out(conf);
        out << "[general]\nchannels = stereo\nsample-type = int16\nfrequency = " << kCaptureRate
            << "\n[wave]\nfile = " << wav << "\n";
    }
    // Without this, a child that writes nothing would leave an earlier run's sound to be measured.
    std::remove(wav.c_str());
    // OpenAL Soft reads its drivers and configuration once per process: a new process is the
    // only way to switch this one to the wave writer.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // In the threadsafe style the child runs the test again from its start up to this statement,
    // so what comes before it happens in both processes. The environment changes stay in the
    // child.
    EXPECT_EXIT(
        {
            setenv("ALSOFT_DRIVERS", "wave", 1);
            setenv("ALSOFT_CONF", conf.c_str(), 1);
            std::exit(play());
        },
        ::testing::ExitedWithCode(0), "");
    return wav;
}

std::string CaptureInFreshProcess(const std::string& name, const std::function<void(QCSoundManager&)>& play) {
    return CaptureProgramInFreshProcess(name, [&play] {
        QOR::gHooks.frameTime = 0.01f;
        auto* manager = new QCSoundManager();
        // Any exit code but 0 fails the EXPECT_EXIT, so sound that does not open fails the test.
        if (manager->Open() != 1) return 3;
        play(*manager);
        manager->Shutdown();
        return 0;
    });
}

// A file that cannot be opened gives an empty vector.
std::vector<uint8_t> ReadFixture(const std::string& relativePath) {
    std::ifstream in(std::string(QOR_FIXTURES_DIR) + "/" + relativePath, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}
}  // namespace QORTest
