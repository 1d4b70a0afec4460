#pragma once
#include <pugixml.hpp>

#include <cstdint>
#include <deque>
#include <string>

#include "engine/gui/QCPagesItem.h"

// One level of a pack: a tile of the levels screen whose properties name the level file and keep
// the player's best result. Its identity ("name") is the pack folder, a full stop and the file
// name up to its first full stop.
class QCLevel : public QCPagesItem {
public:
    // The "time" of a level nobody has solved yet: every first win beats it.
    static constexpr float kNoBestTime = 9999.0f;

    // The level that lookups answer when they find none: index -1 and the defaults.
    static QCLevel& Default();

    QCLevel();
    // The item from the node without localising its labels, then the defaults over it.
    QCLevel(pugi::xml_node node, int32_t index);
    ~QCLevel() override;

    // The files of the level's tutorial folder, when there is one; the folder is then mounted.
    void LoadTutorial(const std::string& folder);
    void UnmountData() override;

    std::string tutorialFolder;
    std::deque<std::string> tutorialFiles;

private:
    void SetDefaults();
};
