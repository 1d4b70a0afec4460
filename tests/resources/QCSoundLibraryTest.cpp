/*
 * Covers the sound library from its XML description to playback on OpenAL's null device. The XML
 * only yields descriptions, so the playback tests attach sounds made from a fixture file, then
 * play them by name or through a group's playlist. Time is simulated: each library update adds the
 * global frame time, while the sounds themselves run in real time and are driven to their end by
 * hand. Tests take the sounds they attach out of the manager again.
 */
#include "engine/resources/QCSoundLibrary.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>
#include <chrono>
#include <vector>

#include "engine/core/QORResult.h"
#include "engine/core/QS_APP_HOOKS.h"
#include "engine/platform/QCSound.h"
#include "engine/platform/QCSoundManager.h"

namespace {
std::vector<uint8_t> ReadFixture(const char* name) {
    std::ifstream in(std::string(QOR_FIXTURES_DIR) + "/platform/" + name, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The odd spots are deliberate: b stands before a to tell name order from file order, "win" and
// "spare" appear twice to show which one stays, and "counts" holds numbers that are not plain
// decimal.
constexpr const char* kSoundXml = R"(<sound>
  <group name="music">
    <snd name="b" path="data/share/sound/music b.ogg"/>
    <snd name="a" path="data/share/sound/music a.ogg" cnt_buffers="3"/>
  </group>
  <group name="sounds">
    <snd name="click" path="data/share/sound/sfx click.ogg" streamed="1" looped="Yes"/>
    <snd name="win" path="data/share/sound/sfx win.ogg" streamed="false" looped="no"/>
    <snd name="win" path="data/share/sound/sfx win2.ogg" streamed="T"/>
  </group>
  <group name="spare"><snd name="x" path="x.ogg"/></group>
  <group name="counts"><snd name="hex" path="h.ogg" cnt_buffers="0x10"/><snd name="odd" path="o.ogg" cnt_buffers="7a"/></group>
  <group name="spare"><snd name="y" path="y.ogg"/></group>
</sound>)";

TEST(SoundXml, GroupsAndSoundsReadAsWritten) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(kSoundXml));
    QCSoundLibrary library;
    EXPECT_EQ(library.FindGroup("music"), nullptr);
    library.LoadXml(doc.child("sound"));

    QCSoundGroup* music = library.FindGroup("music");
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->GetVolume(), 1.0f);
    const QS_SOUND_INFO* a = music->Find("a");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->path, "data/share/sound/music a.ogg");
    EXPECT_EQ(a->cnt_buffers, 3);
    EXPECT_FALSE(a->streamed);
    EXPECT_FALSE(a->looped);
    EXPECT_EQ(a->sound, nullptr);

    QCSoundGroup* sounds = library.FindGroup("sounds");
    ASSERT_NE(sounds, nullptr);
    EXPECT_TRUE(sounds->Find("click")->streamed);
    EXPECT_TRUE(sounds->Find("click")->looped);
    // The attribute is absent for this sound, which reads as 0.
    EXPECT_EQ(sounds->Find("click")->cnt_buffers, 0);
    // Three descriptions but two names, since the second "win" takes the place of the first.
    EXPECT_EQ(sounds->Size(), 2u);
    EXPECT_EQ(sounds->Find("win")->path, "data/share/sound/sfx win2.ogg");  // the later one replaces
    EXPECT_TRUE(sounds->Find("win")->streamed);

    // The later group of a name replaces the earlier one.
    ASSERT_NE(library.FindGroup("spare"), nullptr);
    EXPECT_EQ(library.FindGroup("spare")->Find("x"), nullptr);
    EXPECT_NE(library.FindGroup("spare")->Find("y"), nullptr);
    EXPECT_EQ(library.FindGroup("missing"), nullptr);

    // "cnt_buffers" is read in decimal: the leading number, no hexadecimal prefix.
    QCSoundGroup* counts = library.FindGroup("counts");
    ASSERT_NE(counts, nullptr);
    // Reading "0x10" stops at the x and leaves 0, not 16; "7a" stops at the a and leaves 7.
    EXPECT_EQ(counts->Find("hex")->cnt_buffers, 0);
    EXPECT_EQ(counts->Find("odd")->cnt_buffers, 7);
    library.Clear();
    EXPECT_EQ(library.FindGroup("music"), nullptr);
}

