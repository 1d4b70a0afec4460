#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/G_SPRITE.h"
#include "tests/support/QCPictureScreen.h"

namespace {
using QOR::Test::kBackground;
using QOR::Test::NearARGB;
using SpriteScreen = QCPictureScreen;

constexpr const char* kQuadrants = "graphics quadrants.png";
constexpr const char* kHotSpotNames[9] = {"HS_UL", "HS_MU", "HS_UR", "HS_ML", "HS_MID",
                                          "HS_MR", "HS_DL", "HS_MD", "HS_DR"};

// The quadrants picture at (left, top) and the background just around it.
void ExpectPictureAlone(const QS_IMAGE& frame, int left, int top) {
    QOR::Test::ExpectQuadrantsAt(frame, left, top);
    for (auto [x, y] : {std::pair{left - 1, top + 8}, {left + 16, top + 8}, {left + 8, top - 1}, {left + 8, top + 16}})
        EXPECT_EQ(frame.PixelARGB(x, y), kBackground) << x << ", " << y;
}

TEST_F(SpriteScreen, EachHotSpotPutsThePictureWhereItSaysWithItsOwnColours) {
    // Nine sprites described as windows describe them, one per hot spot, each at its own point
    // of a 3 x 3 grid; the picture takes its size from the texture.
    std::vector<std::unique_ptr<G_SPRITE>> sprites;
    for (int spot = 0; spot < 9; ++spot) {
        char xml[256];
        std::snprintf(xml, sizeof xml, "<sprite><FILE>%s</FILE><HOT_SPOT>%s</HOT_SPOT><POS>%d %d</POS></sprite>",
                      kQuadrants, kHotSpotNames[spot], 200 + 200 * (spot % 3), 200 + 200 * (spot / 3));
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_string(xml));
        auto sprite = std::make_unique<G_SPRITE>(doc.first_child());
        sprite->AcquireTexture();
        ASSERT_TRUE(sprite->HoldsRealTexture());
        sprites.push_back(std::move(sprite));
    }
    EXPECT_EQ(References(kQuadrants), 9);
    draw = [&] {
        for (auto& sprite : sprites) sprite->Draw();
    };
    Frames(1);
    for (int spot = 0; spot < 9; ++spot) {
        SCOPED_TRACE(kHotSpotNames[spot]);
        const int x = 200 + 200 * (spot % 3);
        const int y = 200 + 200 * (spot / 3);
        ExpectPictureAlone(frame, x - 8 * (spot % 3), y - 8 * (spot / 3));
    }
    sprites.clear();
    EXPECT_EQ(References(kQuadrants), 0);
}

TEST_F(SpriteScreen, AnUnacquiredOrUnknownPictureDrawsNothingVisible) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(
        "<sprite><FILE>graphics quadrants.png</FILE><HOT_SPOT>HS_UL</HOT_SPOT><POS>300 300</POS>"
        "<SIZE>16 16</SIZE></sprite>"));
    G_SPRITE notYet(doc.first_child());  // its owner has not acquired the picture
    G_SPRITE unknown(doc.first_child());
    unknown.textureName = "graphics nothing.png";
    unknown.transform->position.x = 500;
    unknown.AcquireTexture();
    EXPECT_FALSE(unknown.HoldsRealTexture());
    draw = [&] {
        notYet.Draw();
        unknown.Draw();
    };
    Frames(1);
    for (int x : {300, 308, 315, 500, 508, 515})
        for (int y : {300, 308, 315}) EXPECT_EQ(frame.PixelARGB(x, y), kBackground) << x << ", " << y;

    // Once the owner acquires it, the same sprite shows its picture.
    notYet.AcquireTexture();
    Frames(1);
    ExpectPictureAlone(frame, 300, 300);
}

TEST_F(SpriteScreen, ColourAndTexelsFromTheDescriptionTintAndCropThePicture) {
    // Alpha, red, green, blue: a yellow tint keeps red and green, drops blue. The texels pick the
    // white block alone, stretched over 32 x 32.
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(
        "<sprite><FILE>graphics quadrants.png</FILE><HOT_SPOT>HS_UL</HOT_SPOT><POS>100 100</POS>"
        "<COLOR>255 255 255 0</COLOR></sprite>"
        "<sprite><FILE>graphics quadrants.png</FILE><HOT_SPOT>HS_UL</HOT_SPOT><POS>200 100</POS>"
        "<SIZE>32 32</SIZE><TEXEL>0.5 0.5 1 1</TEXEL></sprite>"));
    G_SPRITE tinted(doc.first_child());
    G_SPRITE cropped(doc.first_child().next_sibling());
    tinted.AcquireTexture();
    cropped.AcquireTexture();
    draw = [&] {
        tinted.Draw();
        cropped.Draw();
    };
    Frames(1);
    EXPECT_TRUE(NearARGB(frame.PixelARGB(102, 102), 0xFFFF0000));
    EXPECT_TRUE(NearARGB(frame.PixelARGB(113, 102), 0xFF00FF00));
    EXPECT_TRUE(NearARGB(frame.PixelARGB(102, 113), 0xFF000000));
    EXPECT_TRUE(NearARGB(frame.PixelARGB(113, 113), 0xFFFFFF00));
    // Inside the crop, away from its border, where the filter would mix in the next block.
    for (int x : {206, 216, 230})
        for (int y : {106, 116, 130}) EXPECT_TRUE(NearARGB(frame.PixelARGB(x, y), 0xFFFFFFFF)) << x << ", " << y;
    EXPECT_EQ(frame.PixelARGB(234, 116), kBackground);
}
}  // namespace
