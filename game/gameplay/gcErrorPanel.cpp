/*
 * Answers wrong-cell events with marks in a grid of slots and takes marks back on undo. A mark
 * first waits as a timer in waitingMarks; Update runs that queue, and a finished timer calls
 * ShowMark, which puts an animated copy into shownMarks. The count covers both lists, while errors
 * past the allowance only raise beyond. The grid step uses the mark's size, so AcquireResources
 * has to follow Load before marks are placed.
 */
#include "game/gameplay/gcErrorPanel.h"

#include <string>

#include "engine/core/QCEventDispatcher.h"
#include "engine/core/QORLog.h"
#include "engine/core/QORParse.h"
#include "engine/graphics/QCBot.h"
#include "engine/graphics/QORBotQueue.h"
#include "game/gameplay/gcElement.h"
#include "game/gameplay/gcStartAnimation.h"

namespace {
bool Fail(std::string_view resourceName, const std::string& message) {
    QOR::LogError(resourceName, "\"error_panel\": " + message);
    return false;
}

bool ReadPair(pugi::xml_node element, const char* name, int32_t low, int32_t high, int32_t& first, int32_t& second) {
    const pugi::xml_attribute attribute = element.attribute(name);
    if (!attribute) return false;
    // Starts one below the range, so a number the parser leaves unwritten is refused: "grid"
    // starts at 0, its lowest value being 1.
    QOR::IntPair pair{low - 1, low - 1};
    QOR::ParseIntPair(pair, attribute.value());
    if (pair.x < low || pair.x > high || pair.y < low || pair.y > high) return false;
    first = pair.x;
    second = pair.y;
    return true;
}
}  // namespace

gcErrorPanel::gcErrorPanel(QCEventDispatcher& dispatcher) {
    Listen(GEEvent::kCellOpenedWrong, Closure<gcElement*>::Of<&gcErrorPanel::OnWrongCell>(this));
    Listen(GEEvent::kMoveUndone, Closure<const gcCells*>::Of<&gcErrorPanel::OnUndo>(this));
    dispatcher.AddListener(this);
}

// waitingMarks holds bare pointers, which the deque would not delete by itself.
gcErrorPanel::~gcErrorPanel() { ClearMarks(); }

bool gcErrorPanel::Load(pugi::xml_node element, std::string_view resourceName) {
    if (!element) return Fail(resourceName, "the element is missing");
    const pugi::xml_attribute pos = element.attribute("pos");
    if (!pos) return Fail(resourceName, "\"pos\" is missing");
    position = {};
    position.Parse(pos.value());
    if (!ReadPair(element, "grid", 1, kMaxGrid, columns, rows))
        return Fail(resourceName, "\"grid\" must be 1 to " + std::to_string(kMaxGrid) + " columns and rows");
    if (!ReadPair(element, "interval", -kMaxInterval, kMaxInterval, intervalX, intervalY))
        return Fail(resourceName, "\"interval\" must be two numbers within " + std::to_string(kMaxInterval));
    const pugi::xml_attribute pingText = element.attribute("ping");
    if (!pingText) return Fail(resourceName, "\"ping\" is missing");
    ping = QOR::ToFloat(pingText.value());
    if (ping < 0.0f) ping = 0.0f;
    // Emptied first, so that a second Load without a "background" does not keep the former one.
    mark = G_ANIMATION();
    lock = G_ANIMATION();
    background = G_ANIMATION();
    if (!mark.LoadFromXml(element.child("sprite"))) return Fail(resourceName, "the mark (\"sprite\") cannot be read");
    if (!lock.LoadFromXml(element.child("sprite_lock"))) return Fail(resourceName, "the lock (\"sprite_lock\") cannot be read");
    if (pugi::xml_node ground = element.child("background")) background.LoadFromXml(ground);
    return true;
}

void gcErrorPanel::AcquireResources() {
    mark.AcquireTexture();
    background.AcquireTexture();
    lock.AcquireTexture();
    markWidth = static_cast<int32_t>(mark.width);
    markHeight = static_cast<int32_t>(mark.height);
}

void gcErrorPanel::ReleaseResources() {
    mark.ReleaseTexture();
    background.ReleaseTexture();
    lock.ReleaseTexture();
    for (auto& shown : shownMarks) shown->ReleaseTexture();
}

// The division is defined because columns is at least 1, both initially and after Load. With 3
// columns, pos (10, 20), marks of 30 by 30 and intervals of 5, slot 4 is column 1 of row 1 and
// stands at (45, 55).
QS_VECTOR2 gcErrorPanel::Slot(int32_t n) const {
    const int32_t column = n % columns;
    const int32_t row = n / columns;
    return {position.x + static_cast<float>(column * (markWidth + intervalX)),
            position.y + static_cast<float>(row * (markHeight + intervalY))};
}

void gcErrorPanel::OnWrongCell(gcElement*) {
    // With an allowance of 2, two errors get marks; the third leaves count at 2 and raises beyond
    // to 1.
    if (count + 1 > allowance) {
        ++beyond;
        return;
    }
    ++count;
    auto* wait = new QCBot_Tick(ping, 0.0f);
    wait->finishCallback = Callback<int32_t()>::Of<&gcErrorPanel::ShowMark>(this);
    waitingMarks.push_back(wait);
}

void gcErrorPanel::ShowMark() {
    auto shown = std::make_unique<G_ANIMATION>(mark);
    // The size is read before the new mark is added, so the first mark takes slot 0.
    const QS_VECTOR2 at = Slot(static_cast<int32_t>(shownMarks.size()));
    shown->transform->position = {at.x, at.y, 0.0f};
    gcStartAnimation(*shown);
    shownMarks.push_back(std::move(shown));
}

// Takes errors back newest first: those beyond the allowance, then waiting marks, then shown ones.
// With allowance 2 and three errors, undoing two wrong cells brings beyond from 1 to 0 and count
// from 2 to 1.
void gcErrorPanel::OnUndo(const gcCells* cells) {
    if (cells == nullptr) return;
    for (const gcElement* cell : *cells) {
        if (cell == nullptr || cell->openedCorrectly) continue;
        // An error past the allowance never had a mark: it takes none back.
        if (beyond > 0) {
            --beyond;
        } else if (!waitingMarks.empty()) {
            QOR::DeleteLastBot(waitingMarks);
            --count;
        } else if (!shownMarks.empty()) {
            shownMarks.pop_back();
            --count;
        }
    }
}

void gcErrorPanel::Update() {
    background.Update();
    for (auto& shown : shownMarks) shown->Update();
    // Runs after the loop over shownMarks, because a finished timer adds to that vector through
    // ShowMark.
    QOR::UpdateBotQueue(waitingMarks);
}

void gcErrorPanel::Draw() {
    if (!visible) return;
    background.Draw();
    for (auto& shown : shownMarks) shown->Draw();
    // Locks the slots from the last down to the allowance: a grid of 5 by 2 with allowance 6 locks
    // slots 9 to 6. The test against 0 keeps a negative allowance from running off the grid.
    for (int32_t n = columns * rows - 1; n >= allowance && n >= 0; --n) {
        const QS_VECTOR2 at = Slot(n);
        lock.DrawAt(at.x, at.y, 0.0f, 1.0f, 1.0f);
    }
}

void gcErrorPanel::ClearMarks() {
    shownMarks.clear();
    QOR::DeleteAllBots(waitingMarks);
    beyond = 0;
}
