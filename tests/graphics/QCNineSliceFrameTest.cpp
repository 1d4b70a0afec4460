/*
 * Draws a nine-slice frame at three sizes and checks pixels of the finished picture: corners keep
 * their size, edges and middle fill what lies between, and nothing spills outside. The textures
 * come from one XML node; width, height and position are then set by hand and Layout() is called
 * before a frame is rendered. The fixture renders through its draw callback and leaves the result
 * in frame.
 */
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <string>
#include <utility>

#include "engine/graphics/QCNineSlice.h"
#include "tests/support/QCPictureScreen.h"

namespace {
using QOR::Test::ExpectQuadrantsAt;
using QOR::Test::kBackground;
using QOR::Test::NearARGB;
using NineSliceScreen = QCPictureScreen;

constexpr uint32_t kYellow = 0xFFFFFF00;  // edge.png
constexpr uint32_t kMagenta = 0xFFFF00FF;  // mid.png

TEST_F(NineSliceScreen, CornersStayUnscaledAtEverySizeWhileEdgesAndMiddleStretch) {
    // Every corner is the 16 x 16 quadrants picture; the edges are 16 thick.
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(
        "<frame ul='graphics quadrants.png' up='graphics edge.png' ur='graphics quadrants.png'"
        " lt='graphics edge.png' mid='graphics mid.png' rt='graphics edge.png'"
        " dl='graphics quadrants.png' dn='graphics edge.png' dr='graphics quadrants.png'/>"));
    QCNineSlice nine;
    nine.LoadTextures(doc.first_child());
    nine.transform.position = {300, 300, 0};
    nine.UpdateLayout();  // width -1 and height 0: the minimum, four corners and nothing between
    // References count the pieces that use a picture, not the distinct pictures: four corners
    // share one file and four edges the other.
    EXPECT_EQ(References("graphics quadrants.png"), 4);
    EXPECT_EQ(References("graphics edge.png"), 4);
    ASSERT_EQ(nine.width, 32.0f);
    ASSERT_EQ(nine.height, 32.0f);
    // The callback refers to the local nine, so it is emptied at the end of the test before nine
    // is destroyed.
    draw = [&] { nine.Draw(); };

    struct Size {
        int width, height, x, y;  // x, y: the centre
    };
    for (const Size& size : {Size{32, 32, 300, 300}, Size{100, 60, 300, 300}, Size{240, 140, 600, 400}}) {
        SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height));
        nine.transform.position = {static_cast<float>(size.x), static_cast<float>(size.y), 0};
        nine.width = static_cast<float>(size.width);
        nine.height = static_cast<float>(size.height);
        nine.Layout();
        Frames(1);
        // The position is the centre. For 100 x 60 at (300, 300) the frame covers x 250 to 349 and
        // y 270 to 329. The sizes are even, so halving them loses nothing.
        const int left = size.x - size.width / 2;
        const int top = size.y - size.height / 2;
        const int right = left + size.width;  // one past the frame
        const int bottom = top + size.height;
        ExpectQuadrantsAt(frame, left, top);
        ExpectQuadrantsAt(frame, right - 16, top);
        ExpectQuadrantsAt(frame, left, bottom - 16);
        ExpectQuadrantsAt(frame, right - 16, bottom - 16);
        // At 32 x 32 the corners fill the whole frame and there is no edge or middle to sample.
        if (size.width > 32) {
            // Samples lie near both ends and at the centre. The 16 pixel corner ends at left + 15,
            // so left + 18 and right - 19 are two pixels away from the first and last edge pixel.
            for (int x : {left + 18, size.x, right - 19}) {
                EXPECT_TRUE(NearARGB(frame.PixelARGB(x, top + 8), kYellow)) << x;
                EXPECT_TRUE(NearARGB(frame.PixelARGB(x, bottom - 9), kYellow)) << x;
                EXPECT_TRUE(NearARGB(frame.PixelARGB(x, size.y), kMagenta)) << x;
            }
            for (int y : {top + 18, size.y, bottom - 19}) {
                EXPECT_TRUE(NearARGB(frame.PixelARGB(left + 8, y), kYellow)) << y;
                EXPECT_TRUE(NearARGB(frame.PixelARGB(right - 9, y), kYellow)) << y;
                EXPECT_TRUE(NearARGB(frame.PixelARGB(size.x, y), kMagenta)) << y;
            }
        }
        // Points directly outside the four sides and two corners must still show the exact
        // background.
        for (auto [x, y] : {std::pair{left - 1, size.y}, {right, size.y}, {size.x, top - 1}, {size.x, bottom},
                            {left - 1, top}, {right, bottom - 1}})
            EXPECT_EQ(frame.PixelARGB(x, y), kBackground) << x << ", " << y;
    }
    draw = nullptr;
}
}  // namespace
