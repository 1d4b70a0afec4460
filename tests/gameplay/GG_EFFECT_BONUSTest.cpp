/*
 * Loads a bonus from an XML template, plays it through a three-step effect sequence and checks
 * when each step completes. Loading writes speed, deflection, end point and text motion to static
 * members that all records share, while the text belongs to each record. The sequence waits out
 * the coin animation, moves the sprite to the counter, then drifts and fades the amount, and its
 * last completion deletes the record. The remaining tests cover formatting the amount and moving a
 * particle area.
 */
#include "game/gameplay/GG_EFFECT_BONUS.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <string>
#include <vector>

#include "engine/core/QORString.h"
#include "engine/core/QS_APP_HOOKS.h"
#include "engine/graphics/G_EFFECT_T.h"
#include "engine/graphics/QCBot.h"
#include "engine/graphics/QC_BOT.h"
#include "game/gameplay/gcMoveParticleArea.h"

namespace {
const char* kTemplate = R"(<bonus_effect speed="100" deflection="-40.7" endpos="300 200">
  <font fntName="none" fntColor="FFFFE040" fntHotSpot="HS_MID">
    <motion time="0.5" start="300 220" endoffset="0 -20"/>
    <text value="+%d"/>
  </font>
  <particles_follow texture="gameplay particle.png" area="6"/>
</bonus_effect>)";

// A bonus flight as the gameplay builds one: the coin plays where its cell is, flies to the
// counter, then the amount drifts off and fades. The completions write the journal.
struct Flight {
    // Becomes null once Done has deleted the record, so the test must check it before each look at
    // the flight.
    GG_EFFECT_BONUS* record = nullptr;
    std::vector<std::string> journal;
    // The test's loop uses this field as its counter, which is how a journal line gets the number
    // of the update it happened in.
    int update = 0;

    void Note(const std::string& what) { journal.push_back(what + " at " + std::to_string(update)); }
    void Particles(GG_EFFECT_BONUS* bonus) {
        bonus->StartParticles();
        Note("particles");
    }
    void Arrived(GG_EFFECT_BONUS* bonus) {
        bonus->ShowAmount(5);
        const QS_TRANSFORM3& at = *bonus->sprite.transform;
        Note("amount " + std::to_string(int(at.position.x)) + "," + std::to_string(int(at.position.y)));
    }
    void Done(GG_EFFECT_BONUS* bonus) {
        Note("removed");
        // The record may go only here: the bots of the last step write into its text position and
        // colour until that step is finished.
        delete bonus;
        record = nullptr;
    }
};

class BonusFlight : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(document.load_string(kTemplate));
        money.frameCount = 4;
        money.fps = 8.0f;  // half a second of coin
        bonus.Load(document.first_child(), &money, nullptr, nullptr);
        // 0.125 is exact in binary, so the times add up without rounding: half a second is exactly
        // 4 updates.
        QOR::gHooks.frameTime = 0.125f;
    }
    // The frame time and the template's values are global or static and would leak into later
    // tests if they were not put back.
    void TearDown() override {
        QOR::gHooks.frameTime = 0.0f;
        GG_EFFECT_BONUS::speed = 1.0f;
        GG_EFFECT_BONUS::deflection = 0;
        GG_EFFECT_BONUS::motionTime = 1.0f;
        GG_EFFECT_BONUS::endPosition = {};
        GG_EFFECT_BONUS::endOffset = {};
    }

    pugi::xml_document document;
    G_ANIMATION money;
    GG_EFFECT_BONUS bonus;
};

