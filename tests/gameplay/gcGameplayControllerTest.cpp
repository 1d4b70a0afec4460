// The controller around the rules: the command words, pausing, the pointer over the grid, the
// tools of the buttons, loading and closing levels, drawing.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/platform/QCInput.h"
#include "tests/gameplay/gcGameplayTestLevel.h"
#include "game/gameplay/gcControl_CheckMode.h"
#include "tests/gameplay/gcGameplayWorld.h"

namespace {
// Hears the text of every "bought" event.
class BoughtLog : public gListener {
public:
    // The closure keeps a plain pointer to this log as its context, so the log must not be copied
    // or moved while it is registered; the lambda captures nothing and gets the log back by the
    // cast from void*.
    explicit BoughtLog(QCEventDispatcher& dispatcher) {
        Listen(GEEvent::kBought, Closure<std::string>{this, [](void* self, std::string item) {
                                                          static_cast<BoughtLog*>(self)->items.push_back(item);
                                                      }});
        dispatcher.AddListener(this);
    }
    std::vector<std::string> items;
};

// What the command words can change, side by side.
struct Snapshot {
    int loaded, paused, hintsAvailable, hintLimit, errorLimit, allowance, money, controlsBlocked, errorsVisible,
        blockedCells, playCount;
    std::vector<std::string> journal;
    std::vector<std::string> bought;

