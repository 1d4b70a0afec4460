#pragma once
#include <pugixml.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

class QCSound;

// One sound of sound.xml. "streamed" set means the sound is decoded whole before it plays;
// unset, it streams in chunks.
struct QS_SOUND_INFO {
    std::string name;
    std::string path;  // resource name of the Ogg Vorbis file
    bool looped = false;
    bool streamed = false;
    int32_t cnt_buffers = 0;
    QCSound* sound = nullptr;  // held through the repository entry; none until loaded

    void ReadXml(const pugi::xml_node& node);
};

// A named group of sounds with one volume, and the playlist that plays them in name order.
class QCSoundGroup {
public:
    void LoadXml(const pugi::xml_node& node);
    // Gives every description without a sound the sound of its path's repository entry, with
    // one reference held; a missing or unplayable file leaves the description silent.
    void LoadSounds();
    // Takes back the references of LoadSounds; the descriptions are left without sound, as a
    // purge may now free them.
    void ReleaseSounds();
    void Clear();
    QS_SOUND_INFO* Find(std::string_view name);

    // Applied to every sound of the group that holds a source, and to each one the library starts.
    void SetVolume(float value);
    float GetVolume() const { return volume; }

    // -1 for an empty group; else starts the first sound in name order.
    int32_t StartPlaylist();
    // Once the current sound has stopped, moves on to the next one, wrapping to the first.
    void NextTrack();
    bool IsPlaylistActive() const { return playlistActive; }
    const QS_SOUND_INFO* GetCurrent() const { return current; }
    size_t Size() const { return infos.size(); }

    // Stops the sound, starts it from its beginning and gives it the group's volume; nothing for
    // no sound or a volume of 0 or below.
    void Restart(QCSound* sound) const;

private:
    std::map<std::string, std::unique_ptr<QS_SOUND_INFO>, std::less<>> infos;
    float volume = 1.0f;
    bool playlistActive = false;
    QS_SOUND_INFO* current = nullptr;
};

// The groups of sound.xml ("music" and "sounds"): effects played by name, music as a playlist.
class QCSoundLibrary {
public:
    void LoadXml(const pugi::xml_node& node);
    void Clear();
    QCSoundGroup* FindGroup(std::string_view name);

    // -1 when the group "sounds", the sound or its loaded sound is missing; else 1, also when the
    // group's volume keeps it silent.
    int32_t PlaySound(std::string_view name);
    // Once per frame: every playlistInterval seconds each active playlist may move on.
    void Update();

    bool playlistEnabled = false;
    float playlistInterval = 0.0f;
    float playlistElapsed = 0.0f;

private:
    std::map<std::string, std::unique_ptr<QCSoundGroup>, std::less<>> groups;
};
