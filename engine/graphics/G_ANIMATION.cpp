/*
 * Animates a sprite by moving the quad's texture coordinates from cell to cell of a grid. SetGrid
 * fixes each cell's share of the texture, SetFrame maps a frame number to a cell, and Update
 * decides when to step and what happens at either end. After a step currentFrame already holds the
 * next frame to show, which may lie one outside the range until SetFrame wraps it. A change of
 * grid, frame count or flip becomes visible with the next SetFrame.
 */
#include "engine/graphics/G_ANIMATION.h"

#include <cstdlib>
#include <string>

#include "engine/core/QORLog.h"
#include "engine/core/QORParse.h"
#include "engine/core/QS_APP_HOOKS.h"
#include "engine/platform/QS_TEXTURE.h"

namespace {
// A missing attribute leaves the flag as it was. Only the first character counts: "yes" gives 1,
// "no" and an empty value give 0.
bool ReadFlag(pugi::xml_attribute attribute, uint8_t& flag) {
    if (!attribute) return false;
    const char c = attribute.value()[0];
    flag = (c == '1' || c == 't' || c == 'T' || c == 'y' || c == 'Y') ? 1 : 0;
    return true;
}
}  // namespace

G_ANIMATION::G_ANIMATION() {
    Reset();
}

G_ANIMATION::G_ANIMATION(const G_ANIMATION& source) : G_SPRITE(source) {
    CopyAnimation(source);
    startDelay = 0.0f;
}

// The sprite's assignment rebuilds the quad over the whole texture, so the animation part has to
// follow it.
G_ANIMATION& G_ANIMATION::operator=(const G_ANIMATION& source) {
    if (&source == this) return *this;
    G_SPRITE::operator=(source);
    CopyAnimation(source);
    return *this;
}

void G_ANIMATION::CopyAnimation(const G_ANIMATION& source) {
    reverese = source.reverese;
    pingPong = source.pingPong;
    loop = source.loop;
    flip = source.flip;
    playing = source.playing;
    columns = source.columns;
    rows = source.rows;
    frameCount = source.frameCount;
    direction = source.direction;
    fps = source.fps;
    uStep = source.uStep;
    vStep = source.vStep;
    // The rebuilt vertices show the source's frame, not the whole texture.
    SetFrame(source.currentFrame);
    // SetFrame has wrapped the frame and zeroed the phase, so both are written again after it. The
    // source may be waiting on frame 4 of 4, which turns into 0 only when shown.
    currentFrame = source.currentFrame;
    phase = source.phase;
}

void G_ANIMATION::Reset() {
    state &= ~(kRepeatU | kRepeatV);
    columns = 1;
    rows = 1;
    uStep = 1.0f;
    vStep = 1.0f;
    frameCount = 1;
    fps = 1.0f;
    direction = 1;
    currentFrame = 0;
    reverese = 1;
    loop = 1;
    pingPong = 0;
    flip = 0;
    playing = 0;
    SetFrame(0);
    phase = 0.0f;
    startDelay = 0.0f;
}

// The sprite part stays applied even when a missing ANIMATION makes the result false. A grid of 4
// by 2 leaves the frame count alone, so "frames" must say 8 for all cells to play.
bool G_ANIMATION::LoadFromXml(pugi::xml_node node) {
    if (!G_SPRITE::LoadFromXml(node)) return false;
    pugi::xml_node animation = node.child("ANIMATION");
    if (!animation) return false;
    ReadFlag(animation.attribute("loop"), loop);
    ReadFlag(animation.attribute("flip"), flip);
    ReadFlag(animation.attribute("ping_pong"), pingPong);
    ReadFlag(animation.attribute("reverese"), reverese);
    if (pugi::xml_attribute grid = animation.attribute("grid")) {
        QOR::IntPair cells{columns, rows};
        QOR::ParseIntPair(cells, grid.value());
        if (cells.x < 1 || cells.y < 1 || cells.x > kMaxGrid || cells.y > kMaxGrid) {
            QOR::LogWarning("animation " + textureName,
                            std::string("grid \"") + grid.value() + "\" is not a grid of frames; kept " +
                                std::to_string(columns) + " by " + std::to_string(rows));
        } else {
            SetGrid(cells.x, cells.y);
        }
    }
    if (pugi::xml_attribute frames = animation.attribute("frames")) {
        int32_t count = frameCount;
        QOR::ParseInt(count, frames.value());
        if (count < 1) {
            QOR::LogWarning("animation " + textureName,
                            std::string("frames \"") + frames.value() + "\" is not a frame count; kept " +
                                std::to_string(frameCount));
        } else {
            frameCount = count;
        }
    }
    if (pugi::xml_attribute rate = animation.attribute("fps")) QOR::ParseFloat(fps, rate.value());
    // Comes last so that the corners follow the new grid, count and flip; it also replaces a TEXEL
    // rectangle read by the sprite part.
    SetFrame(currentFrame);
    return true;
}

