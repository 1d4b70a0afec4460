#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/QORResult.h"
#include "engine/platform/QCSound.h"
#include "engine/platform/QCSoundManager.h"
#include "engine/resources/QCSoundLibrary.h"
#include "tests/support/QORResourceTestSupport.h"

namespace {
constexpr const char* kSoundXml = R"(<sound>
  <group name="sounds">
    <snd name="click" path="data/share/sound click.ogg" streamed="1"/>
    <snd name="again" path="data/share/sound click.ogg" streamed="1"/>
    <snd name="theme" path="data/share/sound theme.ogg" cnt_buffers="3"/>
    <snd name="fake" path="data/share/sound fake.ogg" streamed="1"/>
    <snd name="gone" path="data/share/sound gone.ogg"/>
  </group>
</sound>)";

// sound.xml's sounds loaded through a repository of their own, on OpenAL's null device.
class SoundGroups : public QCResourceTest {
protected:
    void SetUp() override {
        QCResourceTest::SetUp();
        setenv("ALSOFT_DRIVERS", "null", 0);
        sounds = new QCSoundManager();
        ASSERT_EQ(sounds->Open(), QOR::kSuccess);
        const std::string fixtures = std::string(QOR_FIXTURES_DIR) + "/platform/";
        WriteBytes(resources / "data/share/sound/click.ogg", ReadBytes(fixtures + "click_mono_44100.ogg"));
        WriteBytes(resources / "data/share/sound/theme.ogg", ReadBytes(fixtures + "tone_stereo_44100.ogg"));
        WriteBytes(resources / "data/share/sound/fake.ogg", TextBytes("OggS, but no Vorbis"));
        ASSERT_EQ(QOR::MountRepository("data/share/sound"), QOR::kSuccess);
        ASSERT_TRUE(document.load_string(kSoundXml));
        library.LoadXml(document.child("sound"));
        group = library.FindGroup("sounds");
        ASSERT_NE(group, nullptr);
    }
    void TearDown() override {
        // As the game does at its end: the sounds go back before the sound manager closes.
        group->ReleaseSounds();
        library.Clear();
        QOR::PurgeResources();
        sounds->Shutdown();
        QCResourceTest::TearDown();
    }

    int32_t References(const char* name) { return manager.Find(name)->references; }

    QCSoundManager* sounds = nullptr;
    pugi::xml_document document;
    QCSoundLibrary library;
    QCSoundGroup* group = nullptr;
};

TEST_F(SoundGroups, EachDescriptionGetsTheSoundOfItsFile) {
    group->LoadSounds();
    QCSound* click = group->Find("click")->sound;
    QCSound* theme = group->Find("theme")->sound;
    ASSERT_NE(click, nullptr);
    ASSERT_NE(theme, nullptr);
    // "streamed" decodes the whole file; without it the sound streams.
    EXPECT_TRUE(click->IsWholeFile());
    EXPECT_FALSE(theme->IsWholeFile());
    EXPECT_EQ(theme->GetBufferCount(), 3);
    EXPECT_EQ(theme->GetChannels(), 2);
    // One file, one sound, a reference for each description that holds it.
    EXPECT_EQ(group->Find("again")->sound, click);
    EXPECT_EQ(References("data/share/sound click.ogg"), 2);
    EXPECT_EQ(References("data/share/sound theme.ogg"), 1);
    EXPECT_EQ(sounds->GetSoundCount(), 2u);
    // Bytes that are no Ogg Vorbis and a missing file leave their descriptions silent.
    EXPECT_EQ(group->Find("fake")->sound, nullptr);
    EXPECT_EQ(group->Find("gone")->sound, nullptr);
    EXPECT_EQ(library.PlaySound("click"), QOR::kSuccess);
    EXPECT_EQ(library.PlaySound("fake"), QOR::kFailed);

    // A second load only looks at the descriptions still without sound.
    group->LoadSounds();
    EXPECT_EQ(References("data/share/sound click.ogg"), 2);
    EXPECT_EQ(sounds->GetSoundCount(), 2u);
}

TEST_F(SoundGroups, ReleasedSoundsLeaveWithTheNextPurge) {
    group->LoadSounds();
    ASSERT_EQ(library.PlaySound("click"), QOR::kSuccess);
    QOR::PurgeResources();
    EXPECT_EQ(sounds->GetSoundCount(), 2u);
    group->ReleaseSounds();
    EXPECT_EQ(References("data/share/sound click.ogg"), 0);
    EXPECT_EQ(References("data/share/sound theme.ogg"), 0);
    EXPECT_EQ(group->Find("click")->sound, nullptr);
    QOR::PurgeResources();
    EXPECT_EQ(sounds->GetSoundCount(), 0u);
    EXPECT_FALSE(manager.Find("data/share/sound click.ogg")->loaded);
    // Nothing left to play, nothing freed to reach.
    EXPECT_EQ(library.PlaySound("click"), QOR::kFailed);
    group->ReleaseSounds();
    // And the sounds come back from the files.
    group->LoadSounds();
    EXPECT_NE(group->Find("click")->sound, nullptr);
    EXPECT_EQ(sounds->GetSoundCount(), 2u);
}

TEST_F(SoundGroups, WithoutARepositoryNothingLoads) {
    QOR::gResources = nullptr;
    group->LoadSounds();
    EXPECT_EQ(group->Find("click")->sound, nullptr);
    QOR::gResources = &manager;
}
}  // namespace
