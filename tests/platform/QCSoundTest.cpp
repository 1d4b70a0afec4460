#include "engine/platform/QCSound.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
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

// An Ogg Vorbis file as a content author makes one: a sine tone from sox, encoded by oggenc. Each
// gets its own stream serial, as the links of a chain must.
std::vector<uint8_t> EncodeTone(int32_t rate, int32_t channels, double seconds, int32_t hertz) {
    static int32_t made = 0;
    const std::string stem =
        ::testing::TempDir() + "qor_tone_" + std::to_string(getpid()) + "_" + std::to_string(++made);
    const std::string command = "sox -n -r " + std::to_string(rate) + " -c " + std::to_string(channels) + " -b 16 '" +
                                stem + ".wav' synth " + std::to_string(seconds) + " sine " + std::to_string(hertz) +
                                " vol 0.5 && oggenc -Q -s " + std::to_string(made) + " '" + stem + ".wav' -o '" +
                                stem + ".ogg'";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    std::ifstream in(stem + ".ogg", std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::remove((stem + ".wav").c_str());
    std::remove((stem + ".ogg").c_str());
    return bytes;
}

// What `cat first.ogg second.ogg` makes: a chained stream of two links.
std::vector<uint8_t> Chain(std::vector<uint8_t> first, const std::vector<uint8_t>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// In a capture's child: two plays, each after the streaming thread stopped the one before at
// its end; then the sound leaves.
void PlayTwiceThenRemove(QCSoundManager& manager, QCSound* sound) {
    QORTest::StreamingThread thread(manager);
    for (int play = 0; play < 2; ++play) {
        Pause(0.3);
        sound->Play();
        WaitUntilStopped(*sound, 5.0);
        if (sound->HasStarted()) std::_Exit(5);
    }
    Pause(0.3);
    manager.RemoveSound(sound);
}

// The fixture's 1.5 s tone at 440 Hz, heard whole twice; the capture is removed.
void ExpectTheToneHeardTwice(const std::string& wav) {
    const QORTest::WavCapture heard = QORTest::ReadWav(wav);
    ASSERT_EQ(heard.rate, QORTest::kCaptureRate);
    const auto runs = heard.SoundRuns(0.1);
    ASSERT_EQ(runs.size(), 2u);
    for (const auto& [first, last] : runs) {
        EXPECT_NEAR(static_cast<double>(last - first + 1) / heard.rate, 1.5, 0.03);
        EXPECT_NEAR(heard.ToneHertz(first + heard.rate / 10, last - heard.rate / 10), 440.0, 5.0);
    }
    std::remove(wav.c_str());
}

// Waits until the capture being written holds `seconds` of sound, at most `limit` seconds.
void WaitUntilHeard(const std::string& wav, double seconds, double limit) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(limit);
    while (QORTest::ReadWav(wav).SoundSeconds() < seconds && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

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

// A stream of three audio pages, cut: one that keeps a whole audio page opens, plays what is left
// and stops; one cut inside the first audio page, or inside the headers, is refused at opening.
TEST_F(SoundSystem, TruncatedStreamStopsCleanly) {
    const std::vector<uint8_t> bytes = EncodeTone(44100, 2, 3.0, 440);
    struct Cut {
        size_t keep;
        bool opens;
    };
    for (const Cut& cut : {Cut{bytes.size() * 9 / 10, true}, Cut{bytes.size() / 2, false},
                           Cut{bytes.size() / 5, false}, Cut{200, false}}) {
        const std::vector<uint8_t> cutBytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut.keep));
        for (bool whole : {true, false}) {
            SCOPED_TRACE(std::to_string(cut.keep) + (whole ? " whole" : " streamed"));
            QCSound* sound = manager->CreateSound(cutBytes.data(), cutBytes.size(), 1, whole);
            ASSERT_EQ(sound != nullptr, cut.opens);
            if (sound == nullptr) continue;
            sound->Play();
            EXPECT_TRUE(sound->HasStarted());
            QORTest::StreamingThread thread(*manager);
            WaitUntilStopped(*sound, 3.0);
            EXPECT_FALSE(sound->HasStarted());
            manager->RemoveSound(sound);
        }
    }
}

// Chains as `cat a.ogg b.ogg` makes them. Links of one format play one after another from the
// first; a chain whose format changes is refused at opening, with the reason.
TEST_F(SoundSystem, AChainedStreamOpensAtItsFirstLinkOnlyWhenEveryLinkSharesItsFormat) {
    struct Link {
        int32_t rate;
        int32_t channels;
        double seconds;
    };
    struct Case {
        const char* name;
        Link first;
        Link second;
        bool opens;
    };
    const Case cases[] = {
        {"mono 11025 twice", {11025, 1, 1.5}, {11025, 1, 0.7}, true},
        {"stereo 48000 twice", {48000, 2, 1.5}, {48000, 2, 0.7}, true},
        {"mono 11025, then stereo 48000", {11025, 1, 1.5}, {48000, 2, 0.7}, false},
        {"stereo 48000, then mono 11025", {48000, 2, 1.5}, {11025, 1, 0.7}, false},
        {"the rate changes", {11025, 1, 1.5}, {22050, 1, 0.7}, false},
        {"the channel count changes", {48000, 2, 1.5}, {48000, 1, 0.7}, false},
    };
    for (const Case& c : cases) {
        const std::vector<uint8_t> bytes = Chain(EncodeTone(c.first.rate, c.first.channels, c.first.seconds, 440),
                                                 EncodeTone(c.second.rate, c.second.channels, c.second.seconds, 880));
        for (bool whole : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (whole ? " whole" : " streamed"));
            ::testing::internal::CaptureStderr();
            QCSound* sound = manager->CreateSound(bytes.data(), bytes.size(), 1, whole);
            const std::string errors = ::testing::internal::GetCapturedStderr();
            ASSERT_EQ(sound != nullptr, c.opens) << errors;
            if (sound == nullptr) {
                EXPECT_NE(errors.find("changes its format at link 2"), std::string::npos) << errors;
                continue;
            }
            EXPECT_EQ(sound->GetChannels(), c.first.channels);
            EXPECT_EQ(sound->GetRate(), c.first.rate);
            EXPECT_NEAR(sound->GetTotalTime(), c.first.seconds + c.second.seconds, 0.01);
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

// Every play of a chain hears its first link (440 Hz, 1.5 s) at its own rate, then the second
// (880 Hz, 0.7 s): the second play, after the streaming thread stopped the first, the same way.
class SoundHeardChain : public ::testing::TestWithParam<bool> {};

TEST_P(SoundHeardChain, EveryPlayHearsEachLinkInOrder) {
    const bool whole = GetParam();
    const std::string name = whole ? "chain_whole" : "chain_streamed";
    const std::string wav = QORTest::CaptureInFreshProcess(name, [whole](QCSoundManager& manager) {
        const std::vector<uint8_t> bytes = Chain(EncodeTone(11025, 1, 1.5, 440), EncodeTone(11025, 1, 0.7, 880));
        QCSound* sound = manager.CreateSound(bytes.data(), bytes.size(), 1, whole);
        if (sound == nullptr) std::_Exit(4);
        PlayTwiceThenRemove(manager, sound);
    });
    const QORTest::WavCapture heard = QORTest::ReadWav(wav);
    ASSERT_EQ(heard.rate, QORTest::kCaptureRate);
    const auto runs = heard.SoundRuns(0.1);
    ASSERT_EQ(runs.size(), 2u);
    const auto at = [&heard](int64_t start, double seconds) {
        return start + static_cast<int64_t>(seconds * heard.rate);
    };
    for (const auto& [first, last] : runs) {
        EXPECT_NEAR(static_cast<double>(last - first + 1) / heard.rate, 2.2, 0.03);
        EXPECT_NEAR(heard.ToneHertz(at(first, 0.1), at(first, 1.4)), 440.0, 5.0);
        EXPECT_NEAR(heard.ToneHertz(at(first, 1.6), at(first, 2.1)), 880.0, 10.0);
    }
    std::remove(wav.c_str());
}

INSTANTIATE_TEST_SUITE_P(Sound, SoundHeardChain, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "whole" : "streamed"); });

// A whole-file sound plays from its buffer: the bytes it was opened on may go at once (the
// repository frees them), and it is still heard whole, twice, at its pitch.
TEST(SoundHeardWholeFile, PlaysFromItsBufferAfterItsBytesAreGone) {
    const std::string wav = QORTest::CaptureInFreshProcess("whole_without_bytes", [](QCSoundManager& manager) {
        auto bytes = std::make_unique<std::vector<uint8_t>>(ReadFixture("platform/tone_mono_44100.ogg"));
        QCSound* sound = manager.CreateSound(bytes->data(), bytes->size(), 1, true);
        if (sound == nullptr) std::_Exit(4);
        if (sound->ReadsItsBytes()) std::_Exit(6);
        std::fill(bytes->begin(), bytes->end(), uint8_t{0});
        bytes.reset();
        PlayTwiceThenRemove(manager, sound);
    });
    ExpectTheToneHeardTwice(wav);
}

// A stream opened on its file reads it as it plays, and every play hears the whole tone at its
// pitch, the second after the streaming thread rewound the file.
TEST(SoundHeardFromFile, AStreamReadsItsFileAsItPlays) {
    const std::string wav = QORTest::CaptureInFreshProcess("file_stream", [](QCSoundManager& manager) {
        QCSound* sound = manager.CreateFileStream(std::string(QOR_FIXTURES_DIR) + "/platform/tone_mono_44100.ogg", 1);
        if (sound == nullptr || sound->IsWholeFile()) std::_Exit(4);
        PlayTwiceThenRemove(manager, sound);
    });
    ExpectTheToneHeardTwice(wav);
}

TEST_F(SoundSystem, AFileThatIsMissingOrNoOggVorbisGivesNoStream) {
    const std::string missing = ::testing::TempDir() + "qor_no_such_sound_" + std::to_string(getpid()) + ".ogg";
    const std::string text = ::testing::TempDir() + "qor_not_a_sound_" + std::to_string(getpid()) + ".ogg";
    std::ofstream(text) << "OggS but not really a stream at all";
    QCSound absent;
    EXPECT_EQ(absent.OpenFile(missing, 1), QOR::kCannotOpen);
    QCSound fake;
    EXPECT_EQ(fake.OpenFile(text, 1), QOR::kNotOggVorbis);
    EXPECT_EQ(manager->CreateFileStream(text, 1), nullptr);
    EXPECT_EQ(manager->GetSoundCount(), 0u);
    std::remove(text.c_str());
}

// A stream reads its bytes as it plays; a whole-file sound is done with them once open, and
// still knows its length and format.
TEST(SoundBytes, OnlyAStreamReadsItsBytesAfterOpening) {
    const std::vector<uint8_t> bytes = ReadFixture("platform/tone_stereo_22050.ogg");
    for (bool whole : {false, true}) {
        SCOPED_TRACE(whole ? "whole file" : "stream");
        QCSound sound;
        ASSERT_EQ(sound.Open(bytes.data(), bytes.size(), 1, whole), QOR::kSuccess);
        EXPECT_EQ(sound.ReadsItsBytes(), !whole);
        EXPECT_NEAR(sound.GetTotalTime(), 1.5f, 0.01f);
        EXPECT_EQ(sound.GetChannels(), 2);
        EXPECT_EQ(sound.GetRate(), 22050);
    }
}

// Driven by what the capture holds, never by a sleep: the stream is stopped once 0.6 s of it has
// been heard, and nothing of it may follow the mix that comes after Stop.
TEST(SoundHeardStop, StopSilencesAStreamAtOnce) {
    const std::string mark = QORTest::CapturePath("stop") + ".stopped";
    const std::string wav = QORTest::CaptureInFreshProcess("stop", [&mark](QCSoundManager& manager) {
        const std::string capture = QORTest::CapturePath("stop");
        const std::vector<uint8_t> bytes = ReadFixture("platform/tone_stereo_44100.ogg");
        QCSound* sound = manager.CreateSound(bytes.data(), bytes.size(), 1, false);
        QORTest::StreamingThread thread(manager);
        sound->Play();
        WaitUntilHeard(capture, 0.6, 5.0);
        sound->Stop();
        // Everything mixed before Stop returned is in the capture by now, but for the writer's
        // buffer; this length bounds where the tone may end.
        std::ofstream(mark) << QORTest::ReadWav(capture).Frames();
        Pause(0.5);
        manager.RemoveSound(sound);
    });
    const QORTest::WavCapture heard = QORTest::ReadWav(wav);
    size_t stoppedAt = 0;
    std::ifstream(mark) >> stoppedAt;
    std::remove(mark.c_str());
    ASSERT_GT(stoppedAt, 0u);
    auto [first, last] = heard.SoundSpan();
    ASSERT_GE(first, 0);
    EXPECT_GE(heard.SoundSeconds(), 0.6);
    // Slack for what was mixed but not yet on disk when the length was read: the period under way
    // when Stop came, the next one, and the writer's stdio buffer (2048 frames of 16-bit stereo).
    // A Stop that does not stop runs on for about 20000 frames.
    EXPECT_LE(last, static_cast<int64_t>(stoppedAt) + 4096) << "the tone went on after Stop";
    EXPECT_LT(heard.PeakAfter(static_cast<double>(last + 1) / heard.rate), 300);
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
