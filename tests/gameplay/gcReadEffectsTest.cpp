/*
 * Runs small effects files, most with parts absent, empty or out of range, through gcReadEffects
 * and checks what each leaves in the level settings, the hint flight and the bonus template. A
 * table pairs XML text with a check function, and one parameterised test body does the loading for
 * every row. The bonus template keeps part of its state in static members, so the fixture puts
 * those back between rows. A separate death test covers gameplay resources that cannot be opened
 * at all.
 */
#include "game/gameplay/gcReadEffects.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/QCPropertyMap.h"
#include "game/gameplay/GG_EFFECT_BONUS.h"
#include "game/gameplay/gcBot_ElementsEffect_Cell.h"
#include "game/gameplay/gcGameplayResource.h"
#include "game/gameplay/gcHintFlight.h"
#include "tests/gameplay/gcGameplayTestLevel.h"

namespace {
// The three targets one gcReadEffects call fills, kept together so that a check takes a single
// argument.
struct Read {
    gcLevelSettings settings;
    gcHintFlight hint;
    GG_EFFECT_BONUS bonus;
};

struct EffectsCase {
    const char* name;
    const char* xml;
    std::function<void(const Read&)> check;
};

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of
// EffectsCase. Without it a failing row would be printed as raw bytes.
void PrintTo(const EffectsCase& c, std::ostream* out) { *out << c.name; }

class MalformedEffects : public ::testing::TestWithParam<EffectsCase> {
protected:
    // These members are static and outlive a test. Without the reset, the speed of 500 read by the
    // last row could reach a later test in the same process.
    void TearDown() override {
        GG_EFFECT_BONUS::speed = 1.0f;
        GG_EFFECT_BONUS::deflection = 0;
        GG_EFFECT_BONUS::motionTime = 1.0f;
    }
};

// Each file is read over a hint flight that already holds values, as a second load would find it.
TEST_P(MalformedEffects, GiveTheDefaultsAndNeverFail) {
    // Holds the row's XML as a resource, found below as "gameplay effects.xml", and supplies the
    // fonts. Declared first, it is destroyed after everything that uses it.
    FixturePictures pictures(false, {{"effects.xml", GetParam().xml}});
    QCPropertyMap gameplay;
    gameplay.SetString("effects", "gameplay effects.xml");
    Read read;
    read.hint.deflection1 = 11;
    read.hint.speed = 22.0f;
    {
        // The inner block ends the resource's life before the checks, so the reference count below
        // is taken after its destructor has run.
        gcGameplayResource resource(&gameplay, "effects");
        gcReadEffects(resource.Root(), read.settings, read.hint, read.bonus, &pictures.fonts, nullptr);
    }
    GetParam().check(read);
    // Every entry was handed back.
    EXPECT_EQ(QOR::gResources->Find("gameplay effects.xml")->references, 0);
}

const std::vector<EffectsCase> kEffectsCases{
    {"an empty root leaves everything as it was", "<effects/>",
     [](const Read& r) {
         EXPECT_TRUE(r.settings.animations.empty());
         EXPECT_EQ(r.settings.selectedStyle.font, nullptr);
         EXPECT_EQ(r.hint.deflection1, 11);
         EXPECT_EQ(r.hint.speed, 22.0f);
         EXPECT_TRUE(r.bonus.text.empty());
     }},
    {"a hint flight without attributes reads zeros", "<effects><hint_fly/></effects>",
     [](const Read& r) {
         // The element is present here, so its missing attributes overwrite the earlier 11 and 22
         // with zero. In the row above, the absent element left them alone.
         EXPECT_EQ(r.hint.deflection1, 0);
         EXPECT_EQ(r.hint.deflection2, 0);
         EXPECT_EQ(r.hint.speed, 0.0f);
         EXPECT_EQ(r.hint.finishParticles.system.startSize, 4.0f);
         EXPECT_EQ(r.hint.followParticles.system.endSize, 20.0f);
     }},
    {"animations without names, frames or rates, and absurd grids",
     R"(<effects><animations>
          <a TEXTURE="gameplay square.png"><ANIMATION frames="0" fps="0" grid="100000 1"/></a>
          <a name="cross" TEXTURE="gameplay cross.png"/>
          <a name="cross" TEXTURE="gameplay cross.png"><ANIMATION grid="4 1" frames="4" fps="20"/></a>
          <a name="hint" TEXTURE="gameplay square.png"><ANIMATION frames="-3" fps="-1"/></a>
        </animations></effects>)",
     [](const Read& r) {
         // Four entries give three animations: the one without a name is stored under the empty
         // string, and the two called "cross" share one key.
         ASSERT_EQ(r.settings.animations.size(), 3u);
         const G_ANIMATION* unnamed = r.settings.FindAnimation("");
         ASSERT_NE(unnamed, nullptr);
         // A frame count of 0 is raised to 1, and the grid of 100000 columns falls back to a
         // single column.
         EXPECT_EQ(unnamed->frameCount, 1);
         EXPECT_EQ(unnamed->columns, 1);
         EXPECT_TRUE(unnamed->HoldsRealTexture());
         // The later "cross" replaced the earlier.
         EXPECT_EQ(r.settings.FindAnimation("cross")->frameCount, 4);
         EXPECT_EQ(r.settings.FindAnimation("cross")->width, 30.0f);
         // The hint is invisible until it flies.
         for (const QS_VERTEX& v : r.settings.FindAnimation("hint")->quad) EXPECT_EQ(v.colour, 0x00FFFFFFu);
         // A rate of 0 or below gives a run of no time, never a division by it.
         gcBot_ElementsEffect_Cell once(1.0f, 0.0f, 0.0f, {}, unnamed);
         EXPECT_EQ(once.duration, 0.0f);
         gcBot_ElementsEffect_Cell backwards(1.0f, 0.0f, 0.0f, {}, r.settings.FindAnimation("hint"));
         EXPECT_EQ(backwards.duration, 0.0f);
     }},
    {"settings and a selection style with an unknown font",
     R"(<effects><font_selected fntName="nobody" fntColor="FF112233"/>
        <settings><param key="open_delay" value="0.04"/><param key="end_level_time" value="1.5"/><param/></settings>
        </effects>)",
     [](const Read& r) {
         // An unknown font name leaves the pointer null without stopping the read: the settings
         // after it still arrive, and the param with neither key nor value does no harm.
         EXPECT_EQ(r.settings.selectedStyle.font, nullptr);
         EXPECT_EQ(r.settings.effectSettings.GetFloat("open_delay"), 0.04f);
         EXPECT_EQ(r.settings.effectSettings.GetFloat("end_level_time"), 1.5f);
     }},
    {"a known selection font", R"(<effects><font_selected fntName="clue" fntColor="FF112233" fntHotSpot="HS_UL"/></effects>)",
     [](const Read& r) {
         EXPECT_NE(r.settings.selectedStyle.font, nullptr);
         EXPECT_EQ(r.settings.selectedStyle.colour, 0xFF112233u);
         EXPECT_EQ(r.settings.selectedStyle.hotSpot, 0);
     }},
    {"a bonus template without children or money", R"(<effects><bonus_effect deflection="1e30"/></effects>)",
     [](const Read& r) {
         EXPECT_EQ(GG_EFFECT_BONUS::speed, 1.0f);
         // 1e30 is far beyond a 32-bit integer, so the value is held at the largest one instead of
         // being converted out of range.
         EXPECT_EQ(GG_EFFECT_BONUS::deflection, INT32_MAX);
         EXPECT_EQ(GG_EFFECT_BONUS::motionTime, 1.0f);
         EXPECT_TRUE(r.bonus.text.empty());
         EXPECT_FALSE(r.bonus.sprite.HoldsRealTexture());
     }},
    {"a bonus template with an empty motion and a money animation",
     R"(<effects><animations><a name="money" TEXTURE="gameplay square.png"><ANIMATION grid="4 1" frames="4" fps="8"/></a></animations>
        <bonus_effect speed="500"><font fntName="clue"><motion/><text value="bonus_amount"/></font></bonus_effect></effects>)",
     [](const Read& r) {
         EXPECT_EQ(GG_EFFECT_BONUS::speed, 500.0f);
         // A motion element without attributes gives a time of 0, whereas the row above, with no
         // motion element, gives 1.
         EXPECT_EQ(GG_EFFECT_BONUS::motionTime, 0.0f);
         EXPECT_EQ(GG_EFFECT_BONUS::endOffset.x, 0.0f);
         // Without a string table the key stands for its text.
         EXPECT_EQ(r.bonus.text, u"bonus_amount");
         // The template names no picture itself: its four frames come from the "money" animation
         // read from the same file.
         EXPECT_EQ(r.bonus.sprite.frameCount, 4);
         EXPECT_TRUE(r.bonus.sprite.HoldsRealTexture());
     }},
};

INSTANTIATE_TEST_SUITE_P(Files, MalformedEffects, ::testing::ValuesIn(kEffectsCases));

// EXPECT_EXIT runs each constructor in a child process, so the fatal exit does not end the test
// run. The pattern is matched against the child's error output, with the dot escaped to match
// literally.
TEST(GameplayResourceDeathTest, AMissingKeyOrResourceIsFatalAndNamesTheKey) {
    FixturePictures pictures(false, {{"broken.xml", "<effects"}});
    QCPropertyMap gameplay;
    EXPECT_EXIT(gcGameplayResource(&gameplay, "effects"), ::testing::ExitedWithCode(255), "gameplay\\.effects");
    gameplay.SetString("effects", "gameplay missing.xml");
    EXPECT_EXIT(gcGameplayResource(&gameplay, "effects"), ::testing::ExitedWithCode(255), "gameplay\\.effects");
    // Third way to fail: the resource exists but its tag is never closed, so it does not parse.
    // The earlier two are an unset key and a name with no resource behind it.
    gameplay.SetString("ambient", "gameplay broken.xml");
    EXPECT_EXIT(gcGameplayResource(&gameplay, "ambient"), ::testing::ExitedWithCode(255), "gameplay\\.ambient");
}
}  // namespace
