#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QCSoundManager;

// Hears what the sound system plays: OpenAL Soft's wave writer mixes into a WAV file, read back
// here as 16-bit stereo at 44100 Hz.
namespace QORTest {
inline constexpr int32_t kCaptureRate = 44100;

struct WavCapture {
    int32_t rate = 0;
    int32_t channels = 0;
    std::vector<int16_t> samples;  // interleaved

    size_t Frames() const { return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0; }
    double Seconds() const { return rate > 0 ? static_cast<double>(Frames()) / rate : 0.0; }
    // First and last frame louder than the threshold; both -1 for silence.
    std::pair<int64_t, int64_t> SoundSpan(int16_t threshold = 300) const;
    double SoundSeconds(int16_t threshold = 300) const;
    // Peak amplitude from the given second to the end.
    int32_t PeakAfter(double seconds) const;
    // Spans of sound (first and last frame) parted by at least `gap` seconds of silence.
    std::vector<std::pair<int64_t, int64_t>> SoundRuns(double gap, int16_t threshold = 300) const;
    // Pitch of a tone on the first channel from its rising zero crossings, over frames [first, last].
    double ToneHertz(int64_t first, int64_t last) const;
    // The fundamental of a sound with overtones on the first channel over frames [first, last]:
    // the period between lowHz and highHz at which the sound best matches itself.
    double PeriodHertz(int64_t first, int64_t last, double lowHz, double highHz) const;
};

// Reads a 16-bit PCM WAV file; an empty capture when it is missing or malformed.
WavCapture ReadWav(const std::string& path);

// The file CaptureInFreshProcess(name, ...) writes. While `play` runs it already holds what has
// been mixed, but for the writer's last few milliseconds (ReadWav reads it as far as it goes).
std::string CapturePath(const std::string& name);

// Runs `play` in a fresh copy of the test process whose OpenAL Soft writes into the returned WAV
// file, with a streaming thread updating the sounds every 10 ms. `play` runs on an opened
// manager, which is shut down afterwards (that finishes the file). Call from a test body only.
std::string CaptureInFreshProcess(const std::string& name, const std::function<void(QCSoundManager&)>& play);
// The same for a program that opens and shuts down its own sound (a whole engine or game): `play`
// runs with the wave writer chosen, and returns the exit code of the fresh process (0 passes).
std::string CaptureProgramInFreshProcess(const std::string& name, const std::function<int()>& play);

// Streaming pass every 10 ms, as the engine's sound thread does, while alive.
class StreamingThread {
public:
    explicit StreamingThread(QCSoundManager& manager);
    ~StreamingThread();
    StreamingThread(const StreamingThread&) = delete;
    StreamingThread& operator=(const StreamingThread&) = delete;

private:
    struct State;
    State* state;
};

// Reads a fixture file whole.
std::vector<uint8_t> ReadFixture(const std::string& relativePath);
}  // namespace QORTest
