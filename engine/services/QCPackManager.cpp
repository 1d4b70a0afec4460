/*
 * Owns all packs, sorted into an ordinary and a tutorial group, and carries progress between them
 * and a player. LoadPacks fills the groups; ApplyPlayerProgress then writes the saved values over
 * the packs, and SavePlayerProgress copies them back. SelectLevel sets the current pack, from
 * which GetNextPack and HasNextPack step within its group. The current pack is a plain pointer
 * into a group, so it is valid only until UnloadAll.
 */
#include "engine/services/QCPackManager.h"

#include <array>
#include <initializer_list>
#include <vector>

#include "engine/core/QORParse.h"
#include "engine/core/QORString.h"
#include "engine/resources/QORDirectory.h"
#include "engine/resources/QS_APP_PATHS.h"
#include "engine/services/QCLevel.h"
#include "engine/services/QCPlayer.h"

namespace {
// A copy of the listed keys the map holds.
QCPropertyMap CopyKeys(const QCPropertyMap& from, std::initializer_list<std::string_view> keys) {
    // A key missing from the source is left out of the copy, not filled with a default.
    QCPropertyMap copy;
    for (std::string_view key : keys)
        if (const QCProperty* property = from.Find(key)) copy.SetProperty(key, *property);
    return copy;
}
}  // namespace

QCPackManager::QCPackManager() {
    // Indexing creates the empty group, so both exist before anything is loaded.
    groups[kOrdinaryGroup];
    groups[kTutorialGroup];
}

bool QCPackManager::LoadPacks(const QCStringTable* strings, const std::string& packFile) {
    if (loaded) return false;
    std::vector<std::string> folders;
    QOR::ListDirectory(QOR::AppPaths().resourcesFolder, folders, QOR::kListFolders, "*");
    for (const std::string& folder : folders) {
        int32_t group = 0;
        if (folder.starts_with("tutorial"))
            group = kTutorialGroup;
        else if (folder.starts_with("pack"))
            group = kOrdinaryGroup;
        else
            continue;
        std::deque<QCPack>& packs = groups[group];
        // The pack is built in place because it cannot be copied, and a deque leaves earlier packs
        // where they are as it grows, so pointers to them stay valid.
        QCPack& pack = packs.emplace_back();
        // The group number doubles as the open flag: tutorial levels (1) start open, ordinary ones
        // (0) closed. GetNextPack and HasNextPack later read the flag back as the group number.
        pack.Load(folder, strings, static_cast<uint8_t>(group), packFile);
        // The size already includes this pack, so the first pack of each group gets number 1.
        pack.properties.SetUInt("number", static_cast<uint32_t>(packs.size()));
    }
    loaded = true;
    return true;
}

bool QCPackManager::UnloadAll() {
    if (!loaded) return false;
    // Unmounting comes before the clear, since it needs the names held by the packs and their
    // levels.
    for (auto& [number, packs] : groups)
        for (QCPack& pack : packs) pack.UnmountData();
    groups.clear();
    // It pointed into the groups just destroyed.
    currentPack = nullptr;
    loaded = false;
    return true;
}

void QCPackManager::ApplyPlayerProgress(const QCPlayer* player) {
    if (!player) return;
    for (auto& [number, packs] : groups) {
        for (QCPack& pack : packs) {
            // Starts from the pack file's values, so nothing of a previously applied player
            // remains in the pack's own properties. A pack this player has no record of keeps the
            // file's "is_lock".
            pack.Refresh();
            if (const QCPropertyMap* saved = player->FindPackProperties(pack.Name()))
                if (const QCProperty* lock = saved->Find("is_lock")) pack.properties.SetString("is_lock", lock->text);
            bool anyOpen = false;
            // A pack's levels are usually saved one after another in the player's map, in their
            // order: the entry after the last one found is tried before a search.
            auto next = player->levels.end();
            for (size_t i = 0; i < pack.levels.LevelCount(); ++i) {
                QCLevel* level = pack.levels.LevelAt(i);
                if (!level) continue;
                // These starting values stand for a level the player has not saved: open only in a
                // tutorial pack, no stars or score, and no best time. They are written even then,
                // replacing an earlier player's results.
                bool open = pack.levelsOpen == 1;
                uint32_t stars = 0;
                uint32_t score = 0;
                float time = QCLevel::kNoBestTime;
                const std::string& name = level->properties.GetString("name");
                // With "pack1.01" to "pack1.03" saved in a row, only the first needs a search. A
                // level that is not saved leaves the iterator at the end, so the one after it is
                // searched for again.
                if (next == player->levels.end() || next->first != name) next = player->levels.find(name);
                if (next != player->levels.end()) {
                    const QCPropertyMap* saved = &(next++)->second;
                    // The saved value overrides the group's default in both directions, so a
                    // tutorial level saved as closed stays closed.
                    if (const QCProperty* p = saved->Find("is_open")) open = p->intValue != 0;
                    if (const QCProperty* p = saved->Find("stars")) stars = p->uintValue;
                    if (const QCProperty* p = saved->Find("score")) score = p->uintValue;
                    // The best time is the player's own, as the other keys are; one that cannot be
                    // a time reads as none.
                    if (const QCProperty* p = saved->Find("time"); p && QOR::ParseFloat(time, p->text) && time < 0.0f)
                        time = QCLevel::kNoBestTime;
                }
                level->properties.SetBool("is_open", open);
                level->properties.SetUInt("stars", stars);
                level->properties.SetUInt("score", score);
                level->properties.SetFloat("time", time);
                anyOpen = anyOpen || open;
            }
            // The pack's open state is derived from its levels, not saved: one open level is
            // enough, and a pack without levels ends up closed whatever its file says.
            pack.properties.SetBool("is_open", anyOpen);
        }
    }
}

