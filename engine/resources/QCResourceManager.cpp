/*
 * Keeps the entries of the main folder and of each mounted group, and finds, counts and frees the
 * objects they hold. Releasing only lowers a count; the freeing is left to Purge. Unmounting
 * something still in use therefore records a request, which a later Purge completes. Entry lookups
 * store their result in lastFound, a plain pointer that has to be cleared before its entry is
 * erased. The mutex must be recursive, because methods call one another, and the functions in QOR
 * call methods, with the lock already held.
 */
#include "engine/resources/QCResourceManager.h"

#include <pugixml.hpp>

#include <algorithm>
#include <set>

#include "engine/core/QORLog.h"
#include "engine/core/QORResult.h"
#include "engine/core/QS_APP_HOOKS.h"
#include "engine/platform/QCRenderer.h"
#include "engine/platform/QORFileSystem.h"
#include "engine/platform/QORProcess.h"
#include "engine/resources/QORDirectory.h"
#include "engine/resources/QORZipPack.h"
#include "engine/resources/QS_APP_PATHS.h"

namespace {
// A group name is a path inside the Resources folder; it may not climb out of it.
bool StaysInside(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.front() == '\\') return false;
    size_t start = 0;
    // Pieces are compared whole: "data/../x" fails at its second piece, while "a..b" passes. With
    // a trailing separator start equals the size, and the last piece is empty. Setting end to the
    // size for the last piece pushes start past it, which ends the loop.
    while (start <= name.size()) {
        size_t end = name.find_first_of("/\\", start);
        if (end == std::string_view::npos) end = name.size();
        if (name.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

// Zip entries are only looked up, never written out, but names that would climb out of their
// folder or start at the root are no names of content.
bool IsSafeEntryName(std::string_view name) {
    return !name.empty() && name.front() != '/' && name.front() != '\\' && StaysInside(name);
}

// Splits at single spaces as the text utilities do: empty pieces between spaces count, a space at
// the very end adds no piece. Only the first two pieces are kept.
size_t SplitAtSpaces(std::string_view text, std::string_view& first, std::string_view& second) {
    size_t count = 0;
    // "data/en strings.xml" gives 2 pieces, "a b c" gives 3, "a  b" with two spaces also gives 3
    // (the middle one empty), and "a " gives 1. An empty text gives 0 and leaves both views
    // untouched.
    while (!text.empty()) {
        size_t space = text.find(' ');
        std::string_view piece = text.substr(0, space);
        if (count == 0) first = piece;
        if (count == 1) second = piece;
        ++count;
        if (space == std::string_view::npos) break;
        text.remove_prefix(space + 1);
    }
    return count;
}
}  // namespace

bool QCResourceManager::MountMain() {
    auto guard = Lock();
    std::vector<std::string> names;
    QOR::ListDirectory(QOR::AppPaths().resourcesFolder, names, QOR::kListFiles, "*");
    if (names.empty()) return false;
    for (auto name = names.rbegin(); name != names.rend(); ++name) {
        // This lookup covers the groups as well, so a file whose name a mounted group already has
        // gets no main entry. It also moves lastFound.
        if (FindByFileName(*name)) continue;
        mainEntries.emplace(*name, QS_RESOURCE::Create(*name));
    }
    QOR::RaiseHook(QOR::gHooks.onResourceError);
    return true;
}

int32_t QCResourceManager::MountGroup(const std::string& name) {
    auto guard = Lock();
    if (!StaysInside(name)) {
        QOR::LogError(name, "a group must be a folder or zip pack inside the Resources folder");
        return QOR::kFailed;
    }
    const std::string path = QOR::AppPaths().resourcesFolder + name;
    std::vector<std::string> listed;
    std::vector<QOR::QS_ZIP_POSITION> positions;
    if (QOR::IsFile(path)) {
        if (QOR::GetArchiveType(path) == QOR::kZipArchive) {
            QOR::ListZipEntries(path, listed, &positions);
        } else {
            QOR::LogWarning(path, "is neither a folder nor a zip pack");
        }
    } else if (QOR::IsFolder(path)) {
        QOR::ListDirectory(path, listed, QOR::kListFiles, "*");
    } else {
        QOR::LogWarning(path, "no such folder or zip pack");
        return QOR::kFailed;
    }
    // A folder listing fills no positions; the resize gives each listed name one, so that the same
    // index is valid in both vectors.
    positions.resize(listed.size());

    // The first of two entries with one name is the one a walk through the pack finds.
    std::vector<size_t> accepted;
    // The views point into the strings of listed, which must not change while the set is in use.
    // Accepted holds indices rather than names, so each entry can still be paired with its zip
    // position.
    std::set<std::string_view> seen;
    for (size_t i = 0; i < listed.size(); ++i) {
        if (!IsSafeEntryName(listed[i])) {
            QOR::LogWarning(path, "skips the entry named \"" + listed[i] + "\", which leaves its folder");
            continue;
        }
        if (seen.insert(listed[i]).second) accepted.push_back(i);
    }
    if (accepted.empty()) return QOR::kFailed;

    QCResourceGroup* group = FindGroup(name);
    if (group) {
        // Mounting again cancels an unmount that was still waiting for a purge, for the group and
        // for its entries.
        group->unmountRequested = false;
        for (auto& [fileName, entry] : group->entries) entry->unloadRequested = false;
        // Only the counts are compared. A group of 3 entries whose pack now lists 4 usable names
        // goes on to the loop below, which adds what is new and leaves the existing entries alone.
        if (group->entries.size() == accepted.size()) return QOR::kAlreadyMounted;
    } else {
        auto created = std::make_unique<QCResourceGroup>();
        created->name = name;
        created->password = password;
        group = created.get();
        groups.push_back(std::move(created));
    }
    for (size_t i : accepted) {
        // An entry already known keeps its object, so that its holders can still release it.
        if (group->entries.contains(listed[i])) continue;
        auto entry = QS_RESOURCE::Create(listed[i]);
        entry->groupName = name;
        entry->password = password;
        entry->zipPosition = positions[i];
        group->entries.emplace(listed[i], std::move(entry));
    }
    return QOR::kSuccess;
}

// A loaded entry stays findable with its request set, and Purge erases it once it has been
// released. The result is false as long as such entries remain.
bool QCResourceManager::UnmountMain() {
    auto guard = Lock();
    for (auto entry = mainEntries.begin(); entry != mainEntries.end();) {
        entry->second->unloadRequested = true;
        if (entry->second->loaded) {
            ++entry;
        } else {
            if (lastFound == entry->second.get()) lastFound = nullptr;
            entry = mainEntries.erase(entry);
        }
    }
    return mainEntries.empty();
}

void QCResourceManager::UnmountGroup(std::string_view name) {
    auto guard = Lock();
    auto found = std::find_if(groups.begin(), groups.end(), [&](const auto& group) { return group->name == name; });
    if (found == groups.end()) return;
    QCResourceGroup& group = **found;
    group.unmountRequested = true;
    for (auto& [fileName, entry] : group.entries) entry->unloadRequested = true;
    // The requests set above stay on the group and its entries, and Purge reads the group's flag
    // to finish the job.
    if (group.HasLoadedEntry()) return;
    // This has to come before the erase, since it reads the entry that lastFound points to.
    if (lastFound && lastFound->groupName == group.name) lastFound = nullptr;
    groups.erase(found);
}

QS_RESOURCE* QCResourceManager::Find(std::string_view resourceName) {
    auto guard = Lock();
    if (resourceName.empty()) return lastFound = nullptr;
    std::string_view groupName, fileName;
    size_t pieces = SplitAtSpaces(resourceName, groupName, fileName);
    if (pieces > 2) return lastFound = nullptr;
    if (pieces == 2) {
        // Once the first piece names a mounted group, the answer is final, even when the group
        // lacks the file. If there is no such group, the whole text is tried as a file name, so a
        // name like "other sound.xml" can still be found.
        if (QCResourceGroup* group = FindGroup(groupName)) return lastFound = group->Find(fileName);
    }
    return FindByFileName(resourceName);
}

// The main table wins over the groups, and an earlier mounted group over a later one. A caller who
// needs a particular group's file has to name the group, as QCLanguageManager does for
// strings.xml.
QS_RESOURCE* QCResourceManager::FindByFileName(std::string_view fileName) {
    auto guard = Lock();
    if (auto found = mainEntries.find(fileName); found != mainEntries.end()) return lastFound = found->second.get();
    for (const auto& group : groups) {
        if (QS_RESOURCE* entry = group->Find(fileName)) return lastFound = entry;
    }
    return lastFound = nullptr;
}

QS_RESOURCE* QCResourceManager::FindByData(const void* data) {
    auto guard = Lock();
    if (!data) return lastFound = nullptr;
    for (const auto& [fileName, entry] : mainEntries) {
        if (entry->data == data) return lastFound = entry.get();
    }
    for (const auto& group : groups) {
        if (QS_RESOURCE* entry = group->FindByData(data)) return lastFound = entry;
    }
    return lastFound = nullptr;
}

QCResourceGroup* QCResourceManager::FindGroup(std::string_view name) {
    auto guard = Lock();
    for (const auto& group : groups) {
        if (group->name == name) return group.get();
    }
    return nullptr;
}

void QCResourceManager::AddReference(QS_RESOURCE* entry) {
    auto guard = Lock();
    if (entry) ++entry->references;
}

// A count going from 2 to 1 answers false, and from 1 to 0 true. The object stays in its entry
// even then, so it can be handed out again until a purge runs. Data that no entry holds also
// answers false.
bool QCResourceManager::Release(const void* data) {
    auto guard = Lock();
    QS_RESOURCE* entry = FindByData(data);
    if (!entry) return false;
    if (--entry->references >= 1) return false;
    ++releasedCount;
    return true;
}

int32_t QCResourceManager::Purge() {
    auto guard = Lock();
    int32_t unused = 0;
    bool freed = false;
    auto release = [&](QS_RESOURCE& entry) {
        // This has to be read before ReleaseIfUnused, which may change the state. Entries that
        // held nothing can still add to unused, but they do not set freed, so a purge that found
        // nothing to free skips returning memory to the system.
        const bool held = entry.loaded || entry.kind != QS_RESOURCE::kNothing;
        const bool released = entry.ReleaseIfUnused();
        freed = freed || (released && held);
        unused += released;
        return released;
    };
    for (auto group = groups.begin(); group != groups.end();) {
        // Entries of a group are never erased singly: they stay as empty records for later lookups
        // until the whole group goes.
        for (auto& [fileName, entry] : (*group)->entries) release(*entry);
        // A group whose unmounting waited for its objects goes once they are all released.
        if ((*group)->unmountRequested && !(*group)->HasLoadedEntry()) {
            if (lastFound && lastFound->groupName == (*group)->name) lastFound = nullptr;
            group = groups.erase(group);
        } else {
            ++group;
        }
    }
    for (auto entry = mainEntries.begin(); entry != mainEntries.end();) {
        // The release runs for every main entry because it stands first in the condition; only one
        // that is also marked for unloading leaves the table.
        if (release(*entry->second) && entry->second->unloadRequested) {
            if (lastFound == entry->second.get()) lastFound = nullptr;
            entry = mainEntries.erase(entry);
        } else {
            ++entry;
        }
    }
    // What the purge freed is worth something only once the system has it back.
    if (freed) QOR::ReturnFreedMemory();
    return unused;
}

QS_RESOURCE* QCResourceManager::LastFound() {
    auto guard = Lock();
    return lastFound;
}

int32_t QCResourceManager::ReleasedCount() {
    auto guard = Lock();
    return releasedCount;
}

size_t QCResourceManager::GroupCount() {
    auto guard = Lock();
    return groups.size();
}

size_t QCResourceManager::MainEntryCount() {
    auto guard = Lock();
    return mainEntries.size();
}

namespace QOR {
QCResourceManager* gResources = nullptr;

int32_t MountRepository(const char* name) {
    if (!name || !gResources) return kFailed;
    // An empty Resources folder answers 0, which is distinct from kFailed. For groups,
    // kAlreadyMounted is passed through, so callers should test for kFailed rather than for
    // kSuccess.
    if (name[0] == '\0') return gResources->MountMain() ? kSuccess : 0;
    return gResources->MountGroup(name);
}

void UnmountRepository(const char* name) {
    if (!name || !gResources) return;
    if (name[0] == '\0') {
        gResources->UnmountMain();
    } else {
        gResources->UnmountGroup(name);
    }
}

pugi::xml_document* GetXml(std::string_view resourceName) {
    if (!gResources) return nullptr;
    // The lock spans the lookup, the parsing and the new reference. Otherwise a purge on the other
    // thread could free the document before it is counted. Each document returned needs one
    // matching ReleaseData.
    auto guard = gResources->Lock();
    QS_RESOURCE* entry = gResources->Find(resourceName);
    if (!entry) return nullptr;
    pugi::xml_document* document = entry->GetXml();
    if (document) ++entry->references;
    return document;
}

QS_TEXTURE* GetTexture(QS_RESOURCE* entry) {
    QS_TEXTURE* fallback = gRenderer ? gRenderer->defaultTexture : nullptr;
    if (!entry || !gRenderer || !gResources) return fallback;
    auto guard = gResources->Lock();
    if (entry->kind == QS_RESOURCE::kTexture) return static_cast<QS_TEXTURE*>(entry->data);
    // An entry that already holds another kind of object, such as a parsed document, keeps it:
    // overwriting data would take it from its holders.
    if (entry->kind != QS_RESOURCE::kNothing && entry->kind != QS_RESOURCE::kRawBytes) return fallback;
    if (entry->LoadData(AppPaths()) != kSuccess || entry->kind != QS_RESOURCE::kRawBytes) {
        entry->FreeData();
        return fallback;
    }
    // The worker may get here: the renderer decodes now and uploads on the main thread.
    QS_TEXTURE* texture = gRenderer->LoadTextureFromMemory(entry->data, size_t(entry->size));
    // The raw bytes go as soon as the renderer has read them, and before data is overwritten
    // below, while the entry still points to them.
    entry->FreeData();
    if (!texture || texture == fallback) {
        LogWarning(entry->groupName.empty() ? entry->fileName : entry->groupName + " " + entry->fileName,
                   "is not a picture; the default texture stands in");
        return fallback;
    }
    // From here on FindByData matches the texture's address, which is how ReleaseTexture gets back
    // to this entry. The count is untouched, so a caller who keeps the texture must call
    // AddReference, or the next purge may free it.
    entry->data = texture;
    entry->kind = QS_RESOURCE::kTexture;
    entry->loaded = true;
    return texture;
}

bool ReleaseData(const void* data) { return gResources && gResources->Release(data); }

bool ReleaseTexture(const QS_TEXTURE* texture) {
    if (!texture || (gRenderer && texture == gRenderer->defaultTexture)) return false;
    return ReleaseData(texture);
}

bool ReleaseResource(const void* data) { return ReleaseData(data); }

int32_t PurgeResources() { return gResources ? gResources->Purge() : 0; }
}  // namespace QOR
