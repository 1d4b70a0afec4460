#pragma once
#include <cstdint>

#include "engine/graphics/G_SPRITE.h"

// A sprite that shows one cell of a grid of frames at a time and steps through them at a frame
// rate: forward, looping, or back and forth. Frames always divide the whole texture.
class G_ANIMATION : public G_SPRITE {
public:
    // Grids beyond this many columns or rows are refused as malformed.
    static constexpr int32_t kMaxGrid = 4096;

    G_ANIMATION();
    // The copy starts without a start delay; assignment keeps the target's.
    G_ANIMATION(const G_ANIMATION& source);
    G_ANIMATION& operator=(const G_ANIMATION& source);
    ~G_ANIMATION() override = default;

    // The sprite part, then the child "ANIMATION" (false without it) with its optional "loop",
    // "flip", "ping_pong", "reverese", "grid", "frames" and "fps".
    bool LoadFromXml(pugi::xml_node node) override;
    // As a sprite; then the frame size follows the real texture.
    void AcquireTexture() override;

    // Once per frame with the hook table's frame time; 1 when a frame step happened.
    int32_t Update();
    void SetFrame(int32_t n);
    // Columns and rows of at least 1 each; other values are ignored.
    void SetGrid(int32_t c, int32_t r);
    void Reset();

    uint8_t reverese = 1;  // the attribute's own spelling
    uint8_t pingPong = 0;
    uint8_t loop = 1;
    uint8_t flip = 0;
    uint8_t playing = 0;
    int32_t columns = 1;
    int32_t rows = 1;
    int32_t currentFrame = 0;
    int32_t frameCount = 1;
    int32_t direction = 1;
    float fps = 1.0f;
    float phase = 0.0f;
    float startDelay = 0.0f;
    float uStep = 1.0f;
    float vStep = 1.0f;

private:
    void CopyAnimation(const G_ANIMATION& source);
    void Bounce(int32_t oldDirection);
};
