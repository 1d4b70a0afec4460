// libFuzzer target: the input is read as sound.xml by the sound library over the shipped sounds,
// with no sound device (the game runs silent without one). Every group loads its sounds, takes a
// volume, starts and steps its playlist; every sound is played by name; all is given back.
// Run through tools/fuzz/run.sh.
#include <pugixml.hpp>

#include <cstdint>

#include "engine/resources/QCSoundLibrary.h"
#include "tools/fuzz/QCFuzzStage.h"

namespace {
constexpr int kPlaylistSteps = 4;

struct World {
    QCFuzzStage stage;

    World() { stage.MountAll(); }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static World world;
    world.stage.ReadXml(data, size, [&](pugi::xml_document& document) {
        const pugi::xml_node root = document.child("sound");
        QCSoundLibrary library;
        library.LoadXml(root);
        library.playlistEnabled = true;
        for (pugi::xml_node node : root.children()) {
            QCSoundGroup* group = library.FindGroup(node.attribute("name").as_string());
            if (group == nullptr) continue;
            group->LoadSounds();
            group->SetVolume(0.5f);
            group->StartPlaylist();
            for (int i = 0; i < kPlaylistSteps; ++i) {
                group->NextTrack();
                library.Update();
            }
            for (pugi::xml_node sound : node.children()) library.PlaySound(sound.attribute("name").as_string());
            group->ReleaseSounds();
        }
        library.Clear();
    });
    return 0;
}
