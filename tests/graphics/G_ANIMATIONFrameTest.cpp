#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <string>
#include <utility>
#include <vector>

#include "engine/graphics/G_ANIMATION.h"
#include "engine/graphics/QCBot.h"
#include "engine/graphics/QCBotList.h"
#include "tests/support/QCPictureScreen.h"

namespace {
using QOR::Test::kBackground;
using QOR::Test::NearARGB;

// The frames of frames.png, row by row: a 4 x 2 grid of 8 x 8 frames in one colour each.
constexpr uint32_t kFrameColours[8] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFF00,
                                       0xFF00FFFF, 0xFFFF00FF, 0xFFFFFFFF, 0xFF000000};

struct Expected {
    int frames;     // updates run since the start
    int shown;      // the frame on screen after them
    bool finished;  // whether the bot playing it has ended
};

class AnimationScreen : public QCPictureScreen {
protected:
    void Play(const std::string& attributes, const std::vector<Expected>& timeline);
};

// An animation described as windows describe it, at (400, 300) by its upper-left corner, played
// by an animation bot from the first update on. Frames of 125 ms at 4 frames per second add half
// a frame's phase per update: a step every third update once the bot has started it in the first,
// so steps come at updates 4, 7, 10, ...
void AnimationScreen::Play(const std::string& attributes, const std::vector<Expected>& timeline) {
    pugi::xml_document doc;
    const std::string xml = "<anim><FILE>graphics frames.png</FILE><HOT_SPOT>HS_UL</HOT_SPOT><POS>400 300</POS>"
                            "<ANIMATION grid='4 2' fps='4' " + attributes + "/></anim>";
    ASSERT_TRUE(doc.load_string(xml.c_str()));
    G_ANIMATION animation;
    ASSERT_TRUE(animation.LoadFromXml(doc.first_child()));
    animation.AcquireTexture();
    ASSERT_TRUE(animation.HoldsRealTexture());
    ASSERT_EQ(animation.width, 8.0f);
    ASSERT_EQ(animation.height, 8.0f);
    QCBotList bots;
    bots.Add(new QCBot_Animation(&animation, 0.0f));
    update = [&] { bots.Update(); };
    draw = [&] { animation.Draw(); };
    int done = 0;
    for (const Expected& e : timeline) {
        SCOPED_TRACE("after " + std::to_string(e.frames) + " frames");
        Frames(e.frames - done, 125);
        done = e.frames;
        // The frame's own colour away from its edges (the filter may mix in a neighbour's there),
        // and exactly 8 x 8 pixels inked.
        for (auto [x, y] : {std::pair{401, 301}, {404, 304}, {406, 306}, {401, 306}, {406, 301}})
            EXPECT_TRUE(NearARGB(frame.PixelARGB(x, y), kFrameColours[e.shown])) << x << ", " << y;
        for (auto [x, y] : {std::pair{400, 300}, {407, 307}}) EXPECT_NE(frame.PixelARGB(x, y), kBackground);
        for (auto [x, y] : {std::pair{399, 304}, {408, 304}, {404, 299}, {404, 308}})
            EXPECT_EQ(frame.PixelARGB(x, y), kBackground) << x << ", " << y;
        EXPECT_EQ(bots.Empty(), e.finished);
    }
    update = nullptr;
    draw = nullptr;
    bots.DeleteAll();
}

TEST_F(AnimationScreen, ALoopingAnimationWalksItsGridRowByRowAndStartsAgain) {
    // Each step shows the frame the previous one reached: frame 0 stays up for one extra step.
    Play("frames='8'",
         {{1, 0, false}, {6, 0, false}, {7, 1, false}, {10, 2, false}, {13, 3, false}, {16, 4, false},
          {22, 6, false}, {25, 7, false}, {28, 0, false}, {31, 1, false}});
}

TEST_F(AnimationScreen, APingPongWithoutLoopGoesUpAndBackAndStays) {
    Play("frames='3' loop='0' ping_pong='1' reverese='1'",
         {{4, 0, false}, {7, 1, false}, {10, 2, false}, {13, 1, false}, {16, 0, true}, {40, 0, true}});
}
}  // namespace
