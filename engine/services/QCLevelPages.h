#pragma once
#include "engine/gui/QCPages.h"

class QCLevel;

// A pack's grid of levels: every node of its pages XML that no delegate claims becomes a level.
class QCLevelPages : public QCPages {
public:
    QCPagesItem* CreateItem(pugi::xml_node node, int32_t index) override;

    // The level at a position of the grid; null outside it.
    QCLevel* LevelAt(size_t index) const;
    size_t LevelCount() const { return items.size(); }
};