TEST_F(BonusFlight, TheTemplateCarriesTheSharedValuesAndParksItsParticles) {
    EXPECT_EQ(GG_EFFECT_BONUS::speed, 100.0f);
    // The attribute -40.7 is cut toward zero to -40, not rounded to -41.
    EXPECT_EQ(GG_EFFECT_BONUS::deflection, -40);
    EXPECT_EQ(GG_EFFECT_BONUS::endPosition.x, 300.0f);
    EXPECT_EQ(GG_EFFECT_BONUS::endPosition.y, 200.0f);
    EXPECT_EQ(GG_EFFECT_BONUS::motionTime, 0.5f);
    EXPECT_EQ(GG_EFFECT_BONUS::endOffset.y, -20.0f);
    EXPECT_EQ(bonus.textTransform.position.x, 300.0f);
    EXPECT_EQ(bonus.textTransform.position.y, 220.0f);
    EXPECT_EQ(bonus.text, u"+%d");
    EXPECT_EQ(bonus.sprite.frameCount, 4);
    EXPECT_EQ(bonus.particles.system.areaX0, -500.0f);
    EXPECT_EQ(bonus.particles.system.areaY0, -500.0f);
}

TEST_F(BonusFlight, ThreeStepsRunInOrderAndEachCompletionFollowsItsStep) {
    Flight flight;
    // Works on a heap copy because the last completion deletes it; the fixture's template stays as
    // loaded.
    flight.record = new GG_EFFECT_BONUS(bonus);
    GG_EFFECT_BONUS* record = flight.record;
    record->sprite.transform->position = {100.0f, 200.0f, 0.0f};
    using Completion = G_EFFECT_T<GG_EFFECT_BONUS*>::Completion;
    auto* sequence = new G_EFFECT_T<GG_EFFECT_BONUS*>;
    // Four frames at 8 per second give 0.5 seconds.
    const float coin = static_cast<float>(record->sprite.frameCount) / record->sprite.fps;
    sequence->AddStepWithCompletion(record, Completion::Of<&Flight::Particles>(&flight));
    // BackStep is the step just added, so each bot has to be added before the next step is. The
    // sleep moves nothing and only holds the step open while the coin plays.
    sequence->BackStep().Add(new QC_BOT_SLEEP(coin, nullptr));
    sequence->AddStepWithCompletion(record, Completion::Of<&Flight::Arrived>(&flight));
    // 100 px/s over the straight 200 px from the cell to the counter: two seconds.
    sequence->BackStep().Add(new QC_BOT_MOVE_QUADBEZIER(
        record->sprite.transform, {100.0f, 200.0f + static_cast<float>(GG_EFFECT_BONUS::deflection), 0.0f},
        {GG_EFFECT_BONUS::endPosition.x, GG_EFFECT_BONUS::endPosition.y, 0.0f}, 0.0f, GG_EFFECT_BONUS::speed, 0.0f));
    sequence->AddStepWithCompletion(record, Completion::Of<&Flight::Done>(&flight));
    // This motion and the fade below belong to the same step and run side by side for the same
    // half second.
    sequence->BackStep().Add(new QC_BOT_MOVE_ON(GG_EFFECT_BONUS::motionTime, 0.0f, &record->textTransform,
                                                GG_EFFECT_BONUS::endOffset.x, GG_EFFECT_BONUS::endOffset.y));
    // Only the top byte matters for the fade: the template's FF goes down to 00 in the target
    // colour.
    sequence->BackStep().Add(new QC_BOT_COLOR_QS(GG_EFFECT_BONUS::motionTime, &record->textStyle.colour, 0x00FFFFFF, 0.0f));

    std::vector<G_EFFECT_T<GG_EFFECT_BONUS*>*> running{sequence};
    bool sawTextStillOpaque = false;
    // The cap of 60 updates, 7.5 seconds against about 3 expected, ends the loop if the sequence
    // never finishes.
    for (flight.update = 1; flight.update <= 60 && !running.empty(); ++flight.update) {
        QOR::UpdateEffects(running);
        // The record may have been deleted during the update just made, so the pointer is tested
        // first. The shift by 24 leaves the alpha byte.
        if (flight.record != nullptr && flight.record->textShown && (flight.record->textStyle.colour >> 24) == 0xFF)
            sawTextStillOpaque = true;
        if (flight.update == 12) {
            // Past the coin's half second and mid-flight.
            ASSERT_NE(flight.record, nullptr);
            EXPECT_GT(flight.record->particles.system.emitting, 0);
            EXPECT_EQ(flight.record->textShown, 0);
        }
    }
    // Half a second of coin (4 updates), two seconds of flight (16), half a second of fading (4
    // and the update that finds the fade over).
    ASSERT_EQ(flight.journal.size(), 3u);
    EXPECT_EQ(flight.journal[0], "particles at 4");
    EXPECT_EQ(flight.journal[1], "amount 300,200 at 20");
    EXPECT_EQ(flight.journal[2].substr(0, 10), "removed at");
    // The digits start at position 11, right after "removed at ". A small range is accepted for
    // the end of the fade, unlike the exact updates required of the first two steps.
    EXPECT_GE(std::stoi(flight.journal[2].substr(11)), 24);
    EXPECT_LE(std::stoi(flight.journal[2].substr(11)), 26);
    EXPECT_TRUE(running.empty());
    EXPECT_EQ(flight.record, nullptr);
    EXPECT_TRUE(sawTextStillOpaque);
}

