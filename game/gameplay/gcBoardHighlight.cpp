/*
 * Keeps two textured bars crossing at one cell. Load sizes them and fixes one coordinate of each
 * at the board's corner; a selection change then rewrites the other coordinate from the cell's
 * centre and sets the shown flag, which Draw tests. The cursor leaving the grid or the selection
 * resetting only clears that flag. Load replaces both sprites, so AcquireResources has to come
 * after it.
 */
#include "game/gameplay/gcBoardHighlight.h"

#include "engine/core/QCEventDispatcher.h"
#include "engine/core/QORLog.h"
#include "game/gameplay/gcElement.h"
#include "game/gameplay/gcGameEvents.h"
#include "game/gameplay/gcLevelSettings.h"

namespace {
constexpr int32_t kMiddleLeft = 3;
constexpr int32_t kMiddleUp = 1;

// Assigning a fresh sprite drops whatever the bar held before, so the repeat flags, hot spot and
// size must be set after it.
void MakeBar(G_SPRITE& bar, std::string_view texture, int32_t hotSpot, float width, float height) {
    bar = G_SPRITE(texture);
    bar.state |= G_SPRITE::kRepeatU | G_SPRITE::kRepeatV;
    bar.SetHotSpot(hotSpot, 0.0f, 0.0f);
    bar.SetSize(width, height);
}
}  // namespace

gcBoardHighlight::gcBoardHighlight(QCEventDispatcher& dispatcher) {
    Listen(GEEvent::kSelectionChanged, Closure<gcElement*, GEElement::Type>::Of<&gcBoardHighlight::OnCellChanged>(this));
    Listen(GEEvent::kCursorLeftGrid, Closure<>::Of<&gcBoardHighlight::OnHide>(this));
    Listen(GEEvent::kSelectionResetting, Closure<>::Of<&gcBoardHighlight::OnHide>(this));
    dispatcher.AddListener(this);
}

bool gcBoardHighlight::Load(pugi::xml_node element, const gcLevelSettings& settings, std::string_view resourceName) {
    const pugi::xml_attribute verticalName = element.attribute("vertical");
    const pugi::xml_attribute horizontalName = element.attribute("horisontal");
    const pugi::xml_attribute shiftText = element.attribute("shift");
    // Checked before any member changes, so a failed load leaves the earlier bars and sizes as
    // they were.
    if (!verticalName || !horizontalName || !shiftText) {
        QOR::LogError(resourceName, "\"highlight\" needs \"vertical\", \"horisontal\" and \"shift\"");
        return false;
    }
    shown = 0;
    boardWidth = settings.boardWidth;
    boardHeight = settings.boardHeight;
    cellWidth = settings.cellWidth;
    cellHeight = settings.cellHeight;
    // Each bar spans the board one way and a single cell the other. With a board 400 wide and
    // cells 40 high, the horizontal bar is 400 by 40 and reaches 20 above and below the cell's
    // centre.
    MakeBar(horizontal, horizontalName.value(), kMiddleLeft, static_cast<float>(boardWidth), static_cast<float>(cellHeight));
    MakeBar(vertical, verticalName.value(), kMiddleUp, static_cast<float>(cellWidth), static_cast<float>(boardHeight));
    horizontal.transform->position.x = settings.topLeftX;
    vertical.transform->position.y = settings.topLeftY;
    return true;
}

void gcBoardHighlight::AcquireResources() {
    horizontal.AcquireTexture();
    horizontal.MapTexelsToSize();
    vertical.AcquireTexture();
    vertical.MapTexelsToSize();
}

void gcBoardHighlight::ReleaseResources() {
    horizontal.ReleaseTexture();
    vertical.ReleaseTexture();
}

void gcBoardHighlight::OnCellChanged(gcElement* cell, GEElement::Type) {
    // A null cell leaves the bars where they are and does not hide them.
    if (cell == nullptr) return;
    shown = 1;
    horizontal.transform->position.y = cell->CentreY();
    vertical.transform->position.x = cell->CentreX();
}

void gcBoardHighlight::OnHide() { shown = 0; }

void gcBoardHighlight::Draw() {
    if (!shown) return;
    horizontal.Draw();
    vertical.Draw();
}