// Loads the descriptions but no sounds, so every sound pointer starts out null and a test decides
// which ones to fill with Give.
struct Library : ::testing::Test {
    QCSoundManager* manager = nullptr;
    QCSoundLibrary library;
    std::vector<uint8_t> click = ReadFixture("click_mono_44100.ogg");
    std::vector<uint8_t> tone = ReadFixture("tone_stereo_22050.ogg");

    void SetUp() override {
        setenv("ALSOFT_DRIVERS", "null", 0);
        manager = new QCSoundManager();
        ASSERT_EQ(manager->Open(), QOR::kSuccess);
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_string(kSoundXml));
        library.LoadXml(doc.child("sound"));
    }
    void TearDown() override {
        // The library goes first, so no description is left pointing at a sound when the manager
        // shuts down.
        library.Clear();
        manager->Shutdown();
    }
    // Makes a sound straight from bytes and hangs it on a description, without the repository and
    // its reference counts. The group and name must exist in the XML. The description only gets a
    // plain pointer, so the test removes the sound itself.
    QCSound* Give(const char* group, const char* name, const std::vector<uint8_t>& bytes, bool whole) {
        QCSound* sound = manager->CreateSound(bytes.data(), bytes.size(), 1, whole);
        library.FindGroup(group)->Find(name)->sound = sound;
        return sound;
    }
    // Runs the streaming thread's passes until the sound has stopped.
    void PlayOut(QCSound* sound) {
        // Gives up after 500 passes of at least 10 ms, about five seconds, so a sound that never
        // ends fails the test instead of hanging it.
        for (int i = 0; i < 500 && sound->HasStarted(); ++i) {
            manager->UpdateSounds();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ASSERT_FALSE(sound->HasStarted());
    }
};

TEST_F(Library, PlaySoundRestartsAtTheGroupVolume) {
    EXPECT_EQ(library.PlaySound("nothing"), QOR::kFailed);
    EXPECT_EQ(library.PlaySound("click"), QOR::kFailed);  // described but not loaded
    QCSound* sound = Give("sounds", "click", click, true);
    EXPECT_EQ(library.PlaySound("click"), QOR::kSuccess);
    EXPECT_TRUE(sound->IsPlaying());
    EXPECT_EQ(library.PlaySound("click"), QOR::kSuccess);  // again: stopped and started
    EXPECT_TRUE(sound->IsPlaying());
    // The restart has to reuse or give back the source of the first play; a second one in use
    // would be a leak.
    EXPECT_EQ(QOR::gSourcesInUse, 1);

    sound->Stop();
    library.FindGroup("sounds")->SetVolume(0.0f);
    // At volume zero the call still succeeds, but nothing starts and no source is taken.
    EXPECT_EQ(library.PlaySound("click"), QOR::kSuccess);
    EXPECT_FALSE(sound->HasStarted());
    EXPECT_EQ(QOR::gSourcesInUse, 0);
    library.FindGroup("sounds")->SetVolume(0.5f);  // no source: only stored
    EXPECT_EQ(library.FindGroup("sounds")->GetVolume(), 0.5f);
    manager->RemoveSound(sound);
}

TEST_F(Library, ALoopedDescriptionStillStopsAtItsEnd) {
    // "click" is described with looped="Yes": the flag stays in the description.
    ASSERT_TRUE(library.FindGroup("sounds")->Find("click")->looped);
    // Once decoded whole and once streamed, because the two reach their end in different ways and
    // neither may loop.
    for (bool whole : {true, false}) {
        QCSound* sound = Give("sounds", "click", click, whole);
        ASSERT_EQ(library.PlaySound("click"), QOR::kSuccess);
        ASSERT_TRUE(sound->HasStarted());
        PlayOut(sound);
        EXPECT_FALSE(sound->HoldsSource());
        EXPECT_EQ(QOR::gSourcesInUse, 0);
        // Taken off the description before the sound is removed, so the pointer never outlives it.
        library.FindGroup("sounds")->Find("click")->sound = nullptr;
        manager->RemoveSound(sound);
    }
}

