/*
 * Checks how colour, vector and rectangle records read themselves from text, and how a
 * floating-point colour packs into 32 bits. The Parse methods split at single spaces and change
 * nothing if there are too few pieces. Once there are enough, all fields are written: a piece that
 * is not a number gives 0 and surplus pieces are ignored.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/QS_COLOR.h"
#include "engine/core/QS_COLORf.h"
#include "engine/core/QS_RECTf.h"
#include "engine/core/QS_VECTOR2.h"

namespace {
TEST(QS_COLOR, ParseReadsAlphaRedGreenBlueKeepingTheLow8Bits) {
    QS_COLOR colour;
    colour.Parse("255 128 0 64");
    EXPECT_EQ(colour.a, 255);
    EXPECT_EQ(colour.r, 128);
    EXPECT_EQ(colour.g, 0);
    EXPECT_EQ(colour.b, 64);
    colour.Parse("300 0 0 0");
    // 300 is 256 + 44, and the low byte is what remains.
    EXPECT_EQ(colour.a, 44);
    colour.Parse("-1 3000000000 x 7 9");  // -1 is 0xFF; a clamped 0x7FFFFFFF keeps 0xFF; "x" reads 0
    EXPECT_EQ(colour.a, 255);
    EXPECT_EQ(colour.r, 255);
    EXPECT_EQ(colour.g, 0);
    EXPECT_EQ(colour.b, 7);
}

TEST(QS_COLOR, ParseWithFewerThanFourPiecesLeavesTheColour) {
    // The initialiser runs blue, green, red, alpha, the reverse of the order in the text.
    QS_COLOR colour{1, 2, 3, 4};
    // A trailing space adds no fourth piece, and commas don't separate, so "1,2,3,4" is a single
    // piece.
    for (const char* text : {"", "1 2 3", "1 2 3 ", "1,2,3,4"}) {
        colour.Parse(text);
        EXPECT_EQ(colour.b, 1) << text;
        EXPECT_EQ(colour.g, 2) << text;
        EXPECT_EQ(colour.r, 3) << text;
        EXPECT_EQ(colour.a, 4) << text;
    }
    colour.Parse("9  8 7");  // two spaces: an empty piece that reads as 0
    EXPECT_EQ(colour.a, 9);
    EXPECT_EQ(colour.r, 0);
    EXPECT_EQ(colour.g, 8);
    EXPECT_EQ(colour.b, 7);
}

TEST(QS_COLOR, ParseHexReadsAARRGGBB) {
    QS_COLOR colour;
    colour.ParseHex("80FF4010");
    EXPECT_EQ(colour.a, 0x80);
    EXPECT_EQ(colour.r, 0xFF);
    EXPECT_EQ(colour.g, 0x40);
    EXPECT_EQ(colour.b, 0x10);
    colour.ParseHex("0x00000001");
    EXPECT_EQ(colour.a, 0);
    EXPECT_EQ(colour.b, 1);
    // Text without hex digits reads as 0 and clears all four channels, whereas Parse keeps the old
    // colour on bad input.
    colour.ParseHex("not a colour");
    EXPECT_EQ(colour.a, 0);
    EXPECT_EQ(colour.r, 0);
    EXPECT_EQ(colour.g, 0);
    EXPECT_EQ(colour.b, 0);
}

TEST(QS_COLORf, ToARGBClampsAndRoundsEachChannel) {
    // The initialiser runs red, green, blue, alpha, but alpha goes into the top byte. 0.5 * 255 is
    // 127.5 and rounds up to 0x80, and an alpha of 2 clamps to 0xFF.
    EXPECT_EQ((QS_COLORf{1.0f, 0.5f, 0.0f, 2.0f}.ToARGB()), 0xFFFF8000u);
    EXPECT_EQ((QS_COLORf{-1.0f, 0.999f, 0.001f, 0.0f}.ToARGB()), 0x0000FF00u);
    // NaN has to become 0, as it passes no range comparison. 0.25 * 255 is 63.75 and rounds to
    // 0x40.
    EXPECT_EQ((QS_COLORf{NAN, INFINITY, -INFINITY, 0.25f}.ToARGB()), 0x4000FF00u);
}

TEST(QS_VECTOR2, ParseNeedsTwoPieces) {
    QS_VECTOR2 vector{7, 8};
    vector.Parse("3");
    EXPECT_EQ(vector.x, 7.0f);
    vector.Parse("3 4");
    EXPECT_EQ(vector.x, 3.0f);
    EXPECT_EQ(vector.y, 4.0f);
    vector.Parse("0.5 x 9");
    EXPECT_EQ(vector.x, 0.5f);
    // The x counts as the second piece, so y becomes 0 instead of keeping 4.
    EXPECT_EQ(vector.y, 0.0f);
}

TEST(QS_RECTf, ParseNeedsFourPieces) {
    QS_RECTf rect{1, 2, 3, 4};
    rect.Parse("5 6 7");
    // Three pieces are too few, so the first three fields are not filled in either.
    EXPECT_EQ(rect.x0, 1.0f);
    EXPECT_EQ(rect.y1, 4.0f);
    rect.Parse("0 0.25 1 0.75 99");
    EXPECT_EQ(rect.x0, 0.0f);
    EXPECT_EQ(rect.y0, 0.25f);
    EXPECT_EQ(rect.x1, 1.0f);
    EXPECT_EQ(rect.y1, 0.75f);
    rect.Parse("1  2 3");  // four pieces, the second empty
    EXPECT_EQ(rect.x0, 1.0f);
    EXPECT_EQ(rect.y0, 0.0f);
    EXPECT_EQ(rect.x1, 2.0f);
    EXPECT_EQ(rect.y1, 3.0f);
}
}  // namespace
