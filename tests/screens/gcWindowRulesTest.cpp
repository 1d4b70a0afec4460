// Rules of single windows that need no running game: the start card's choice of tip and the
// greeting's link box.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <string>

#include "engine/graphics/QCFont.h"
#include "engine/graphics/QORRandom.h"
#include "game/screens/gcWindow_GameStart.h"
#include "game/screens/gcWindow_TitleTop.h"

namespace {
struct TipCase {
    const char* settings;
    uint32_t nowMs;
    const char* tip;
};

TEST(gcWindow_GameStart, TheTipIsPickedFromTheClockModuloOneLessThanTheTips) {
    const TipCase cases[] = {
        // 0 x 1664525 + 1013904223 is odd: the second of three (the third can never come).
        {R"(<settings><p key="0" value="a"/><p key="1" value="b"/><p key="2" value="c"/></settings>)", 0, "b"},
        // 1664525 + 1013904223 = 1015568748, even: the first.
        {R"(<settings><p key="0" value="a"/><p key="1" value="b"/><p key="2" value="c"/></settings>)", 1, "a"},
        {R"(<settings><p key="0" value="only"/></settings>)", 0, "only"},
        {R"(<settings><p key="0" value="only"/></settings>)", 12345, "only"},
        // Two tips: modulo 1 always names the first.
        {R"(<settings><p key="0" value="a"/><p key="1" value="b"/></settings>)", 777, "a"},
        // No tips, or keys that skip a number: no text.
        {R"(<settings/>)", 5, ""},
        {R"(<settings><p key="0" value="a"/><p key="5" value="b"/><p key="9" value="c"/></settings>)", 0, ""},
    };
    for (const TipCase& c : cases) {
        pugi::xml_document document;
        ASSERT_TRUE(document.load_string(c.settings));
        gcWindow_GameStart window;
        window.LoadSettings(document.document_element());
        EXPECT_EQ(window.ChooseTip(c.nowMs), c.tip) << c.settings << " at " << c.nowMs;
    }
}

TEST(gcWindow_GameStart, TheClockSeedsTheSharedGenerator) {
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(R"(<settings><p key="0" value="a"/><p key="1" value="b"/><p key="2" value="c"/></settings>)"));
    gcWindow_GameStart window;
    window.LoadSettings(document.document_element());
    QOR::SetRandomState(99);
    window.ChooseTip(0);
    EXPECT_EQ(QOR::GetRandomState(), 1013904223u);
    document.load_string(R"(<settings><p key="0" value="a"/></settings>)");
    gcWindow_GameStart single;
    single.LoadSettings(document.document_element());
    single.ChooseTip(4242);
    EXPECT_EQ(QOR::GetRandomState(), 4242u) << "one tip needs no draw, but the seed is set";
}

struct HoverCase {
    float x;
    float y;
    bool over;
};

TEST(gcWindow_TitleTop, TheLinkBoxIsWholePixelsAroundTheLinkBelowTheGreeting) {
    QCFont big;
    big.lineHeight = 30;
    gcWindow_TitleTop greeting;
    greeting.bigStyle.font = &big;
    greeting.shift = {500.0f, 300.0f};  // no anchor: the shift is the place
    greeting.halfLinkWidth = 40.0f;
    greeting.halfLineHeight = 10.0f;
    // The box: 460 < x < 540 and int(307 - 10) < y < int(307 + 10 + 30).
    const HoverCase cases[] = {{470, 320, true},  {540, 320, false}, {539, 320, true}, {460, 320, false},
                               {461, 320, true},  {470, 297, false}, {470, 298, true}, {470, 346, true},
                               {470, 347, false}, {500, 330, true},  {600, 330, false}};
    for (const HoverCase& c : cases) EXPECT_EQ(greeting.IsOverLink(c.x, c.y), c.over) << c.x << ", " << c.y;
}
}  // namespace
