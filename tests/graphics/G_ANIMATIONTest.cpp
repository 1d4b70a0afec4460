/*
 * Drives G_ANIMATION's stepping, grid, description reading and copying directly, without a
 * renderer or a drawn frame. Time reaches an animation only through the global frame time in
 * gHooks, so tests set it, call Update and put it back to 0. Make builds a playing animation from
 * its flags, and Steps runs it and collects the frames it shows. The remaining tests look at the
 * fields and the quad's UVs after a single call.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/QS_APP_HOOKS.h"
#include "engine/graphics/G_ANIMATION.h"

namespace {
struct Flags {
    uint8_t loop, pingPong, reverese;
};

// Frames shown by the steps of a playing animation.
std::vector<int32_t> Steps(G_ANIMATION& animation, int calls, float dt) {
    // The frame time is shared by the whole process; it goes back to 0 below so that later tests
    // don't inherit it.
    QOR::gHooks.frameTime = dt;
    std::vector<int32_t> shown;
    for (int i = 0; i < calls && animation.playing; ++i) {
        // Read before Update, because a step shows the current frame and then moves currentFrame
        // on. The loop also ends once playing is cleared, so a result shorter than the number of
        // calls means that the animation stopped.
        const int32_t before = animation.currentFrame;
        if (animation.Update()) shown.push_back(before % animation.frameCount);  // the frame SetFrame showed
    }
    QOR::gHooks.frameTime = 0.0f;
    return shown;
}

// At 10 frames per second a call of 0.05 s adds half a frame and one of 0.11 s slightly more than
// one, which is how the tests choose between a step every third call and a step every call.
G_ANIMATION Make(int32_t frames, Flags flags) {
    G_ANIMATION animation;
    animation.frameCount = frames;
    animation.loop = flags.loop;
    animation.pingPong = flags.pingPong;
    animation.reverese = flags.reverese;
    animation.fps = 10.0f;
    animation.playing = 1;
    return animation;
}
}  // namespace

TEST(G_ANIMATION, AStepEveryThirdCallAtHalfAFramePerCall) {
    G_ANIMATION animation = Make(4, {1, 0, 1});
    QOR::gHooks.frameTime = 0.05f;
    std::vector<int32_t> steps;
    for (int i = 0; i < 15; ++i) steps.push_back(animation.Update());
    QOR::gHooks.frameTime = 0.0f;
    // The phase goes 0.5, 1.0, 1.5: exactly one frame is not enough, so the step falls in the
    // third call. The next one again takes three calls, so the surplus of 0.5 isn't carried over.
    EXPECT_EQ(steps, (std::vector<int32_t>{0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1}));
    // The first run has moved the frame on by five steps. It also ended on a step, so the second
    // run starts counting from a fresh phase.
    animation.currentFrame = 0;
    EXPECT_EQ(Steps(animation, 15, 0.05f), (std::vector<int32_t>{0, 1, 2, 3, 0}));
}

TEST(G_ANIMATION, LoopAndStopRules) {
    struct Case {
        Flags flags;
        int32_t frames;
        std::vector<int32_t> shown;
        bool playsOn;
    };
    // With loop, playback goes on whatever reverese says. Without it, a ping-pong returns to frame
    // 0 only if reverese is set and otherwise stops on the last frame. With neither loop nor
    // ping-pong, it is reverese that makes the animation stop; with all three flags clear it wraps
    // round and plays on.
    const Case cases[] = {
        {{1, 1, 0}, 3, {0, 1, 2, 1, 0, 1, 2, 1}, true},
        {{1, 1, 1}, 3, {0, 1, 2, 1, 0, 1, 2, 1}, true},
        {{0, 1, 1}, 3, {0, 1, 2, 1, 0}, false},
        {{0, 1, 0}, 3, {0, 1, 2}, false},
        {{0, 0, 1}, 3, {0, 1, 2}, false},
        {{0, 0, 0}, 3, {0, 1, 2, 0, 1, 2, 0, 1}, true},
        {{1, 0, 0}, 3, {0, 1, 2, 0, 1, 2, 0, 1}, true},
    };
    for (const Case& c : cases) {
        G_ANIMATION animation = Make(c.frames, c.flags);
        // Each call adds a phase of 1.1 and so makes one step: eight calls give eight frames, or
        // fewer if the animation stops.
        EXPECT_EQ(Steps(animation, 8, 0.11f), c.shown)
            << "loop " << int(c.flags.loop) << " ping_pong " << int(c.flags.pingPong) << " reverese "
            << int(c.flags.reverese);
        EXPECT_EQ(animation.playing != 0, c.playsOn);
    }
}

TEST(G_ANIMATION, StartDelayAndZeroFrameTimeHoldTheAnimation) {
    G_ANIMATION animation = Make(4, {1, 0, 1});
    animation.startDelay = 0.3f;
    EXPECT_TRUE(Steps(animation, 1, 0.0f).empty());
    // Two calls use up 0.22 s of the 0.3 s delay. The third passes its end by 0.03 s, which alone
    // would be a phase of only 0.3 and no step, so the step expected below needs the full 0.11 s.
    EXPECT_TRUE(Steps(animation, 2, 0.11f).empty());
    // The call in which the delay runs out goes on with its whole frame time.
    EXPECT_EQ(Steps(animation, 1, 0.11f), (std::vector<int32_t>{0}));
}

TEST(G_ANIMATION, FramesComeFromTheGridAndFlipMirrors) {
    G_ANIMATION animation;
    animation.SetGrid(4, 2);
    animation.frameCount = 8;
    animation.SetFrame(5);
    // Frame 5 in a grid four wide is column 1 of row 1, so u runs from 0.25 to 0.5 and v from 0.5
    // to 1. The corners go upper left, upper right, lower right, lower left.
    EXPECT_FLOAT_EQ(animation.quad[0].u, 0.25f);
    EXPECT_FLOAT_EQ(animation.quad[1].u, 0.5f);
    EXPECT_FLOAT_EQ(animation.quad[0].v, 0.5f);
    EXPECT_FLOAT_EQ(animation.quad[2].v, 1.0f);
    // Setting the flag only stores it; the mirrored UVs, with left and right u swapped, are
    // written by the next SetFrame.
    animation.flip = 1;
    animation.SetFrame(13);  // 13 mod 8 = 5
    EXPECT_EQ(animation.currentFrame, 5);
    EXPECT_FLOAT_EQ(animation.quad[0].u, 0.5f);
    EXPECT_FLOAT_EQ(animation.quad[3].u, 0.5f);
    EXPECT_FLOAT_EQ(animation.quad[1].u, 0.25f);
    EXPECT_FLOAT_EQ(animation.quad[2].u, 0.25f);
}

TEST(G_ANIMATION, ReadsItsDescription) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(
        "<anim TEXTURE='data/share/main fx.png'><SIZE>10 20</SIZE>"
        "<ANIMATION loop='false' ping_pong='yes' reverese='0' flip='T' grid='4 2' frames='6' fps='12.5'/></anim>"));
    G_ANIMATION animation;
    ASSERT_TRUE(animation.LoadFromXml(doc.first_child()));
    EXPECT_EQ(animation.textureName, "data/share/main fx.png");
    EXPECT_EQ(animation.loop, 0);
    EXPECT_EQ(animation.pingPong, 1);
    EXPECT_EQ(animation.reverese, 0);
    EXPECT_EQ(animation.flip, 1);
    EXPECT_EQ(animation.columns, 4);
    EXPECT_EQ(animation.rows, 2);
    EXPECT_EQ(animation.frameCount, 6);
    EXPECT_FLOAT_EQ(animation.fps, 12.5f);
    EXPECT_FLOAT_EQ(animation.uStep, 0.25f);
}

TEST(G_ANIMATION, MalformedDescriptionsKeepTheDefaults) {
    // Zero, negative, oversized, non-numeric and empty values in turn. None may reach the fields:
    // a frame count of 0, for one, would make the modulo in Steps divide by zero.
    const char* texts[] = {
        "<a><ANIMATION grid='0 0' frames='0'/></a>",
        "<a><ANIMATION grid='-3 2' frames='-1'/></a>",
        "<a><ANIMATION grid='100000 1' frames='x'/></a>",
        "<a><ANIMATION grid='' frames=''/></a>",
    };
    for (const char* text : texts) {
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_string(text));
        G_ANIMATION animation;
        EXPECT_TRUE(animation.LoadFromXml(doc.first_child())) << text;
        EXPECT_EQ(animation.columns, 1) << text;
        EXPECT_EQ(animation.rows, 1) << text;
        EXPECT_EQ(animation.frameCount, 1) << text;
        animation.playing = 1;
        Steps(animation, 30, 0.5f);
        EXPECT_EQ(animation.currentFrame, 0) << text;
    }
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string("<a TEXTURE='x'/>"));
    G_ANIMATION animation;
    // Without an ANIMATION element the answer is false, yet the texture name has been read by
    // then, so a false result doesn't mean an untouched object.
    EXPECT_FALSE(animation.LoadFromXml(doc.first_child()));
    EXPECT_EQ(animation.textureName, "x");
    EXPECT_FALSE(animation.LoadFromXml(pugi::xml_node()));
}

TEST(G_ANIMATION, CopiesTakeTheStateButNotTheStartDelay) {
    G_ANIMATION source = Make(4, {1, 1, 0});
    source.SetGrid(2, 2);
    source.startDelay = 2.0f;
    source.SetFrame(3);
    G_ANIMATION copy(source);
    // A copy starts with no delay, while assignment below leaves the target's own delay of 1 s in
    // place instead of taking the source's 2 s.
    EXPECT_EQ(copy.startDelay, 0.0f);
    EXPECT_EQ(copy.currentFrame, 3);
    EXPECT_EQ(copy.pingPong, 1);
    EXPECT_FLOAT_EQ(copy.quad[0].u, 0.5f);
    G_ANIMATION assigned;
    assigned.startDelay = 1.0f;
    assigned = source;
    EXPECT_EQ(assigned.startDelay, 1.0f);
    EXPECT_EQ(assigned.columns, 2);
}