    bool operator==(const Snapshot&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Snapshot& s) {
    out << "loaded " << s.loaded << " paused " << s.paused << " hints " << s.hintsAvailable << "/" << s.hintLimit
        << " errors " << s.errorLimit << "/" << s.allowance << " money " << s.money << " blocked " << s.controlsBlocked
        << "/" << s.blockedCells << " visible " << s.errorsVisible << " plays " << s.playCount << " journal";
    for (const std::string& line : s.journal) out << " [" << line << "]";
    out << " bought";
    for (const std::string& item : s.bought) out << " [" << item << "]";
    return out;
}

class Controller : public GameplayWorld {
protected:
    Snapshot Take(const BoughtLog& bought) {
        Snapshot s{};
        s.loaded = gameplay->loaded;
        s.paused = gameplay->paused;
        s.hintsAvailable = gameplay->result.hintsAvailable;
        s.hintLimit = gameplay->current.hintLimit;
        s.errorLimit = gameplay->current.errorLimit;
        s.allowance = gameplay->decor.errorPanel.allowance;
        s.money = host.GetStatistic("money");
        s.controlsBlocked = gameplay->controls.CheckMode().blocked;
        s.errorsVisible = gameplay->decor.errorPanel.visible;
        // The sum starts from the zero of the value-initialised snapshot. With the level closed
        // the list is empty and the sum stays 0, which is what the "close" case expects.
        for (gcElement* cell : gameplay->process.lists[gcProcess::kAll]) s.blockedCells += cell->blocked;
        s.playCount = Level("pack1.01")->properties.GetInt("play_count");
        s.journal = host.journal;
        s.bought = bought.items;
        return s;
    }
};

// Each case loads the level anew, takes a snapshot, lets the case turn it into the expected one
// and compares that with a second snapshot after the command. A side effect on a field that the
// case does not name therefore fails just like a missing effect.
TEST_F(Controller, EveryCommandWordWithAndWithoutItsFurtherWords) {
    struct Case {
        const char* text;
        // Null means that the command must leave the whole snapshot as it was, as with words that
        // are unknown or cut short.
        std::function<void(Snapshot&)> expect;  // from the snapshot before to the one after
    };
    // The words of a command are parted by "::". The figures rest on the set-up in the loop: the
    // level starts with an allowance of 3 and the player then holds 5, so "restart" and
    // "buy::error" show 5 once the player's items are read again; 25 is the 5 by 5 board fully
    // blocked.
    const Case cases[] = {
        {"", nullptr},
        {"gameplay", nullptr},
        {"unknown::1", nullptr},
        {"pause", [](Snapshot& s) { s.paused = 1; }},
        {"resume", nullptr},
        {"close", [](Snapshot& s) { s.loaded = 0, s.hintsAvailable = 0, s.blockedCells = 0, s.journal.push_back("LeaveTutorial"); }},
        // A new load reads the player's allowance again.
        {"restart", [](Snapshot& s) { s.playCount += 1, s.errorLimit = s.allowance = 5, s.journal.push_back("RestartTutorial"); }},
        {"buy", nullptr},
        {"buy::", nullptr},
        {"buy::refill_hint", [](Snapshot& s) { s.hintsAvailable += 4, s.bought = {"refill_hint"}; }},
        {"buy::error", [](Snapshot& s) { s.errorLimit = s.allowance = 5, s.bought = {"error"}; }},
        {"buy::secondchance", [](Snapshot& s) { s.bought = {"secondchance"}; }},
        {"buy::gold", [](Snapshot& s) { s.bought = {"gold"}; }},
        {"add_money", nullptr},
        {"add_money::x", nullptr},
        {"add_money::50", [](Snapshot& s) { s.money += 50; }},
        {"control", nullptr},
        {"control::is_block::1", [](Snapshot& s) { s.controlsBlocked = 1; }},
        {"ambient", nullptr},
        {"ambient::errors", nullptr},
        {"ambient::errors::is_visible::0", [](Snapshot& s) { s.errorsVisible = 0; }},
        {"process", nullptr},
        {"process::is_block::true", [](Snapshot& s) { s.blockedCells = 25; }},
        {"tutorial", nullptr},
        {"tutorial::later", nullptr},
        {"tutorial::next_step", [](Snapshot& s) { s.journal.push_back("NextTutorialStep"); }},
        {"max_hint", nullptr},
        {"max_hint::2", [](Snapshot& s) { s.hintLimit = 2; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The 3 has to be in place before the load, which takes the allowance from it, and the 5
        // below only after the load, or the two commands that read it again would change nothing
        // visible.
        player->items["error"] = 3;
        // Starting from 0 makes this load the first play, the one on which "add_money::50" pays.
        // The load raises the count to 1 and "restart" raises it to 2.
        Level("pack1.01")->properties.SetInt("play_count", 0);
        // Loading closes the level of the case before, so its changes must not carry over:
        // "resume" follows "pause" in the table and still expects no change.
        ASSERT_TRUE(StartLevel("pack1.01"));
        player->items["error"] = 5;
        host.journal.clear();
        BoughtLog bought(dispatcher);
        Snapshot expected = Take(bought);
        if (c.expect) c.expect(expected);
        gameplay->ExecuteCommandText(c.text);
        EXPECT_EQ(Take(bought), expected);
    }
    // Nothing pauses without a level, and the money is paid on the first play only.
    ASSERT_TRUE(gameplay->CloseLevel());
    gameplay->ExecuteCommandText("pause");
    EXPECT_EQ(gameplay->paused, 0);
    gameplay->ExecuteCommand({});
    // The play count is not set back this time: the last case left it at 1, so this load is the
    // second play and the 50 are refused.
    ASSERT_TRUE(StartLevel("pack1.01"));
    const int32_t money = host.GetStatistic("money");
    gameplay->ExecuteCommandText("add_money::50");
    EXPECT_EQ(host.GetStatistic("money"), money);
}

TEST_F(Controller, PauseStopsTheClockTheBoardAndTheEffectsWhileDrawingGoesOn) {
    EventLog events(dispatcher, {GEEvent::kPaused, GEEvent::kResumed});
    ASSERT_TRUE(StartLevel("pack1.01"));
    gameplay->Pause();
    gameplay->Resume();
    EXPECT_TRUE(events.entries.empty());
    Step();
    EXPECT_EQ(events.entries, (std::vector<std::string>{"7", "8"}));  // queued to the frame's end

    auto [x0, y0] = Centre(0, 2);
    auto [x4, y4] = Centre(4, 2);
    player->items["hint_start"] = 0;
    MoveTo(x0, y0);
    QOR::InjectMouseButtonDown(SDL_BUTTON_LEFT, x0, y0);
    Step();
    MoveTo(x4, y4);
    QOR::InjectMouseButtonUp(SDL_BUTTON_LEFT, x4, y4);
    Step(3);
    gameplay->UseHint();
    Step(2);
    gameplay->ExecuteCommandText("pause");
    Step();
    const QOR::Vector3 hintAt = gameplay->hintAnimation->transform->position;
    const size_t opened = gameplay->process.lists[gcProcess::kFilledAndOpened].size();
    // The pause has to fall in the middle of the run, with one to four of the five cells open.
    // Otherwise the unchanged size a second later would prove nothing.
    ASSERT_GE(opened, 1u);
    ASSERT_LT(opened, 5u);
    const float clock = gameplay->result.levelTime;
    const uint32_t cellPixel = Frame().PixelARGB(x0, y0);
    // 0xff444444 is what the frame shows where nothing is drawn, as the background test below
    // finds; the cell must be visible before its pixel can serve as a measure.
    EXPECT_NE(cellPixel, 0xff444444u);
    Wait(1.0f);
    EXPECT_FLOAT_EQ(gameplay->result.levelTime, clock);
    EXPECT_EQ(gameplay->process.lists[gcProcess::kFilledAndOpened].size(), opened);
    EXPECT_FLOAT_EQ(gameplay->hintAnimation->transform->position.x, hintAt.x);
    EXPECT_FLOAT_EQ(gameplay->hintAnimation->transform->position.y, hintAt.y);
    // The board is still drawn, and it takes no press.
    EXPECT_EQ(Frame().PixelARGB(x0, y0), cellPixel);
    ClickCell(1, 0);
    EXPECT_EQ(gameplay->process.history.Size(), 1u);
    gameplay->ExecuteCommandText("resume");
    Wait(1.0f);
    EXPECT_EQ(gameplay->process.lists[gcProcess::kFilledAndOpened].size(), 6u);  // the run and the hint's cell
    EXPECT_GT(gameplay->result.levelTime, clock);
}

// The finish window comes by a timer after the level has ended. Pausing before it is due must not
// hold it back, unlike the level clock in the test above.
TEST_F(Controller, TheOwnTimersRunOnWhilePaused) {
    ASSERT_TRUE(StartLevel("pack1.01"));
    SolveArrow();
    Step(10);
    ASSERT_EQ(gameplay->ended, 1);
    gameplay->Pause();
    Wait(4.1f);
    EXPECT_NE(windows->FindOpen("GP_Finish"), nullptr);
}

TEST_F(Controller, TheFinishWindowWaitsForTheWindowsQueuedBeforeIt) {
    ASSERT_TRUE(StartLevel("pack1.01"));
    ASSERT_NE(windows->Enqueue("Other"), nullptr);
    SolveArrow();
    Step(10);
    Wait(4.1f);
    EXPECT_EQ(windows->FindOpen("GP_Finish"), nullptr);
    ASSERT_EQ(windows->queue.size(), 2u);
    EXPECT_EQ(windows->queue.back()->name, "GP_Finish");
    windows->FindOpen("Other")->Close(true);
    Step(2);
    EXPECT_NE(windows->FindOpen("GP_Finish"), nullptr);
}

TEST_F(Controller, ThePointerEntersAndLeavesTheGridOnceBordersInside) {
    ASSERT_TRUE(StartLevel("pack1.01"));
    EventLog events(dispatcher, {GEEvent::kCursorEnteredGrid, GEEvent::kCursorLeftGrid});
    // The board of 5 x 30 pixels from (437, 309).
    const std::pair<int, int> path[] = {{430, 384}, {437, 384}, {500, 384}, {587, 384}, {588, 384},
                                        {512, 309}, {512, 459}, {512, 460}, {512, 308}};
    std::vector<int> over;
    for (auto [x, y] : path) {
        MoveTo(x, y);
        over.push_back(gameplay->cursorOverGrid);
    }
    // The right border is 437 + 150 = 587 and the lower one 309 + 150 = 459; both still count as
    // inside, while 588 and 460 are outside.
    EXPECT_EQ(over, (std::vector<int>{0, 1, 1, 1, 0, 1, 1, 0, 0}));
    // Nine positions give four events, since only a change of side posts one: in at 437, out at
    // 588, in at (512, 309), out at (512, 460). The last move, from outside to outside, stays
    // silent.
    EXPECT_EQ(events.entries, (std::vector<std::string>{"9", "10", "9", "10"}));
}

TEST_F(Controller, BothButtonsThrowTheSelectionAwayButAReleasedButtonIsNotHeld) {
    ASSERT_TRUE(StartLevel("pack1.01"));
    EventLog events(dispatcher, {GEEvent::kSelectionStarted, GEEvent::kSelectionResetting, GEEvent::kSelectionReset});
    auto [x, y] = Centre(1, 1);
    MoveTo(x, y);
    QOR::InjectMouseButtonDown(SDL_BUTTON_LEFT, x, y);
    Step();
    // With a selection begun by the left button, the press of the right one is taken as a cancel
    // and not as a start with the other tool: no "13 1,1 cross" follows.
    QOR::InjectMouseButtonDown(SDL_BUTTON_RIGHT, x, y);
    Step();
    EXPECT_EQ(events.entries, (std::vector<std::string>{"13 1,1 square", "16", "17"}));
    EXPECT_TRUE(gameplay->process.lists[gcProcess::kSelected].empty());
    QOR::InjectMouseButtonUp(SDL_BUTTON_LEFT, x, y);
    QOR::InjectMouseButtonUp(SDL_BUTTON_RIGHT, x, y);
    Step();
    EXPECT_EQ(gameplay->process.history.Size(), 0u);
    // With nothing selected the second button presses as usual.
    events.entries.clear();
    // The press lands outside the board and starts no selection, so the left button is down with
    // nothing to throw away.
    MoveTo(1010, 10);
    QOR::InjectMouseButtonDown(SDL_BUTTON_LEFT, 1010, 10);
    Step();
    MoveTo(x, y);  // a hover mark over the cell
    // Release and press are injected without a step between them, so the controller meets both in
    // one frame.
    QOR::InjectMouseButtonUp(SDL_BUTTON_LEFT, x, y);
    QOR::InjectMouseButtonDown(SDL_BUTTON_RIGHT, x, y);
    Step();
    // The left button went up in the step the right one went down: no reset, a new selection.
    EXPECT_EQ(events.entries, (std::vector<std::string>{"13 1,1 cross"}));
    EXPECT_EQ(gameplay->process.selecting, 1);
    QOR::InjectMouseButtonUp(SDL_BUTTON_RIGHT, x, y);
    Step(4);
    EXPECT_EQ(gameplay->process.FindCell(1, 1)->opened, 1);
}

TEST_F(Controller, ButtonCountersChooseTheTool) {
    struct Case {
        uint8_t left;
        uint8_t right;
        GEElement::Type tool;
    };
    // The expected tools agree with the counters read as signed bytes, where 255 is -1: the larger
    // counter gives its tool, so 9 against 255 is square and 255 against 0 is cross. A tie of 4
    // and 4 goes to cross, but two zeros give square.
    const Case cases[] = {{0, 0, GEElement::kSquare},   {3, 0, GEElement::kSquare},   {0, 5, GEElement::kCross},
                          {255, 0, GEElement::kCross},  {0, 255, GEElement::kSquare}, {9, 4, GEElement::kSquare},
                          {4, 4, GEElement::kCross},    {4, 9, GEElement::kCross},    {9, 255, GEElement::kSquare}};
    for (const Case& c : cases) {
        QOR::gInput->keys[1] = c.left;
        QOR::gInput->keys[2] = c.right;
        EXPECT_EQ(gameplay->CurrentTool(), c.tool) << int(c.left) << " " << int(c.right);
    }
    QOR::gInput->keys[1] = QOR::gInput->keys[2] = 0;
    EXPECT_EQ(gameplay->ToolForButton(1), GEElement::kSquare);
    EXPECT_EQ(gameplay->ToolForButton(2), GEElement::kCross);
    EXPECT_EQ(gameplay->ToolForButton(4), GEElement::kSquare);
    EXPECT_EQ(gameplay->ToolForButton(65), GEElement::kSquare);
}

TEST_F(Controller, TheResetControlThrowsTheSelectionAway) {
    ASSERT_TRUE(StartLevel("pack1.01"));
    EventLog events(dispatcher, {GEEvent::kSelectionResetting, GEEvent::kSelectionReset});
    // The selection is begun in the process directly, so neither pointer nor buttons take part and
    // the reset can come only from the control event.
    ASSERT_TRUE(gameplay->process.BeginSelection(GEElement::kSquare, 0, 0, false));
    gameplay->OnControlEvent(0);
    EXPECT_TRUE(events.entries.empty());
    gameplay->OnControlEvent(4);
    EXPECT_EQ(events.entries, (std::vector<std::string>{"16", "17"}));
}

TEST_F(Controller, EachLoadCountsAPlayAndPostsTheLoadedEventOnce) {
    EventLog events(dispatcher, {GEEvent::kLevelLoaded});
    Level("pack1.01")->properties.SetInt("play_count", 0);
    ASSERT_TRUE(StartLevel("pack1.01"));
    EXPECT_EQ(events.entries.size(), 1u);
    ASSERT_TRUE(StartLevel("pack1.01"));
    EXPECT_EQ(events.entries.size(), 2u);
    EXPECT_EQ(Level("pack1.01")->properties.GetInt("play_count"), 2);
    // The first level was closed, its tutorial with it, before the second was read.
    EXPECT_TRUE(host.Saw("LeaveTutorial"));
}

TEST_F(Controller, ABoardThatCannotBeBuiltLeavesNothingBehind) {
    // A good level is loaded first, so the failing load has old cells, a name and the loaded flag
    // to clear away.
    ASSERT_TRUE(StartLevel("pack1.02"));
    EXPECT_FALSE(gameplay->LoadLevel("gameplay bad_too_few_cells.xml"));
    EXPECT_EQ(gameplay->loaded, 0);
    EXPECT_TRUE(gameplay->levelName.empty());
    for (const gcCells& list : gameplay->process.lists) EXPECT_TRUE(list.empty());
    // Nothing to restart, nothing to close.
    gameplay->Restart();
    EXPECT_EQ(gameplay->loaded, 0);
    EXPECT_FALSE(gameplay->CloseLevel());
    ASSERT_TRUE(StartLevel("pack1.01"));
    // A later good load must find no remainder: 25 cells for the 5 by 5 board, 11 of them filled,
    // in rows of 1, 3, 5, 1 and 1.
    EXPECT_EQ(gameplay->process.lists[gcProcess::kAll].size(), 25u);
    EXPECT_EQ(gameplay->process.lists[gcProcess::kFilled].size(), 11u);
    EXPECT_EQ(gameplay->process.FindCell(2, 0)->type, GEElement::kSquare);
}

TEST_F(Controller, NoLevelLoadsWithoutAPlayer) {
    players.current = nullptr;
    EXPECT_FALSE(StartLevel("pack1.01"));
    EXPECT_EQ(gameplay->loaded, 0);
    EXPECT_EQ(gameplay->Update(), -1);
}

TEST_F(Controller, SettingsWithoutAnAttributeGiveZero) {
    gameplaySettings.SetString("settings", "gameplay partial_settings.xml");
    gameplay->LoadSettings();
    EXPECT_EQ(gameplay->defaults.cellCoins, 7);
    EXPECT_EQ(gameplay->defaults.bonusCoins, 0);
    EXPECT_EQ(gameplay->defaults.hintLimit, 0);
    EXPECT_EQ(gameplay->defaults.errorLimit, 6);
}

TEST_F(Controller, TheBackgroundLiesFromTheTopLeftCornerUnderTheBoard) {
    ASSERT_TRUE(StartLevel("pack1.01"));
    const QS_IMAGE& shown = Frame();
    const uint32_t corner = shown.PixelARGB(5, 5);
    EXPECT_NE(corner, 0xff444444u);            // the pack's picture, 150 pixels square
    EXPECT_EQ(shown.PixelARGB(300, 5), 0xff444444u);
    ASSERT_TRUE(gameplay->CloseLevel());
    EXPECT_EQ(Frame().PixelARGB(5, 5), 0xff444444u);  // nothing is drawn without a level
}

TEST_F(Controller, AFlyingHintIsDrawnOverTheBackgroundAndTheCells) {
    player->items["hint_start"] = 1;
    ASSERT_TRUE(StartLevel("pack1.01"));
    ClickCell(0, 2);
    Step(4);
    auto [cx, cy] = Centre(0, 2);
    const uint32_t backgroundOnly = Frame().PixelARGB(75, 75);
    const uint32_t cellOnly = frame.PixelARGB(cx, cy);
    gameplay->UseHint();
    gameplay->Pause();  // the flight stands still where it is put
    G_ANIMATION& hint = *gameplay->hintAnimation;
    for (auto [x, y, under] : {std::tuple{75, 75, backgroundOnly}, std::tuple{cx, cy, cellOnly}}) {
        // With the controller paused the flight does not move the animation, so the test can place
        // it by hand over one spot after the other.
        hint.transform->position = {static_cast<float>(x), static_cast<float>(y), 0.0f};
        EXPECT_NE(Frame().PixelARGB(x, y), under) << x << "," << y;
    }
    // Once it has landed it is not seen any more.
    gameplay->Resume();
    Wait(1.0f);
    // The animation object lives on after the landing; moving it back shows that it is invisible
    // and not merely elsewhere.
    gameplay->hintAnimation->transform->position = {75.0f, 75.0f, 0.0f};
    EXPECT_EQ(Frame().PixelARGB(75, 75), backgroundOnly);
}

TEST(GameplayResources, AMissingResourceEndsTheProgramNamingItsKey) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    QCEventDispatcher dispatcher;
    QCPropertyMap settings;
    gcGameplay gameplay(gcGameplay::Setup{dispatcher, nullptr, nullptr, nullptr, nullptr, nullptr, &settings});
    // EXPECT_EXIT runs its statement in a child process, so the second check is still reached. An
    // exit status keeps only the low eight bits, hence -1 would show as 255. The last argument is
    // a pattern for the error output, with the dot escaped.
    EXPECT_EXIT(gameplay.LoadSettings(), ::testing::ExitedWithCode(255), "gameplay\\.settings");
    EXPECT_EXIT(gameplay.LoadEffects(), ::testing::ExitedWithCode(255), "gameplay\\.effects");
}
}  // namespace
