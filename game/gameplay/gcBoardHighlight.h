#pragma once
#include <pugixml.hpp>

#include <cstdint>
#include <string_view>

#include "engine/core/gListener.h"
#include "engine/graphics/G_SPRITE.h"
#include "game/gameplay/GEElement.h"

class QCEventDispatcher;
class gcElement;
class gcLevelSettings;

// Two translucent bars through the row and the column of the cell under the pointer (or at the
// end of the selection), shown from the moment the pointer reaches a cell until it leaves the
// board or the selection is thrown away.
class gcBoardHighlight : public gListener {
public:
    explicit gcBoardHighlight(QCEventDispatcher& dispatcher);

    // "vertical" and "horisontal" (the bars' textures) and "shift", whose value is not used;
    // false, reported against the resource, without any of them.
    bool Load(pugi::xml_node element, const gcLevelSettings& settings, std::string_view resourceName);
    void AcquireResources();
    void ReleaseResources();
    void Draw();

    uint8_t shown = 0;
    int32_t boardWidth = 0;
    int32_t boardHeight = 0;
    int32_t cellWidth = 0;
    int32_t cellHeight = 0;
    G_SPRITE horizontal;
    G_SPRITE vertical;

private:
    void OnCellChanged(gcElement* cell, GEElement::Type tool);
    void OnHide();
};