void QCPackManager::SavePlayerProgress(QCPlayer* player) const {
    if (!player) return;
    for (const auto& [number, packs] : groups) {
        for (const QCPack& pack : packs) {
            // Only the lock is stored for the pack itself, because its open state follows from the
            // levels saved below.
            player->SetPackProperties(pack.Name(), CopyKeys(pack.properties, {"is_lock"}));
            for (size_t i = 0; i < pack.levels.LevelCount(); ++i) {
                const QCLevel* level = pack.levels.LevelAt(i);
                if (!level) continue;
                player->SetLevelProperties(level->properties.GetString("name"),
                                           CopyKeys(level->properties, {"is_open", "stars", "score", "time"}));
            }
        }
    }
}

void QCPackManager::SelectLevel(std::string_view levelName) {
    std::array<std::string_view, 1> packName;
    // Room for one part is enough: "pack1.03" yields "pack1", while FindLevel below compares the
    // whole name.
    if (QOR::SplitViews(levelName, '.', packName.data(), packName.size()) == 0) return;
    QCPack* pack = FindPack(packName[0], kOrdinaryGroup);
    if (!pack) pack = FindPack(packName[0], kTutorialGroup);
    if (!pack) return;
    currentPack = pack;
    // If the pack has no such level, the pack still becomes current and its current level is the
    // default one, after which GetNextLevel answers the first level.
    pack->currentLevel = pack->FindLevel(levelName);
}

size_t QCPackManager::FindCurrent(const std::deque<QCPack>& group) const {
    size_t index = 0;
    if (currentPack)
        while (index < group.size() && group[index].Name() != currentPack->Name()) ++index;
    // Without a current pack the answer is the group's size, the same as for a name that is not
    // found.
    return currentPack ? index : group.size();
}

QCPack* QCPackManager::GetNextPack() {
    if (!currentPack) return &QCPack::Default();
    std::deque<QCPack>& group = GetGroup(currentPack->levelsOpen);
    // In a group of three, a current pack at index 1 gives 2, the last pack. From index 2 it gives
    // 3, which is outside the group, so the default pack is returned; HasNextPack tells the two
    // cases apart.
    const size_t next = FindCurrent(group) + 1;
    return next < group.size() ? &group[next] : &QCPack::Default();
}

bool QCPackManager::HasNextPack() const {
    if (!currentPack) return false;
    const std::deque<QCPack>& group = GetGroup(currentPack->levelsOpen);
    return FindCurrent(group) + 1 < group.size();
}

std::deque<QCPack>& QCPackManager::GetGroup(int32_t group) {
    auto found = groups.find(group);
    // A lookup with find, unlike indexing, adds no group for an unknown number. After UnloadAll
    // both groups are gone and this empty one is returned for them too.
    return found == groups.end() ? noPacks_ : found->second;
}

const std::deque<QCPack>& QCPackManager::GetGroup(int32_t group) const {
    auto found = groups.find(group);
    return found == groups.end() ? noPacks_ : found->second;
}

QCPack* QCPackManager::FindPack(std::string_view name, int32_t group) {
    // The constness removed here was added only by the call, as this method runs on a manager that
    // is not const.
    return const_cast<QCPack*>(FindPackConst(name, group));
}

const QCPack* QCPackManager::FindPackConst(std::string_view name, int32_t group) const {
    for (const QCPack& pack : GetGroup(group))
        if (pack.Name() == name) return &pack;
    return nullptr;
}

int32_t QCPackManager::GetTotalStars() const {
    int32_t total = 0;
    // Tutorial stars are left out of the total.
    for (const QCPack& pack : GetGroup(kOrdinaryGroup)) total += pack.GetTotalStars();
    return total;
}

int32_t QCPackManager::CountThreeStarLevels() const {
    int32_t count = 0;
    for (const QCPack& pack : GetGroup(kOrdinaryGroup)) count += pack.CountThreeStarLevels();
    return count;
}
