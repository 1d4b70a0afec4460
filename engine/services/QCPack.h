#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/QCPropertyMap.h"
#include "engine/gui/QCPagesItem.h"
#include "engine/services/QCLevelPages.h"

class QCLevel;
class QCStringTable;

// A folder of levels under the Resources folder: a tile of the packs screen whose own grid holds
// the pack's levels. The pack lives where it was built (the pack manager's lists hold it and the
// level tiles point into it), so it cannot be copied.
class QCPack : public QCPagesItem {
public:
    // The pack that lookups answer when they find none.
    static QCPack& Default();

    QCPack();
    QCPack(const QCPack&) = delete;
    QCPack& operator=(const QCPack&) = delete;
    ~QCPack() override;

    // Mounts the folder, folder + "/main" and folder + "/image", reads the pack file and
    // "pages.xml" from folder + "/main" (a missing one ends the process) and pairs the listed
    // level files with the grid's items in order.
    void Load(const std::string& folder, const QCStringTable* strings, uint8_t levelsOpenFlag,
              const std::string& packFile);
    void UnmountData() override;

    // "key" reads the pack's own property; "level.key" the property of the level of that name.
    QCProperty* GetProperty(std::string_view key) override;
    const QCProperty* GetPropertyConst(std::string_view key) const override;
    // The properties return to those the pack file gave; the levels keep theirs.
    void Refresh() override;

    // The first level of that exact name; the default level when none has it.
    QCLevel* FindLevel(std::string_view name) const;
    // The level after the current one (the first when the current one is the default level);
    // null when there is none.
    QCLevel* GetNextLevel() const;
    // Null for a pack without levels.
    QCLevel* GetFirstLevel() const;
    // The share of levels with stars; 0 for a pack without levels.
    float GetCompletedFraction() const;
    int32_t GetTotalStars() const;
    int32_t CountThreeStarLevels() const;
    // Opens the pack and its first level when the value reaches "condition_to_pass".
    bool TryUnlock(uint32_t value);

    const std::string& Name() const { return properties.GetString("name"); }

    uint8_t levelsOpen = 0;
    QCLevel* currentLevel = nullptr;
    QCLevelPages levels;
    QCPropertyMap loadedProperties;

private:
    void LoadPages(const std::string& folder);
    // A key without a full stop is the pack's own; otherwise the level named by the part before
    // the first full stop is asked for the part after it (up to the next full stop).
    const QCProperty* FindProperty(std::string_view key) const;
};