TEST_F(Library, LibraryWithoutTheSoundsGroupPlaysNothing) {
    QCSoundLibrary empty;
    EXPECT_EQ(empty.PlaySound("click"), QOR::kFailed);
    empty.playlistEnabled = true;
    // With the playlist switched on but no group loaded, an update must simply do nothing.
    empty.Update();
}

TEST_F(Library, PlaylistMovesOnOnlyAfterTheTrackEndedAndWraps) {
    QCSoundGroup* music = library.FindGroup("music");
    QCSound* a = Give("music", "a", click, false);
    QCSound* b = Give("music", "b", click, false);
    library.playlistEnabled = true;
    library.playlistInterval = 2.5f;
    // This global is not reset by the fixture, so each playlist test sets its own step. With 1 s
    // per update and an interval of 2.5 s, the third update is the first to pass it.
    QOR::gHooks.frameTime = 1.0f;

    EXPECT_EQ(music->StartPlaylist(), QOR::kSuccess);
    EXPECT_EQ(music->GetCurrent()->name, "a");  // name order, not file order
    EXPECT_TRUE(a->HasStarted());
    library.Update();
    library.Update();
    library.Update();  // 3 s: the interval is reached, but "a" still plays
    EXPECT_EQ(music->GetCurrent()->name, "a");

    PlayOut(a);
    // The seconds counted while the track was playing do not carry over: after its end it again
    // takes three updates to move on.
    library.Update();
    library.Update();
    EXPECT_EQ(music->GetCurrent()->name, "a");  // 2 s of 2.5
    library.Update();
    EXPECT_EQ(music->GetCurrent()->name, "b");
    EXPECT_TRUE(b->HasStarted());

    PlayOut(b);
    for (int i = 0; i < 3; ++i) library.Update();
    EXPECT_EQ(music->GetCurrent()->name, "a");  // wrapped
    EXPECT_TRUE(a->HasStarted());
    a->Stop();
    manager->RemoveSound(a);
    manager->RemoveSound(b);
}

TEST_F(Library, SingleTrackRepeatsAndEmptyGroupsRefuse) {
    // A group without descriptions has no track to start with.
    EXPECT_EQ(QCSoundGroup().StartPlaylist(), QOR::kFailed);
    QCSoundGroup* spare = library.FindGroup("spare");
    QCSound* y = Give("spare", "y", click, true);
    library.playlistEnabled = true;
    library.playlistInterval = 2.5f;
    // One frame equals the interval exactly, so a single update must be enough to start the track
    // again.
    QOR::gHooks.frameTime = 2.5f;
    ASSERT_EQ(spare->StartPlaylist(), QOR::kSuccess);
    PlayOut(y);
    library.Update();
    EXPECT_TRUE(y->HasStarted());
    EXPECT_EQ(spare->GetCurrent()->name, "y");
    manager->RemoveSound(y);
}

TEST_F(Library, PlaylistSkipsDescriptionsWithoutSound) {
    QCSoundGroup* music = library.FindGroup("music");
    QCSound* b = Give("music", "b", click, true);
    library.playlistEnabled = true;
    library.playlistInterval = 1.0f;
    QOR::gHooks.frameTime = 1.0f;
    ASSERT_EQ(music->StartPlaylist(), QOR::kSuccess);  // "a" has no sound: nothing plays
    // "a" has nothing to wait for, so after one interval the playlist goes on to "b".
    library.Update();
    EXPECT_EQ(music->GetCurrent()->name, "b");
    EXPECT_TRUE(b->HasStarted());
    // The group holds one description with a sound and one without; setting the volume has to cope
    // with both.
    music->SetVolume(0.3f);
    manager->RemoveSound(b);
}
}  // namespace
