// The tutorial manager: which files of a lesson's folder become its steps, and which step is on
// show as the steps are shown, passed and left.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/gui/QCWindow.h"
#include "engine/gui/QCWindowManager.h"
#include "game/app/gcCore.h"
#include "game/app/gcGame.h"
#include "game/app/gcTutorialManager.h"
#include "tests/app/gcGameSession.h"

namespace fs = std::filesystem;

namespace {
// The part from the first '_' up to the next full stop, or to the end, must equal the postfix; a
// name without '_' is kept whatever the postfix. For "01 lesson_pc_x.xml" that part is "_pc_x",
// which is not "_pc", and for "01 lesson_.xml" it is "_", which is not the empty postfix.
TEST(gcTutorialManagerFilter, KeepsNamesWithoutAPostfixAndThoseOfTheEditionsPostfix) {
    struct Case {
        const char* name;
        const char* postfix;
        bool kept;
    };
    const Case cases[] = {
        {"tutorial1/tutorial/01 lesson_pc.xml", "_pc", true},
        {"tutorial1/tutorial/01 lesson.xml", "_pc", true},
        {"tutorial1/tutorial/01 lesson_mac.xml", "_pc", false},
        {"tutorial1/tutorial/01 lesson_pc", "_pc", true},             // to the end without a full stop
        {"tutorial1/tutorial/01 lesson_pc.old.xml", "_pc", true},     // up to the first full stop
        {"tutorial1/tutorial/01 lesson_pcx.xml", "_pc", false},
        {"tutorial1/tutorial/01 lesson_pc_x.xml", "_pc", false},
        {"tutorial1/tutorial/01 lesson_.xml", "", false},
        {"tutorial1/tutorial/01 lesson.xml", "", true},
        // The whole name is searched: a '_' in the folder decides for every file in it.
        {"tutorial_a/tutorial/01 lesson.xml", "_pc", false},
        {"tutorial1/tutorial/level_1 lesson_pc.xml", "_pc", false},
    };
    // The name in the message tells which row failed, as the loop goes on after a mismatch.
    for (const Case& c : cases) EXPECT_EQ(gcTutorialManager::KeepsFile(c.name, c.postfix), c.kept) << c.name;
}

class gcTutorialManagerTest : public testing::Test {
protected:
    // The files are exchanged before the session starts, because the windows and the steps are
    // made from them during the start. If an assertion here fails, the test body does not run.
    void SetUp() override {
        // Lesson 03's folder holds the fixture files instead of its shipped steps.
        const std::string folder = "tutorial1/tutorial/03";
        for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(QOR_RESOURCES_DIR) / folder))
            session.RemoveResource(folder + "/" + entry.path().filename().string());
        for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(QOR_FIXTURES_DIR) / "screens/tutorial/03")) {
            std::ifstream file(entry.path(), std::ios::binary);
            session.WriteResource(folder + "/" + entry.path().filename().string(),
                                  std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>()));
        }
        ASSERT_EQ(session.Start(), 1);
        ASSERT_TRUE(session.ReachRunning());
    }
    gcTutorialManager& Tutorial() { return gcTutorialManager::Get(); }
    // Finds a window whether it is open or not, so tests look at its open flag separately.
    QCWindow* Loaded(const char* name) { return session.Core().windows.FindLoaded(name); }

    gcGameSession session;
};

TEST_F(gcTutorialManagerTest, ALessonsStepsAreItsStepFilesThatSuitTheEditionInListingOrder) {
    // The plain name and the "_pc" one pass the filter, and the order in the queue is the order in
    // which the steps are shown.
    EXPECT_EQ(Tutorial().Steps().at("tutorial1.03"), (std::deque<std::string>{"fx_lesson", "fx_lesson_pc"}));
    EXPECT_EQ(Loaded("fx_lesson_mac"), nullptr) << "another edition's file makes no window";
    EXPECT_NE(Loaded("fx_simple"), nullptr) << "a window that is no step is made, and left out";
    for (const char* lesson : {"tutorial1.01", "tutorial1.02", "tutorial1.04"}) EXPECT_TRUE(Tutorial().Steps().contains(lesson)) << lesson;
    EXPECT_FALSE(Tutorial().Steps().contains("pack1.01")) << "ordinary levels have no tutorial";
}

// Walks through the two steps of the lesson and then beyond them, and afterwards asks for a name
// and an index that have no step.
TEST_F(gcTutorialManagerTest, PastTheLastStepOrForANameWithoutStepsTheCurrentStepOnlyCloses) {
    QCWindow* first = Loaded("fx_lesson");
    QCWindow* second = Loaded("fx_lesson_pc");
    Tutorial().ShowStep("tutorial1.03", 0);
    // Two frames run before the open flags are read, so that opening and closing have taken
    // effect.
    session.Frames(2);
    EXPECT_TRUE(first->open);
    EXPECT_EQ(Tutorial().CurrentWindow(), first);
    Tutorial().NextStep();
    session.Frames(2);
    EXPECT_FALSE(first->open);
    EXPECT_TRUE(second->open);
    EXPECT_EQ(Tutorial().CurrentIndex(), 1);
    // Index 1 was the last step, so this closes the window and shows no other; the index does not
    // move on to 2.
    Tutorial().NextStep();
    session.Frames(2);
    EXPECT_FALSE(second->open);
    EXPECT_EQ(Tutorial().CurrentWindow(), nullptr);
    EXPECT_EQ(Tutorial().CurrentName(), "tutorial1.03") << "the name and index stay";
    EXPECT_EQ(Tutorial().CurrentIndex(), 1);

    // Puts a step on show again, so the following call for a name without steps has something to
    // close.
    Tutorial().ShowStep("tutorial1.03", 1);
    session.Frames(2);
    Tutorial().ShowStep("pack1.01", 0);
    session.Frames(2);
    EXPECT_FALSE(second->open);
    EXPECT_EQ(Tutorial().CurrentWindow(), nullptr);
    // A negative index is handled like one past the end: no step is shown.
    Tutorial().ShowStep("tutorial1.03", -1);
    EXPECT_EQ(Tutorial().CurrentWindow(), nullptr);
}

// Unlike running past the last step, which keeps the name, leaving the level clears it as well.
TEST_F(gcTutorialManagerTest, LeavingTheLevelClosesTheStepAndForgetsTheTutorial) {
    // The tutorial has the same name as the level, so starting the level is enough to show step 0.
    ASSERT_TRUE(session.Game().StartLevel("tutorial1.03"));
    session.Frames(2);
    EXPECT_TRUE(Loaded("fx_lesson")->open) << "a lesson starts with its first step";
    EXPECT_EQ(Tutorial().CurrentName(), "tutorial1.03");
    session.Game().ExecuteCommand("gameplay::close");
    session.Frames(2);
    EXPECT_FALSE(Loaded("fx_lesson")->open);
    EXPECT_TRUE(Tutorial().CurrentName().empty());
    EXPECT_EQ(Tutorial().CurrentWindow(), nullptr);
}

// The manager is reached through a static Get, so steps or a window pointer left in it could carry
// over into the next session.
TEST_F(gcTutorialManagerTest, AnEndedGameLeavesNoStepBehind) {
    Tutorial().ShowStep("tutorial1.03", 0);
    // The game ends while a step is still on show, so the manager has to let go of a window that
    // was never closed by a step.
    session.Exit();
    EXPECT_TRUE(Tutorial().Steps().empty());
    EXPECT_EQ(Tutorial().CurrentWindow(), nullptr);
}
}  // namespace
