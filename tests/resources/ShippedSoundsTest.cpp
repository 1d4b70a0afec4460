/*
 * Loads the game's sound description and audio files through the resource manager, the sound
 * library and the sound manager, and checks each listed sound. The fixture copies the shipped
 * folders into the test's resources, mounts them, opens the audio output and loads two groups,
 * "music" and "sounds". It also collects the names straight from the XML, so the tests compare the
 * library with the description and not with itself. Effects must be short and held whole, while
 * music must be streamed, which needs repeated update calls as it plays.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <thread>

#include "engine/core/QORResult.h"
#include "engine/platform/QCSound.h"
#include "engine/platform/QCSoundManager.h"
#include "engine/resources/QCSoundLibrary.h"
#include "tests/support/QORResourceTestSupport.h"

namespace {
// The game's own sound.xml and Ogg files, loaded through the sound library as the game loads them.
class ShippedSounds : public QCResourceTest {
protected:
    void SetUp() override {
        QCResourceTest::SetUp();
        // Makes OpenAL Soft use its null output, so no audio device is needed. The last argument 0
        // keeps a value already set in the environment. It has to come before Open, which starts
        // the audio.
        setenv("ALSOFT_DRIVERS", "null", 0);
        const std::filesystem::path shipped = QOR_RESOURCES_DIR;
        for (const char* folder : {"data/share/sound", "data/share/main/other"}) {
            std::filesystem::create_directories(resources / folder);
            std::filesystem::copy(shipped / folder, resources / folder, std::filesystem::copy_options::recursive);
            ASSERT_EQ(QOR::MountRepository(folder), QOR::kSuccess) << folder;
        }
        sounds = new QCSoundManager();
        ASSERT_EQ(sounds->Open(), QOR::kSuccess);
        pugi::xml_document* document = QOR::GetXml("data/share/main/other sound.xml");
        ASSERT_NE(document, nullptr);
        library.LoadXml(document->child("sound"));
        for (const pugi::xml_node& group : document->child("sound").children()) {
            // Names are copied into strings, because the document is released right after this
            // loop.
            std::set<std::string>& names = listed[group.attribute("name").value()];
            for (const pugi::xml_node& sound : group.children()) names.insert(sound.attribute("name").value());
        }
        QOR::ReleaseData(document);
        music = library.FindGroup("music");
        effects = library.FindGroup("sounds");
        ASSERT_NE(music, nullptr);
        ASSERT_NE(effects, nullptr);
        music->LoadSounds();
        effects->LoadSounds();
    }
    void TearDown() override {
        // A group is still null when SetUp stopped before finding it, and TearDown runs even then.
        // The sounds are released before the manager that plays them shuts down.
        if (music != nullptr) music->ReleaseSounds();
        if (effects != nullptr) effects->ReleaseSounds();
        library.Clear();
        QOR::PurgeResources();
        sounds->Shutdown();
        QCResourceTest::TearDown();
    }

    // Every description names a file that exists with exact case and opens as Ogg Vorbis.
    void ExpectAllLoaded(QCSoundGroup* group, const std::set<std::string>& names) {
        for (const std::string& name : names) {
            SCOPED_TRACE(name);
            // Three steps are checked apart, so a failure tells whether the description, the file
            // or the decoding is at fault.
            const QS_SOUND_INFO* info = group->Find(name);
            ASSERT_NE(info, nullptr);
            EXPECT_NE(manager.Find(info->path), nullptr) << info->path;
            ASSERT_NE(info->sound, nullptr) << info->path;
            EXPECT_GT(info->sound->GetTotalTime(), 0.0f);
        }
    }

    QCSoundManager* sounds = nullptr;
    QCSoundLibrary library;
    std::map<std::string, std::set<std::string>> listed;  // group name: its sounds' names
    QCSoundGroup* music = nullptr;
    QCSoundGroup* effects = nullptr;
};

// The names the game plays from the group "sounds".
const std::set<std::string> kEffectNames = {
    "fulltileclick", "emptytileclick", "errorclick", "levelwin", "levelloose", "levelshow", "btnclick",
    "buyclick", "hint", "star_one", "star_two", "star_three", "success_purchase_open"};

TEST_F(ShippedSounds, EveryEffectTheGamePlaysIsShortAndDecodedWhole) {
    // Compares the played names with the description; the checks below then cover all listed
    // effects, also those not in kEffectNames.
    for (const std::string& name : kEffectNames) EXPECT_EQ(listed["sounds"].count(name), 1u) << name;
    ExpectAllLoaded(effects, listed["sounds"]);
    for (const std::string& name : listed["sounds"]) {
        SCOPED_TRACE(name);
        QCSound* sound = effects->Find(name)->sound;
        ASSERT_NE(sound, nullptr);
        EXPECT_TRUE(sound->IsWholeFile());
        // The limit is one second, except for levelwin, which may take up to two.
        EXPECT_LT(sound->GetTotalTime(), name == "levelwin" ? 2.0f : 1.0f);
        // Playing goes by name through the library, and the next check looks at the object found
        // in the group, so both must lead to the same sound.
        EXPECT_EQ(library.PlaySound(name), QOR::kSuccess);
        EXPECT_TRUE(sound->IsPlaying());
        sound->Stop();
    }
}

TEST_F(ShippedSounds, MusicTracksStreamForOneToTwoMinutes) {
    // Guards the loops below, which would pass without checking anything if the list were empty.
    ASSERT_GE(listed["music"].size(), 2u);
    ExpectAllLoaded(music, listed["music"]);
    for (const std::string& name : listed["music"]) {
        SCOPED_TRACE(name);
        QCSound* track = music->Find(name)->sound;
        ASSERT_NE(track, nullptr);
        EXPECT_FALSE(track->IsWholeFile());
        EXPECT_EQ(track->GetChannels(), 2);
        EXPECT_GE(track->GetTotalTime(), 60.0f);
        EXPECT_LE(track->GetTotalTime(), 120.0f);
        // A few passes of the streaming thread decode chunk after chunk while the track plays on.
        track->Stop();
        // A false result is what a successful start gives here.
        ASSERT_FALSE(track->Play());
        // Thirty passes with pauses of 10 ms keep the track going for at least 0.3 seconds, with
        // the test itself calling the update.
        for (int pass = 0; pass < 30; ++pass) {
            sounds->UpdateSounds();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        EXPECT_TRUE(track->IsPlaying());
        track->Stop();
    }
}
}  // namespace
