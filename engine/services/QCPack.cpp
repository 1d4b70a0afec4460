/*
 * Builds one pack from its folder and answers questions about its levels. Load mounts the groups,
 * reads the pack file, lets the pages XML create the level tiles and then gives those tiles their
 * identity from the files in the folder. Lookups and star counts walk the same grid. Load also
 * keeps a copy of the pack's properties, to which Refresh returns before a player's progress is
 * applied.
 */
#include "engine/services/QCPack.h"

#include <array>
#include <vector>

#include "engine/core/QORString.h"
#include "engine/resources/QCResourceManager.h"
#include "engine/resources/QCXmlHandle.h"
#include "engine/resources/QORDirectory.h"
#include "engine/resources/QS_APP_PATHS.h"
#include "engine/services/QCLevel.h"

QCPack& QCPack::Default() {
    static QCPack pack;
    return pack;
}

QCPack::QCPack() {
    properties.SetString("name", "empty");
    properties.SetBool("is_open", false);
    properties.SetBool("is_lock", false);
    properties.SetString("inapp", "");
    properties.SetUInt("price");
    properties.SetUInt("condition_to_pass");
    properties.SetUInt("number");
}

QCPack::~QCPack() = default;

void QCPack::Load(const std::string& folder, const QCStringTable* strings, uint8_t levelsOpenFlag,
                  const std::string& packFile) {
    levelsOpen = levelsOpenFlag;
    // The groups are mounted first because the pack file and the pages XML are both read from
    // folder + "/main".
    QOR::MountRepository(folder.c_str());
    QOR::MountRepository((folder + "/main").c_str());
    QOR::MountRepository((folder + "/image").c_str());
    properties.SetString("name", folder);

    ReadItem(QCXmlHandle::Required(folder + "/main " + packFile).Root(), strings);

    LoadPages(folder);

    std::vector<std::string> files;
    QOR::ListDirectory(QOR::AppPaths().resourcesFolder + folder, files, QOR::kListFiles, "*");
    // Pairing is by position alone and stops at the shorter side. With 10 files and 12 tiles, the
    // last two tiles keep the name "empty" and stay closed.
    for (size_t i = 0; i < files.size() && i < levels.LevelCount(); ++i) {
        QCLevel* level = levels.LevelAt(i);
        if (!level) continue;
        const std::string& file = files[i];
        // A file "01.intro.xml" in "pack1" gives the stem "01", the name "pack1.01" and the path
        // "pack1 01.intro.xml". Without a full stop the whole file name is the stem.
        const std::string stem = file.substr(0, file.find('.'));
        level->properties.SetString("name", folder + "." + stem);
        level->properties.SetString("path", folder + " " + file);
        // Counted from 1, which GetNextLevel relies on.
        level->properties.SetUInt("number", static_cast<uint32_t>(i + 1));
        level->properties.SetBool("is_open", levelsOpen != 0);
        level->LoadTutorial(folder + "/tutorial/" + stem);
    }
    // Taken before any player's progress reaches the pack, so Refresh can undo one player's state
    // before the next is applied.
    loadedProperties = properties;
}

void QCPack::LoadPages(const std::string& folder) {
    levels.LoadFromFile(folder + "/main pages.xml");
}

void QCPack::UnmountData() {
    for (size_t i = 0; i < levels.LevelCount(); ++i)
        if (QCLevel* level = levels.LevelAt(i)) level->UnmountData();
    // The groups are found again by the pack's name, so "name" must still be the folder that Load
    // was given.
    const std::string name = Name();
    QOR::UnmountRepository((name + "/main").c_str());
    QOR::UnmountRepository((name + "/image").c_str());
    QOR::UnmountRepository(name.c_str());
}

const QCProperty* QCPack::FindProperty(std::string_view key) const {
    std::array<std::string_view, 2> parts;
    const size_t count = QOR::SplitViews(key, '.', parts.data(), parts.size());
    if (count == 0) return nullptr;
    if (count == 1) return properties.Find(parts[0]);
    // FindLevel does not return null, so an unknown level name puts the question to the default
    // level.
    return FindLevel(parts[0])->GetPropertyConst(parts[1]);
}

QCProperty* QCPack::GetProperty(std::string_view key) {
    return const_cast<QCProperty*>(FindProperty(key));
}

const QCProperty* QCPack::GetPropertyConst(std::string_view key) const {
    return FindProperty(key);
}

void QCPack::Refresh() {
    // Takes back the "is_open" that TryUnlock set on the pack, but not the one it set on the first
    // level.
    properties = loadedProperties;
}

QCLevel* QCPack::FindLevel(std::string_view name) const {
    for (size_t i = 0; i < levels.LevelCount(); ++i) {
        QCLevel* level = levels.LevelAt(i);
        if (level && level->properties.GetString("name") == name) return level;
    }
    return &QCLevel::Default();
}

QCLevel* QCPack::GetNextLevel() const {
    const QCLevel* current = currentLevel ? currentLevel : &QCLevel::Default();
    // "number" counts from 1 and LevelAt from 0, so a level's number is the index of its
    // successor: the level at index 2 has number 3, and LevelAt(3) is the fourth. For the last
    // level the index equals the count and the result is null.
    return levels.LevelAt(current->properties.GetUInt("number"));
}

QCLevel* QCPack::GetFirstLevel() const {
    return levels.LevelAt(0);
}

float QCPack::GetCompletedFraction() const {
    const size_t count = levels.LevelCount();
    // Avoids dividing zero by zero. Otherwise 3 levels with stars out of 12 give 0.25.
    if (count == 0) return 0.0f;
    size_t completed = 0;
    for (size_t i = 0; i < count; ++i)
        if (const QCLevel* level = levels.LevelAt(i); level && level->properties.GetUInt("stars") != 0) ++completed;
    return static_cast<float>(completed) / static_cast<float>(count);
}

int32_t QCPack::GetTotalStars() const {
    uint32_t total = 0;
    for (size_t i = 0; i < levels.LevelCount(); ++i)
        if (const QCLevel* level = levels.LevelAt(i)) total += level->properties.GetUInt("stars");
    return static_cast<int32_t>(total);
}

int32_t QCPack::CountThreeStarLevels() const {
    int32_t count = 0;
    for (size_t i = 0; i < levels.LevelCount(); ++i)
        if (const QCLevel* level = levels.LevelAt(i); level && level->properties.GetUInt("stars") == 3) ++count;
    return count;
}

bool QCPack::TryUnlock(uint32_t value) {
    QCLevel* first = GetFirstLevel();
    // The limit is inclusive: with a condition of 30, 30 opens the pack and 29 does not. A pack
    // without levels stays closed whatever the value.
    if (!first || value < properties.GetUInt("condition_to_pass")) return false;
    properties.SetBool("is_open", true);
    // The first level has to open too: saved progress holds no "is_open" for the pack, and
    // ApplyPlayerProgress works it out from the levels.
    first->properties.SetBool("is_open", true);
    return true;
}
