#include <gtest/gtest.h>

#include "engine/core/QORResult.h"
#include "engine/platform/QCSound.h"
#include "engine/platform/QCSoundManager.h"
#include "tests/support/QORResourceTestSupport.h"

namespace {
class QCResourceSoundTest : public QCResourceTest {
protected:
    QCSoundManager* sounds = nullptr;

    void SetUp() override {
        QCResourceTest::SetUp();
        // The last argument keeps a driver already chosen in the environment; otherwise OpenAL's
        // null device is used and no hardware is needed.
        setenv("ALSOFT_DRIVERS", "null", 0);
        sounds = new QCSoundManager();
        ASSERT_EQ(sounds->Open(), QOR::kSuccess);
        const QS_BYTES tone = ReadBytes(std::string(QOR_FIXTURES_DIR) + "/platform/tone_mono_44100.ogg");
        ASSERT_FALSE(tone.empty());
        WriteBytes(resources / "sound" / "tone.ogg", tone);
        WriteBytes(resources / "sound" / "fake.ogg", TextBytes("OggS and nothing more"));
        RunInResources("cd sound && zip -q ../sounds.zip tone.ogg");
        ASSERT_EQ(QOR::MountRepository("sound"), QOR::kSuccess);
        ASSERT_EQ(QOR::MountRepository("sounds.zip"), QOR::kSuccess);
    }
    void TearDown() override {
        // Purges while the sound manager is still open, so unused sounds are handed back before it
        // shuts down.
        QOR::PurgeResources();
        sounds->Shutdown();
        QCResourceTest::TearDown();
    }
};

// A stream of a loose file reads the file as it plays and holds none of its bytes; one in a zip
// pack decodes from the entry's bytes while it lives.
TEST_F(QCResourceSoundTest, SoundsOpenOnTheirBytesOnceAndLeaveWithAPurge) {
    struct Case {
        const char* name;
        bool holdsBytes;
    };
    for (const Case& c : {Case{"sound tone.ogg", false}, Case{"sounds.zip tone.ogg", true}}) {
        SCOPED_TRACE(c.name);
        QS_RESOURCE* entry = manager.Find(c.name);
        QCSound* sound = entry->GetSound(2, false);
        ASSERT_NE(sound, nullptr);
        EXPECT_EQ(entry->kind, QS_RESOURCE::kSound);
        EXPECT_TRUE(entry->loaded);
        EXPECT_EQ(entry->soundBytes != nullptr, c.holdsBytes);
        EXPECT_EQ(entry->GetSound(2, false), sound);
        const float soundLength = sound->GetTotalTime();
        EXPECT_GT(soundLength, 0.0f);
        manager.AddReference(entry);
        EXPECT_EQ(manager.FindByData(sound), entry);
        const size_t count = sounds->GetSoundCount();
        QOR::PurgeResources();
        EXPECT_EQ(sounds->GetSoundCount(), count);
        EXPECT_TRUE(QOR::ReleaseData(sound));
        QOR::PurgeResources();
        EXPECT_EQ(sounds->GetSoundCount(), count - 1);
        EXPECT_EQ(entry->kind, QS_RESOURCE::kNothing);
        EXPECT_EQ(entry->soundBytes, nullptr);
        // Taken again after the purge, it opens as it did the first time.
        QCSound* again = entry->GetSound(2, false);
        ASSERT_NE(again, nullptr);
        EXPECT_NEAR(again->GetTotalTime(), soundLength, 0.01f);
        EXPECT_EQ(entry->soundBytes != nullptr, c.holdsBytes);
        QOR::PurgeResources();
        EXPECT_EQ(sounds->GetSoundCount(), count - 1);
    }
}

// A whole-file sound is decoded into its buffer when opened: its entry lets go of the file's
// bytes at once, and a purge after the last release still removes the sound.
TEST_F(QCResourceSoundTest, AWholeFileSoundKeepsNoBytesInItsEntry) {
    for (const char* name : {"sound tone.ogg", "sounds.zip tone.ogg"}) {
        SCOPED_TRACE(name);
        QS_RESOURCE* entry = manager.Find(name);
        QCSound* sound = entry->GetSound(1, true);
        ASSERT_NE(sound, nullptr);
        EXPECT_EQ(entry->kind, QS_RESOURCE::kSound);
        EXPECT_EQ(entry->soundBytes, nullptr);
        EXPECT_FALSE(sound->ReadsItsBytes());
        EXPECT_EQ(entry->GetSound(1, true), sound);
        EXPECT_GT(sound->GetTotalTime(), 0.0f);
        manager.AddReference(entry);
        const size_t count = sounds->GetSoundCount();
        EXPECT_TRUE(QOR::ReleaseData(sound));
        QOR::PurgeResources();
        EXPECT_EQ(sounds->GetSoundCount(), count - 1);
        EXPECT_EQ(entry->kind, QS_RESOURCE::kNothing);
    }
}

TEST_F(QCResourceSoundTest, BytesThatAreNotOggVorbisGiveNoSound) {
    QS_RESOURCE* entry = manager.Find("sound fake.ogg");
    for (bool whole : {true, false}) {
        EXPECT_EQ(entry->GetSound(2, whole), nullptr);
        EXPECT_EQ(entry->kind, QS_RESOURCE::kNothing);
        EXPECT_EQ(entry->data, nullptr);
        EXPECT_EQ(sounds->GetSoundCount(), 0u);
    }
}
}  // namespace