TEST_F(BonusFlight, ACopyShowsItsOwnAmountAndTheTemplateKeepsItsFormat) {
    GG_EFFECT_BONUS copy(bonus);
    copy.ShowAmount(12);
    EXPECT_EQ(copy.text, u"+12");
    EXPECT_EQ(copy.textShown, 1);
    // ShowAmount replaces the format by its result, so a template that shared its text with the
    // copy could not serve a second bonus.
    EXPECT_EQ(bonus.text, u"+%d");
    EXPECT_EQ(bonus.textShown, 0);
}

TEST(BonusAmount, FormatsFromDataNeverReadAnArgumentOfAnotherKindAndStopAtTheLongestText) {
    struct Case {
        std::u16string format;
        std::u16string shown;
    };
    // Has to be longer than kMaxText, or the last case would not test the cut.
    const std::u16string longFormat(700, u'x');
    const std::vector<Case> cases{
        {u"+%d", u"+7"},
        {u"%i coins", u"7 coins"},
        {u"%s!", u"s!"},
        // A conversion of another kind spends the argument and shows its letter.
        {u"%f %d", u"f d"},
        {u"", u""},
        {longFormat, longFormat.substr(0, GG_EFFECT_BONUS::kMaxText)},
    };
    for (const Case& c : cases) {
        // A fresh record for each case, because showing an amount uses up the format.
        GG_EFFECT_BONUS bonus;
        bonus.text = c.format;
        bonus.ShowAmount(7);
        EXPECT_EQ(bonus.text, c.shown) << QOR::Utf16ToUtf8(c.format);
    }
}

TEST(ParticleArea, MovesByTheLiteralRuleCirclesCentredRectanglesShifted) {
    struct Case {
        float l, t, r, b, x, y;
        float expected[4];
    };
    // Each axis follows its own rule. A far edge of 0 puts the near edge at the given point and
    // leaves the far one 0. Otherwise both edges move by the point plus half the size: for 0 to 10
    // at x 100 that is 100 + 5, giving 105 and 115. The last case mixes the two, with x shifted
    // and y set to 50 and 0.
    const Case cases[] = {
        {512, 384, 0, 0, 100, 50, {100, 50, 0, 0}},
        {0, 0, 10, 20, 100, 50, {105, 60, 115, 80}},
        {-500, -500, 0, 0, 300, 20, {300, 20, 0, 0}},
        {0, 0, 10, 0, 100, 50, {105, 50, 115, 0}},
    };
    for (const Case& c : cases) {
        QC_PARTICLE_SYSTEM system(nullptr);
        system.areaX0 = c.l, system.areaY0 = c.t, system.areaX1 = c.r, system.areaY1 = c.b;
        gcMoveParticleArea(system, c.x, c.y);
        EXPECT_EQ(system.areaX0, c.expected[0]);
        EXPECT_EQ(system.areaY0, c.expected[1]);
        EXPECT_EQ(system.areaX1, c.expected[2]);
        EXPECT_EQ(system.areaY1, c.expected[3]);
    }
}
}  // namespace
