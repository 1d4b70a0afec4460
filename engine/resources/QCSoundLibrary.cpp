/*
 * Reads the sound groups from XML, ties their descriptions to sounds held by the repository, and
 * plays them singly or as a playlist. LoadXml comes first and creates descriptions without sound;
 * LoadSounds then fills them and takes one reference for each. ReleaseSounds gives those
 * references back and has to run before Clear, which drops the descriptions without releasing
 * anything. Update drives the playlists through NextTrack.
 */
#include "engine/resources/QCSoundLibrary.h"

#include "engine/core/QORLog.h"
#include "engine/core/QORParse.h"
#include "engine/core/QORResult.h"
#include "engine/core/QS_APP_HOOKS.h"
#include "engine/platform/QCSound.h"
#include "engine/resources/QCResourceManager.h"

void QS_SOUND_INFO::ReadXml(const pugi::xml_node& node) {
    name = node.attribute("name").as_string();
    path = node.attribute("path").as_string();
    // pugixml's booleans are true when the first character is 1, t, T, y or Y.
    looped = node.attribute("looped").as_bool();
    streamed = node.attribute("streamed").as_bool();
    // Decimal only: pugixml's own integer reader would take "0x10" as sixteen.
    cnt_buffers = 0;
    QOR::ParseInt(cnt_buffers, node.attribute("cnt_buffers").value());
}

void QCSoundGroup::LoadXml(const pugi::xml_node& node) {
    for (const pugi::xml_node& child : node.children()) {
        if (child.type() != pugi::node_element) continue;
        auto info = std::make_unique<QS_SOUND_INFO>();
        info->ReadXml(child);
        const std::string key = info->name;
        // The assignment below destroys an earlier description of the same name, so current must
        // not go on pointing to it.
        if (auto found = infos.find(key); found != infos.end() && found->second.get() == current) current = nullptr;
        infos[key] = std::move(info);
    }
}

void QCSoundGroup::LoadSounds() {
    QCResourceManager* repository = QOR::gResources;
    if (repository == nullptr) return;
    // The loading worker may do this while the main thread uses the repository.
    auto guard = repository->Lock();
    for (auto& [name, info] : infos) {
        // Skipping filled descriptions keeps it at one reference each when this runs again. Two
        // descriptions with the same path still take two references on one entry.
        if (info->sound != nullptr) continue;
        QS_RESOURCE* entry = repository->Find(info->path);
        if (entry == nullptr) {
            QOR::LogWarning(info->path, "is missing; the sound \"" + name + "\" stays silent");
            continue;
        }
        // sound.xml's "streamed" asks for the whole file decoded before the sound plays.
        QCSound* sound = entry->GetSound(info->cnt_buffers, info->streamed);
        if (sound == nullptr) continue;
        repository->AddReference(entry);
        info->sound = sound;
    }
}

void QCSoundGroup::ReleaseSounds() {
    for (auto& [name, info] : infos) {
        if (info->sound == nullptr) continue;
        QOR::ReleaseData(info->sound);
        // Clearing the pointer keeps a second call from giving the same reference back twice.
        info->sound = nullptr;
    }
}

void QCSoundGroup::Clear() {
    infos.clear();
    current = nullptr;
    playlistActive = false;
}

QS_SOUND_INFO* QCSoundGroup::Find(std::string_view name) {
    auto found = infos.find(name);
    return found != infos.end() ? found->second.get() : nullptr;
}

void QCSoundGroup::SetVolume(float value) {
    volume = value;
    for (auto& [name, info] : infos) {
        if (info->sound != nullptr) info->sound->SetGain(volume);
    }
}

void QCSoundGroup::Restart(QCSound* sound) const {
    // At volume 0 not even Stop is called, so a sound that is already playing is left as it is.
    if (sound == nullptr || volume <= 0.0f) return;
    sound->Stop();
    sound->Play();
    sound->SetGain(volume);
}

int32_t QCSoundGroup::StartPlaylist() {
    if (infos.empty()) return QOR::kFailed;
    current = infos.begin()->second.get();
    // The first description may have no sound; Restart then does nothing, and the playlist still
    // becomes active so that NextTrack can move past it.
    Restart(current->sound);
    playlistActive = true;
    return QOR::kSuccess;
}

void QCSoundGroup::NextTrack() {
    if (!playlistActive || current == nullptr || infos.empty()) return;
    if (current->sound != nullptr && current->sound->HasStarted()) return;
    // Finds the first name after the current one. With "a", "b" and "c", "c" leads to the end and
    // wraps to "a"; a single track follows itself.
    auto next = infos.upper_bound(current->name);
    if (next == infos.end()) next = infos.begin();
    current = next->second.get();
    Restart(current->sound);
}

void QCSoundLibrary::LoadXml(const pugi::xml_node& node) {
    for (const pugi::xml_node& child : node.children()) {
        if (child.type() != pugi::node_element) continue;
        auto group = std::make_unique<QCSoundGroup>();
        group->LoadXml(child);
        // A group whose name is already present is replaced whole, not merged, which ends pointers
        // obtained from FindGroup for the old one.
        groups[child.attribute("name").as_string()] = std::move(group);
    }
}

void QCSoundLibrary::Clear() { groups.clear(); }

QCSoundGroup* QCSoundLibrary::FindGroup(std::string_view name) {
    auto found = groups.find(name);
    return found != groups.end() ? found->second.get() : nullptr;
}

int32_t QCSoundLibrary::PlaySound(std::string_view name) {
    QCSoundGroup* group = FindGroup("sounds");
    if (group == nullptr) return QOR::kFailed;
    QS_SOUND_INFO* info = group->Find(name);
    if (info == nullptr || info->sound == nullptr) return QOR::kFailed;
    group->Restart(info->sound);
    return QOR::kSuccess;
}

void QCSoundLibrary::Update() {
    if (!playlistEnabled) return;
    playlistElapsed += QOR::gHooks.frameTime.load(std::memory_order_relaxed);
    if (playlistElapsed < playlistInterval) return;
    // The surplus is dropped: with an interval of 2 and frames of 0.75, the third frame reaches
    // 2.25, steps the playlists and starts again from 0.
    playlistElapsed = 0.0f;
    for (auto& [name, group] : groups) {
        if (group->IsPlaylistActive()) group->NextTrack();
    }
}