void G_ANIMATION::AcquireTexture() {
    G_SPRITE::AcquireTexture();
    // Applies the same grid again because the frame size depends on the texture now held. This
    // overrides an explicit size unless the grid is 1 by 1.
    SetGrid(columns, rows);
}

void G_ANIMATION::SetGrid(int32_t c, int32_t r) {
    if (c < 1 || r < 1) return;
    columns = c;
    rows = r;
    uStep = 1.0f / static_cast<float>(c);
    vStep = 1.0f / static_cast<float>(r);
    if ((c != 1 || r != 1) && texture) {
        SetSize(static_cast<float>(texture->width / c), static_cast<float>(texture->height / r));
    }
}

void G_ANIMATION::SetFrame(int32_t n) {
    const int32_t count = frameCount > 0 ? frameCount : 1;
    // The remainder keeps the sign of n, so negatives are lifted back into range: with 4 frames, 4
    // gives 0 and -1 gives 3.
    int32_t a = n % count;
    if (a < 0) a += count;
    currentFrame = a;
    phase = 0.0f;
    const int32_t cols = columns > 0 ? columns : 1;
    // Frames run left to right, then down. With 4 columns and 2 rows, frame 5 is column 1 of row
    // 1: u from 0.25 to 0.5, v from 0.5 to 1.
    const float u0 = static_cast<float>(a % cols) * uStep;
    const float u1 = u0 + uStep;
    const float v0 = static_cast<float>(a / cols) * vStep;
    const float v1 = v0 + vStep;
    const float left = flip ? u1 : u0;
    const float right = flip ? u0 : u1;
    quad[0].u = left, quad[0].v = v0;
    quad[1].u = right, quad[1].v = v0;
    quad[2].u = right, quad[2].v = v1;
    quad[3].u = left, quad[3].v = v1;
}

// The frame has already gone one past the end, so two steps back lead to the neighbour of the
// frame just shown: with 4 frames, 4 becomes 2 and frame 3 is not shown twice.
void G_ANIMATION::Bounce(int32_t oldDirection) {
    direction = -direction;
    currentFrame -= 2 * oldDirection;
}

int32_t G_ANIMATION::Update() {
    const float dt = QOR::gHooks.frameTime.load();
    if (!playing || dt == 0.0f) return 0;
    if (startDelay > 0.0f) {
        startDelay -= dt;
        if (startDelay > 0.0f) return 0;
    }
    phase += fps * dt;
    // At 10 fps and 0.016 s per call the phase passes 1 on the seventh call. SetFrame then drops
    // the excess, so a long frame still advances by one step at most.
    if (!(phase > 1.0f)) return 0;

    SetFrame(currentFrame);
    const int32_t oldDirection = direction;
    currentFrame += direction;

    // Past the last frame. A loop with neither pingPong nor reverese needs nothing here, since the
    // next SetFrame wraps the number.
    if (std::abs(currentFrame) > frameCount - 1) {
        if (loop) {
            if (pingPong) {
                Bounce(oldDirection);
            } else if (reverese) {
                currentFrame = 0;
            }
        } else if (pingPong) {
            if (reverese) {
                Bounce(oldDirection);
            } else {
                playing = 0;
            }
        } else if (reverese) {
            playing = 0;
        }
    }
    // Before the first frame. Without loop, pingPong with reverese has now gone there and back
    // once and stops.
    if (currentFrame < 0) {
        if (loop && pingPong) {
            direction = -direction;
            currentFrame = 1;
        } else if (!loop && pingPong && reverese) {
            if (direction == -1) playing = 0;
        } else if (!loop && pingPong) {
            Bounce(oldDirection);
        } else if (!loop && !reverese) {
            playing = 0;
        }
    }
    return 1;
}
