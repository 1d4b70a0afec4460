#include "engine/platform/QCSound.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/QORResult.h"
#include "engine/core/QS_APP_HOOKS.h"
#include "engine/platform/QCSoundManager.h"
#include "tests/support/QORSoundCapture.h"

namespace {
using QORTest::ReadFixture;

void WaitUntilStopped(const QCSound& sound, double limitSeconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(limitSeconds);
    while (sound.HasStarted() && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

void Pause(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

TEST(OggMemorySource, ReadsSeeksAndTellsWithinItsBytes) {
    std::vector<uint8_t> bytes(100);
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i);
    QS_OGG_MEMORY memory;
    memory.rawData = bytes.data();
    memory.rawSize = 100;
    uint8_t out[64] = {};

    EXPECT_EQ(QOR::OggRead(out, 4, 10, &memory), 40u);
    EXPECT_EQ(out[39], 39);
    EXPECT_EQ(QOR::OggTell(&memory), 40);
    EXPECT_EQ(QOR::OggSeek(&memory, -10, SEEK_END), 0);
    EXPECT_EQ(QOR::OggTell(&memory), 90);
    EXPECT_EQ(QOR::OggRead(out, 1, 64, &memory), 10u);  // only what is left
    EXPECT_EQ(out[0], 90);
    EXPECT_EQ(QOR::OggRead(out, 1, 64, &memory), 0u);
    EXPECT_EQ(QOR::OggSeek(&memory, 5, SEEK_SET), 0);
    EXPECT_EQ(QOR::OggSeek(&memory, 5, SEEK_CUR), 0);
    EXPECT_EQ(QOR::OggTell(&memory), 10);
    EXPECT_EQ(QOR::OggSeek(&memory, 0, 3), -1);
    EXPECT_EQ(QOR::OggSeek(&memory, 200, SEEK_SET), 0);
    EXPECT_EQ(QOR::OggRead(out, 1, 1, &memory), 0u);  // past the end
    EXPECT_EQ(QOR::OggSeek(&memory, -1, SEEK_SET), -1);  // never before the data
    EXPECT_EQ(QOR::OggTell(&memory), 200);
    // Only the low 32 bits of an offset count.
    EXPECT_EQ(QOR::OggSeek(&memory, (int64_t{1} << 32) + 7, SEEK_SET), 0);
    EXPECT_EQ(QOR::OggTell(&memory), 7);
}

struct SoundSystem : ::testing::Test {
    QCSoundManager* manager = nullptr;
    void SetUp() override {
        setenv("ALSOFT_DRIVERS", "null", 0);  // a silent device unless the run asks for another
        manager = new QCSoundManager();
        ASSERT_EQ(QOR::gSoundManager, manager);
        ASSERT_EQ(manager->Open(), QOR::kSuccess);  // the tests run on OpenAL Soft's null device
        QOR::gHooks.frameTime = 0.01f;
    }
    void TearDown() override {
        manager->Shutdown();
        EXPECT_EQ(QOR::gSoundManager, nullptr);
        EXPECT_EQ(QOR::gSourcesInUse, 0);
    }
};

TEST_F(SoundSystem, BytesThatAreNotOggVorbisAreRefused) {
    const std::string text = "OggS but not really a stream at all";
    const std::vector<uint8_t> quad = ReadFixture("platform/tone_quad_44100.ogg");
    QCSound sound;
    EXPECT_EQ(sound.Open(text.data(), text.size(), 1, true), QOR::kNotOggVorbis);
    QCSound empty;
    EXPECT_EQ(empty.Open(nullptr, 0, 1, false), QOR::kNotOggVorbis);
    QCSound fourChannels;
    EXPECT_EQ(fourChannels.Open(quad.data(), quad.size(), 1, false), QOR::kNotOggVorbis);
    EXPECT_EQ(manager->CreateSound(text.data(), text.size(), 1, false), nullptr);
    EXPECT_EQ(manager->GetSoundCount(), 0u);
}

TEST_F(SoundSystem, OpenReadsTheStreamAndItsLength) {
    struct Case {
        const char* file;
        int32_t channels;
        int32_t rate;
    };
    for (const Case& c : {Case{"tone_mono_22050", 1, 22050}, Case{"tone_stereo_44100", 2, 44100},
                          Case{"tone_stereo_48000", 2, 48000}}) {
        const std::vector<uint8_t> bytes = ReadFixture(std::string("platform/") + c.file + ".ogg");
        for (bool whole : {true, false}) {
            QCSound* sound = manager->CreateSound(bytes.data(), bytes.size(), 3, whole);
            ASSERT_NE(sound, nullptr) << c.file;
            EXPECT_EQ(sound->GetChannels(), c.channels);
            EXPECT_EQ(sound->GetRate(), c.rate);
            EXPECT_EQ(sound->GetBufferCount(), 3);
            EXPECT_EQ(sound->IsWholeFile(), whole);
            EXPECT_NEAR(sound->GetTotalTime(), 1.5f, 0.01f);
            EXPECT_EQ(manager->RemoveSound(sound), QOR::kSuccess);
        }
    }
    QCSound stranger;
    EXPECT_EQ(manager->RemoveSound(&stranger), QOR::kFailed);
    EXPECT_EQ(QCSound().GetTotalTime(), 0.0f);
}

TEST_F(SoundSystem, PlayAnswersTrueOnlyWhenAlreadyPlayingAndStopRewinds) {
    const std::vector<uint8_t> bytes = ReadFixture("platform/tone_stereo_44100.ogg");
    for (bool whole : {true, false}) {
        QCSound* sound = manager->CreateSound(bytes.data(), bytes.size(), 1, whole);
        ASSERT_NE(sound, nullptr);
        EXPECT_FALSE(sound->Play());
        EXPECT_TRUE(sound->HasStarted());
        EXPECT_TRUE(sound->IsPlaying());
        EXPECT_EQ(QOR::gSourcesInUse, 1);
        EXPECT_TRUE(sound->Play());
        EXPECT_EQ(QOR::gSourcesInUse, 1);
        sound->Stop();
        EXPECT_FALSE(sound->HasStarted());
        EXPECT_FALSE(sound->IsPlaying());
        EXPECT_FALSE(sound->HoldsSource());
        EXPECT_EQ(QOR::gSourcesInUse, 0);
        sound->Stop();  // stopping a stopped sound does nothing
        EXPECT_EQ(QOR::gSourcesInUse, 0);
        manager->RemoveSound(sound);
    }
}

TEST_F(SoundSystem, AtMostSixteenSourcesPlayAtOnce) {
    const std::vector<uint8_t> bytes = ReadFixture("platform/tone_mono_22050.ogg");
    std::vector<QCSound*> sounds;
    for (int i = 0; i < 17; ++i) sounds.push_back(manager->CreateSound(bytes.data(), bytes.size(), 1, i % 2 == 0));
    for (int i = 0; i < 16; ++i) EXPECT_FALSE(sounds[i]->Play());
    EXPECT_EQ(QOR::gSourcesInUse, 16);
    EXPECT_FALSE(sounds[16]->Play());
    EXPECT_FALSE(sounds[16]->HasStarted());
    EXPECT_FALSE(sounds[16]->HoldsSource());
    sounds[3]->Stop();
    EXPECT_FALSE(sounds[16]->Play());
    EXPECT_TRUE(sounds[16]->HasStarted());
    EXPECT_EQ(QOR::gSourcesInUse, 16);
    // Deleting a sound that holds a source gives the source back.
    manager->RemoveSound(sounds[0]);
    EXPECT_EQ(QOR::gSourcesInUse, 15);
    for (size_t i = 1; i < sounds.size(); ++i) manager->RemoveSound(sounds[i]);
}

TEST_F(SoundSystem, ShutdownReleasesSourcesAndLeavesTheSoundsSilent) {
    const std::vector<uint8_t> bytes = ReadFixture("platform/tone_stereo_22050.ogg");
    QCSound* whole = manager->CreateSound(bytes.data(), bytes.size(), 1, true);
    QCSound* streamed = manager->CreateSound(bytes.data(), bytes.size(), 1, false);
    whole->Play();
    streamed->Play();
    manager->Shutdown();
    EXPECT_EQ(QOR::gSourcesInUse, 0);
    EXPECT_FALSE(whole->Play());  // the device is gone: silence
    EXPECT_FALSE(streamed->HoldsSource());
    EXPECT_NEAR(whole->GetTotalTime(), 1.5f, 0.01f);  // the stream still answers
    delete whole;
    delete streamed;
    manager = new QCSoundManager();
    manager->Open();
}

TEST_F(SoundSystem, TruncatedStreamStopsCleanly) {
    std::vector<uint8_t> bytes = ReadFixture("platform/tone_stereo_44100.ogg");
    for (size_t keep : {bytes.size() / 2, bytes.size() / 5, size_t{200}}) {
        const std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(keep));
        for (bool whole : {true, false}) {
            QCSound* sound = manager->CreateSound(cut.data(), cut.size(), 1, whole);
            if (sound == nullptr) continue;  // refused at opening is clean too
            sound->Play();
            QORTest::StreamingThread thread(*manager);
            WaitUntilStopped(*sound, 3.0);
            EXPECT_FALSE(sound->HasStarted()) << keep << (whole ? " whole" : " streamed");
            manager->RemoveSound(sound);
        }
    }
}

TEST(SoundWithoutDevice, OpensButNeverPlays) {
    // A manager that was never opened stands for a machine without sound device.
    auto* manager = new QCSoundManager();
    EXPECT_FALSE(manager->HasOpenDevice());
    const std::vector<uint8_t> bytes = ReadFixture("platform/tone_mono_44100.ogg");
    QCSound* sound = manager->CreateSound(bytes.data(), bytes.size(), 1, true);
    ASSERT_NE(sound, nullptr);
    EXPECT_FALSE(sound->Play());
    EXPECT_FALSE(sound->HasStarted());
    sound->Stop();
    sound->SetGain(0.5f);
    manager->UpdateSounds();
    EXPECT_EQ(QOR::gSourcesInUse, 0);
    EXPECT_NEAR(sound->GetTotalTime(), 1.5f, 0.01f);
    manager->RemoveSound(sound);
    manager->Shutdown();
}

// What was heard, through OpenAL Soft's wave writer.
struct HeardCase {
    const char* file;
    bool wholeFile;
};

void PrintTo(const HeardCase& c, std::ostream* out) { *out << c.file << (c.wholeFile ? " whole" : " streamed"); }

class SoundHeard : public ::testing::TestWithParam<HeardCase> {};

TEST_P(SoundHeard, PlaysToItsEndAndThenStops) {
    const HeardCase c = GetParam();
    const std::string name = std::string(c.file) + (c.wholeFile ? "_whole" : "_streamed");
    const std::string wav = QORTest::CaptureInFreshProcess(name, [&](QCSoundManager& manager) {
        const std::vector<uint8_t> bytes = ReadFixture(std::string("platform/") + c.file + ".ogg");
        QCSound* sound = manager.CreateSound(bytes.data(), bytes.size(), 1, c.wholeFile);
        if (sound == nullptr) std::_Exit(4);
        QORTest::StreamingThread thread(manager);
        Pause(0.2);
        sound->Play();
        WaitUntilStopped(*sound, 5.0);
        if (sound->HasStarted()) std::_Exit(5);  // the streaming thread must stop it at its end
        Pause(0.3);
        manager.RemoveSound(sound);
    });
    const std::vector<uint8_t> bytes = ReadFixture(std::string("platform/") + c.file + ".ogg");
    QCSound decoded;  // no device here: only the stream's length is read
    ASSERT_EQ(decoded.Open(bytes.data(), bytes.size(), 1, false), QOR::kSuccess);
    const QORTest::WavCapture heard = QORTest::ReadWav(wav);
    ASSERT_EQ(heard.rate, QORTest::kCaptureRate);
    ASSERT_EQ(heard.channels, 2);
    // The whole tone is heard, its last chunk included, and nothing after it.
    EXPECT_NEAR(heard.SoundSeconds(), decoded.GetTotalTime(), 0.02) << name;
    auto [first, last] = heard.SoundSpan();
    EXPECT_GT(first, 0);
    EXPECT_LT(heard.PeakAfter(static_cast<double>(last + 1) / heard.rate), 300);
    std::remove(wav.c_str());
}

INSTANTIATE_TEST_SUITE_P(
    Sound, SoundHeard,
    ::testing::Values(HeardCase{"tone_mono_22050", true}, HeardCase{"tone_mono_22050", false},
                      HeardCase{"tone_mono_44100", false}, HeardCase{"tone_mono_48000", true},
                      HeardCase{"tone_stereo_22050", false}, HeardCase{"tone_stereo_44100", true},
                      HeardCase{"tone_stereo_44100", false}, HeardCase{"tone_stereo_48000", false},
                      HeardCase{"click_mono_44100", false}),
    [](const auto& info) {
        return std::string(info.param.file) + (info.param.wholeFile ? "_whole" : "_streamed");
    });

TEST(SoundHeardStop, StopSilencesAStreamAtOnce) {
    const std::string wav = QORTest::CaptureInFreshProcess("stop", [](QCSoundManager& manager) {
        const std::vector<uint8_t> bytes = ReadFixture("platform/tone_stereo_44100.ogg");
        QCSound* sound = manager.CreateSound(bytes.data(), bytes.size(), 1, false);
        QORTest::StreamingThread thread(manager);
        sound->Play();
        Pause(0.6);
        sound->Stop();
        Pause(0.6);
        manager.RemoveSound(sound);
    });
    const QORTest::WavCapture heard = QORTest::ReadWav(wav);
    EXPECT_NEAR(heard.SoundSeconds(), 0.6, 0.06);
    EXPECT_LT(heard.PeakAfter(0.75), 300);
    std::remove(wav.c_str());
}

TEST(SoundHeardGain, GainScalesWhatIsHeard) {
    const std::string wav = QORTest::CaptureInFreshProcess("gain", [](QCSoundManager& manager) {
        const std::vector<uint8_t> bytes = ReadFixture("platform/tone_stereo_44100.ogg");
        QCSound* loud = manager.CreateSound(bytes.data(), bytes.size(), 1, true);
        loud->Play();
        Pause(1.7);
        loud->Play();
        loud->Stop();
        loud->Play();
        loud->SetGain(0.25f);
        Pause(1.7);
        manager.RemoveSound(loud);
    });
    const QORTest::WavCapture heard = QORTest::ReadWav(wav);
    auto [first, last] = heard.SoundSpan();
    ASSERT_GE(first, 0);
    const double start = static_cast<double>(first) / heard.rate;
    QORTest::WavCapture full = heard, quiet = heard;
    full.samples.assign(heard.samples.begin() + static_cast<std::ptrdiff_t>((start + 0.2) * heard.rate) * 2,
                        heard.samples.begin() + static_cast<std::ptrdiff_t>((start + 1.2) * heard.rate) * 2);
    const int32_t fullPeak = full.PeakAfter(0.0);
    const int32_t quietPeak = heard.PeakAfter(start + 2.0);
    EXPECT_GT(fullPeak, 8000);  // a tone at half scale, heard at full gain
    EXPECT_NEAR(static_cast<double>(quietPeak) / fullPeak, 0.25, 0.05);
    std::remove(wav.c_str());
}
}  // namespace
