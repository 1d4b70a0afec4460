#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>

#include "engine/graphics/QCCursor.h"
#include "engine/platform/QCInput.h"
#include "engine/platform/QCRenderer.h"
#include "tests/support/QCPictureScreen.h"
#include "tests/support/QORInputInjection.h"

namespace {
using QOR::Test::kBackground;
using QOR::Test::NearARGB;
using CursorScreen = QCPictureScreen;

constexpr const char* kCursorXml = "data/share/main/other gCursor.xml";
constexpr const char* kCursorPicture = "data/share/main/other cursor.png";

// Darker than the background in every colour channel: the arrow's outline.
bool Dark(uint32_t argb) {
    for (int shift = 0; shift < 24; shift += 8)
        if ((argb >> shift & 0xFF) >= 0x44) return false;
    return true;
}

// The game's arrow with its tip on (x, y): a dark outline round a white body, nothing up or left
// of the tip, nothing beside the body.
void ExpectArrowAt(const QS_IMAGE& frame, int x, int y) {
    SCOPED_TRACE("arrow at " + std::to_string(x) + ", " + std::to_string(y));
    EXPECT_TRUE(Dark(frame.PixelARGB(x, y)));
    for (auto [dx, dy] : {std::pair{2, 8}, {3, 12}, {2, 16}, {6, 18}})
        EXPECT_TRUE(NearARGB(frame.PixelARGB(x + dx, y + dy), 0xFFFFFFFF)) << dx << ", " << dy;
    for (auto [dx, dy] : {std::pair{-1, 0}, {0, -1}, {-1, 10}, {12, 2}, {20, 10}, {3, 24}})
        EXPECT_EQ(frame.PixelARGB(x + dx, y + dy), kBackground) << dx << ", " << dy;
}

void ExpectNothingAround(const QS_IMAGE& frame, int x, int y) {
    for (int dy = -2; dy < 34; dy += 2)
        for (int dx = -2; dx < 34; dx += 2)
            EXPECT_EQ(frame.PixelARGB(x + dx, y + dy), kBackground) << x + dx << ", " << y + dy;
}

TEST_F(CursorScreen, TheArrowFollowsTheMouseThroughTheEventQueue) {
    QCCursor cursor;
    ASSERT_TRUE(cursor.Load(kCursorXml));
    cursor.sprite->AcquireTexture();  // as its owner does once the game has started
    ASSERT_TRUE(cursor.sprite->HoldsRealTexture());
    EXPECT_EQ(References(kCursorPicture), 1);
    cursor.drawn = 1;
    draw = [&] { cursor.Draw(); };

    QOR::InjectMouseMove(300, 200);
    Frames(1);
    ASSERT_EQ(QOR::gMouse[0], 300);
    ExpectArrowAt(frame, 300, 200);

    QOR::InjectMouseMove(700, 520);
    Frames(1);
    ExpectArrowAt(frame, 700, 520);
    ExpectNothingAround(frame, 300, 200);

    // While the system pointer shows, the owner clears the byte and the arrow is not drawn.
    cursor.drawn = 0;
    Frames(1);
    ExpectNothingAround(frame, 700, 520);
    draw = nullptr;
    cursor.sprite->ReleaseTexture();
    EXPECT_EQ(References(kCursorPicture), 0);
}

TEST_F(CursorScreen, WithoutItsPictureTheCursorHoldsTheDefaultTextureAndDrawsNothing) {
    for (const char* description : {"graphics cursor_missing.xml", "graphics cursor_corrupt.xml"}) {
        SCOPED_TRACE(description);
        QCCursor cursor;
        ASSERT_TRUE(cursor.Load(description));
        cursor.sprite->AcquireTexture();
        EXPECT_EQ(cursor.sprite->texture, QOR::gRenderer->defaultTexture);
        EXPECT_FALSE(cursor.sprite->HoldsRealTexture());
        EXPECT_EQ(References("graphics corrupt.png"), 0);  // the default texture is never counted
        cursor.drawn = 1;
        draw = [&] { cursor.Draw(); };
        QOR::InjectMouseMove(400, 300);
        Frames(1);
        ExpectNothingAround(frame, 400, 300);

        // The real description on the same cursor keeps the sprite and only renames its picture;
        // the owner's next acquisition brings the arrow.
        G_SPRITE* sprite = cursor.sprite.get();
        ASSERT_TRUE(cursor.Load(kCursorXml));
        EXPECT_EQ(cursor.sprite.get(), sprite);
        EXPECT_EQ(References(kCursorPicture), 0);
        cursor.sprite->AcquireTexture();
        Frames(1);
        ExpectArrowAt(frame, 400, 300);
        draw = nullptr;
    }
    EXPECT_EQ(References(kCursorPicture), 0);
}
}  // namespace
