#pragma once
#include <pugixml.hpp>

#include <cstdint>
#include <string_view>

#include "engine/graphics/G_SPRITE.h"
#include "engine/graphics/QS_TRANSFORM3.h"

// The ground of one clue panel, along the top of the board or up its left side: a tiled
// background of the board's length and the panel's thickness, and a stick on every cell edge, a
// heavier one on every block edge. It is laid out along its own x axis from the board's corner;
// the left panel's transform turns it to run upward.
class gcCluePanel {
public:
    static constexpr int32_t kMaxSize = 4096;

    gcCluePanel();
    gcCluePanel(const gcCluePanel&) = delete;
    gcCluePanel& operator=(const gcCluePanel&) = delete;

    // Its element ("size" and the optional "background", "stick" and "stickBlock") and the board
    // along it. False, reported against the resource, without the element or with a size that is
    // missing, negative or absurd.
    bool Load(pugi::xml_node element, int32_t cells, int32_t cell, int32_t cellsPerBlock, float blockShift,
              int32_t length, std::string_view resourceName);
    void AcquireResources();
    void ReleaseResources();
    void Draw();

    QS_TRANSFORM3 transform;
    float halfShift = 0.0f;
    int32_t cellSize = 0;
    int32_t count = 0;
    int32_t blockSize = 0;
    G_SPRITE background;
    G_SPRITE stick;
    G_SPRITE blockStick;

private:
    // A fresh sprite from the child (or none) under the panel, with the hot spot given.
    void Hang(G_SPRITE& sprite, pugi::xml_node node, int32_t hotSpot);
};
