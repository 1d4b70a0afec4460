/*
 * Loads and draws the ground behind a strip of clue numbers. Load validates the element, stores
 * the board's measures and hangs three sprites under the panel's transform; textures are acquired
 * and released separately. Draw reuses one sprite per stick kind, moving it along the x axis for
 * each edge.
 */
#include "game/gameplay/gcCluePanel.h"

#include <string>

#include "engine/core/QORLog.h"
#include "engine/core/QORParse.h"

namespace {
constexpr int32_t kLowerLeft = 6;
constexpr int32_t kMiddleDown = 7;
}  // namespace

gcCluePanel::gcCluePanel() {
    // The sprites hold the address of this panel's transform, so the panel must not be copied.
    for (G_SPRITE* sprite : {&background, &stick, &blockStick}) sprite->transform->parent = &transform;
}

void gcCluePanel::Hang(G_SPRITE& sprite, pugi::xml_node node, int32_t hotSpot) {
    // Replacing the sprite drops what an earlier load left, including its parent link, which is
    // therefore set again.
    sprite = G_SPRITE();
    sprite.LoadFromXml(node);
    sprite.transform->parent = &transform;
    sprite.SetHotSpot(hotSpot, 0.0f, 0.0f);
}

bool gcCluePanel::Load(pugi::xml_node element, int32_t cells, int32_t cell, int32_t cellsPerBlock, float blockShift,
                       int32_t length, std::string_view resourceName) {
    if (!element) {
        QOR::LogError(resourceName, "a clue panel element (\"up_ear\" or \"left_ear\") is missing");
        return false;
    }
    int32_t size = -1;
    // Checked before the members are assigned, so a failed load leaves the panel as it was.
    if (!QOR::ParseInt(size, element.attribute("size").value()) || size < 0 || size > kMaxSize) {
        QOR::LogError(resourceName, std::string("\"") + element.name() + "\" needs a \"size\" of 0 to " +
                                        std::to_string(kMaxSize) + " pixels");
        return false;
    }
    count = cells;
    cellSize = cell;
    blockSize = cellsPerBlock;
    halfShift = blockShift * 0.5f;
    Hang(background, element.child("background"), kLowerLeft);
    Hang(stick, element.child("stick"), kMiddleDown);
    Hang(blockStick, element.child("stickBlock"), kMiddleDown);
    // The ground tiles along the whole board.
    background.state |= G_SPRITE::kRepeatU | G_SPRITE::kRepeatV;
    background.SetSize(static_cast<float>(length), static_cast<float>(size));
    return true;
}

void gcCluePanel::AcquireResources() {
    background.AcquireTexture();
    background.MapTexelsToSize();
    stick.AcquireTexture();
    blockStick.AcquireTexture();
}

void gcCluePanel::ReleaseResources() {
    background.ReleaseTexture();
    stick.ReleaseTexture();
    blockStick.ReleaseTexture();
}

void gcCluePanel::Draw() {
    background.Draw();
    // Block sticks first, then the others: the same places, but each picture in one run, so the
    // renderer batches them when the two pictures differ.
    for (const bool heavy : {true, false}) {
        G_SPRITE& sprite = heavy ? blockStick : stick;
        float x = 0.0f;
        // The bound is inclusive because a row of count cells has count + 1 edges.
        for (int32_t i = 0; i <= count; ++i) {
            // The zero test guards the remainder; without blocks only the first edge is heavy.
            const bool block = i == 0 || (blockSize != 0 && i % blockSize == 0);
            // Half the shift is applied before the stick and half after, centring it in the shift.
            // With cells of 20 and a half shift of 2, the first stick is at -2 and the next at -4
            // + 20 = 16. Both passes must move x alike, whether or not they draw.
            if (block) x -= halfShift;
            if (block == heavy) {
                sprite.transform->position = {x, 0.0f, 0.0f};
                sprite.Draw();
            }
            if (block) x -= halfShift;
            x += static_cast<float>(cellSize);
        }
    }
}
