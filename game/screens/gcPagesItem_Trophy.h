#pragma once
#include <pugixml.hpp>

#include <cstdint>

#include "engine/core/gListener.h"
#include "engine/gui/QCPagesItem.h"

class G_TROPHY;
class QCStringTable;

// One trophy of the trophies grid, named by the item's property "trophy": its name, description
// and bonus, and the open or the closed picture as the trophy is achieved or not. It hears every
// achievement for as long as it lives, so that it is right whenever the grid is shown.
// GUI ids: 0 closed picture, 1 open picture, 2 name, 3 description, 4 bonus.
class gcPagesItem_Trophy : public QCPagesItem, public gListener {
public:
    static constexpr int32_t kClosedPicture = 0;
    static constexpr int32_t kOpenPicture = 1;
    static constexpr int32_t kName = 2;
    static constexpr int32_t kDescription = 3;
    static constexpr int32_t kBonus = 4;

    gcPagesItem_Trophy(pugi::xml_node node, int32_t index, const QCStringTable* strings);

    void AcquireResources() override;
    void Refresh() override;

private:
    // Null when the item names no trophy of the list.
    G_TROPHY* FindTrophy() const;
    void ShowAchieved(bool achieved);
    void OnTrophyAchieved(G_TROPHY* trophy);

    const QCStringTable* strings;
};
