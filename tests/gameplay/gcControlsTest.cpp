/*
 * Plays the in-game controls through mouse state, command words, level events and frame updates,
 * and checks what they draw, which windows they open and what they tell their delegates. Input
 * goes into a global input object first and the matching handler is called after it; slides and
 * colour fades then advance only with explicit updates at a set frame time. A second,
 * parameterized suite edits one control file per case and puts the result through the same load,
 * press, update and draw path. Death tests cover missing resources.
 */
#include "game/gameplay/gcControls.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/gui/QCWindow.h"
#include "engine/gui/QCWindowManager.h"
#include "engine/gui/QC_GUI_CHECKBOX_INTERFACE.h"
#include "engine/platform/QCInput.h"
#include "game/gameplay/gcControl_ButtonPause.h"
#include "game/gameplay/gcControl_ButtonResetSelection.h"
#include "game/gameplay/gcControl_ButtonStore.h"
#include "game/gameplay/gcControl_CheckMode.h"
#include "game/gameplay/gcControl_Delegate.h"
#include "tests/gameplay/gcBoardTestLevel.h"

namespace {
// Does nothing on a button, so the tests can ask just whether a window is open.
class PlainWindow : public QCWindow {
public:
    void OnButton(int32_t) override {}
};

// Fallback creator for the window manager: builds the window from the root element of its
// description and lays it out before handing it over.
QCWindow* MakePlainWindow(const pugi::xml_document& description) {
    auto* window = new PlainWindow;
    window->LoadFromXml(description.document_element());
    window->ComputePositions();
    return window;
}

// Records the ids in the order they arrive, so a test can check the number of notifications as
// well as their source.
struct Told : gcControl_Delegate {
    void OnControlEvent(int32_t controlId) override { ids.push_back(controlId); }
    std::vector<int32_t> ids;
};

// The three windows the controls open, as plain windows of the fixture group.
const std::map<std::string, std::string> kWindows{
    {"gp_menu.xml", R"(<w _type="PLAIN" _name="GP_Menu"/>)"},
    {"gp_feedback_reset.xml", R"(<w _type="PLAIN" _name="GP_FeedBack_Reset"/>)"},
    {"shop.xml", R"(<w _type="PLAIN" _name="Shop"/>)"},
};

// The fixture controls loaded and acquired on the recording device, with an input state, a
// window manager and a hint function that counts its calls. The hint button stands at
// (880, 200), the store button in its place, reset selection at (880, 300), the tool switch at
// (880, 420), pause at (880, 520).
class Controls : public ::testing::Test {
protected:
    // The order matters: the windows exist before the controls get their services, the services
    // are set before LoadAll, which needs them, and the level is loaded before resources are
    // acquired.
    void SetUp() override {
        QOR::gInput = &input;
        // Must come before the loop below, whose windows are made by this creator.
        windows.SetFallbackCreator(MakePlainWindow);
        for (const auto& [file, text] : kWindows) ASSERT_NE(windows.CreateWindowFromFile("gameplay " + file), nullptr);
        b.services.windows = &windows;
        b.controls.SetServices(b.services);
        ASSERT_TRUE(b.controls.LoadAll());
        b.controls.AddDelegate(&told);
        // The repeated and the null delegate are here on purpose: later tests expect one
        // notification per event, and none of them may trip over the null.
        b.controls.AddDelegate(&told);
        b.controls.AddDelegate(nullptr);
        // The function takes a gameplay pointer, but the tests have no use for a real one. The
        // address of hintsUsed travels in its place and is cast back here to be counted up.
        b.controls.Hint().hint = [](gcGameplay* gameplay) { ++*reinterpret_cast<int*>(gameplay); };
        b.controls.Hint().gameplay = reinterpret_cast<gcGameplay*>(&hintsUsed);
        ASSERT_TRUE(b.Load());
        b.Acquire();
        b.t.dispatcher.Dispatch(GEEvent::kLevelLoaded);
        // Level loading puts the tool switch back on square, which tells the delegates, so the
        // record is emptied to let each test start from nothing.
        told.ids.clear();
    }
    void TearDown() override {
        QOR::gHooks.frameTime = 0.0f;
        // The global points at this fixture's own member and must not outlive it.
        QOR::gInput = nullptr;
    }

    // The handler takes no coordinates; it works from the input state, so the position has to be
    // written first.
    void PointAt(int x, int y) {
        input.mouse[0] = x;
        input.mouse[1] = y;
        b.controls.OnMouseMove();
    }
    // Answers kTaken when a control took the press and 0 when none did. The key stays in the
    // pressed state until Release is called.
    int32_t Press(int32_t button = 1) {
        input.keys[button] = QCInput::kPressed;
        return b.controls.OnMouseDown(button);
    }
    // The key reads as released just while the handler runs and is plainly up afterwards, so a
    // later call does not see a stale release.
    int32_t Release(int32_t button = 1) {
        input.keys[button] = QCInput::kReleased;
        const int32_t answer = b.controls.OnMouseUp(button);
        input.keys[button] = QCInput::kUp;
        return answer;
    }
    // Advances the controls alone; open windows need their own windows.Update(). The frame time
    // stays set afterwards until TearDown clears it.
    void Frames(int count, float dt = 0.125f) {
        QOR::gHooks.frameTime = dt;
        for (int i = 0; i < count; ++i) b.controls.Update();
    }
    // Looks up the _name from the description, such as "GP_Menu", not the file name.
    bool IsOpen(const char* name) { return windows.FindOpen(name) != nullptr; }

    BoardLevel b{false, kWindows};
    QCInput input;
    QCWindowManager windows{nullptr};
    Told told;
    int hintsUsed = 0;
};

TEST_F(Controls, TheHintPictureShowsTheCountFromAStripOfFiveAndItsLastPicturePastIt) {
    struct Case {
        int32_t count;
        float u0, u1, v0, v1;
    };
    // The fixture's strip is one row of five.
    ASSERT_EQ(b.controls.Hint().stripRows, 1);
    // Each picture is a fifth of the strip, so count n starts at u = 0.2 n: count 1 covers 0.2 to
    // 0.4 and count 4 covers 0.8 to 1.0. Counts 7 and 12 stay on that last picture, and 0 has the
    // first one.
    for (const Case& c : {Case{1, 0.2f, 0.4f, 0, 1}, Case{4, 0.8f, 1.0f, 0, 1}, Case{7, 0.8f, 1.0f, 0, 1},
                          Case{12, 0.8f, 1.0f, 0, 1}, Case{0, 0, 0.2f, 0, 1}}) {
        b.controls.SetHintCount(c.count);
        const QS_VERTEX* quad = b.controls.Hint().buttonSprite.quad;
        // Corners 0 and 3 share the left edge and 1 and 2 the right one; corner 0 has the top v
        // and corner 2 the bottom.
        EXPECT_FLOAT_EQ(quad[0].u, c.u0) << c.count;
        EXPECT_FLOAT_EQ(quad[1].u, c.u1) << c.count;
        EXPECT_FLOAT_EQ(quad[2].u, c.u1) << c.count;
        EXPECT_FLOAT_EQ(quad[3].u, c.u0) << c.count;
        EXPECT_FLOAT_EQ(quad[0].v, c.v0) << c.count;
        EXPECT_FLOAT_EQ(quad[2].v, c.v1) << c.count;
    }
    // One fifth of the strip, centred on its place.
    EXPECT_EQ(b.controls.Hint().buttonSprite.width, 32.0f);
    EXPECT_EQ(b.controls.Hint().hiddenY, 32.0f);
}

TEST_F(Controls, AHintIsUsedOnlyOnceTheButtonHasSlidAwayAndTheStoreTakesItsPlaceAtZero) {
    b.controls.SetHintCount(1);
    // Half a second, twice the slide time, so the buttons are at rest before the first press.
    Frames(4);
    // Hints left: the store button neither draws nor answers.
    EXPECT_TRUE(BoxesWith(b.Drawn(), b.Handle("store_button.png")).empty());
    EXPECT_EQ(BoxesWith(b.Drawn(), b.Handle("hint_strip.png")).size(), 1u);
    PointAt(880, 200);
    EXPECT_EQ(Press(2), 0);  // the right button does nothing
    EXPECT_EQ(Press(1), gcControl_Base::kTaken);
    // The press blocks the button at once while the hint itself waits for the end of the slide;
    // this is what keeps a double click from spending two hints.
    EXPECT_EQ(b.controls.Hint().blocked, 1);
    EXPECT_EQ(hintsUsed, 0);
    // A second press while it slides is ignored.
    EXPECT_EQ(Press(1), 0);
    // The slide takes "speed" (0.25 s) in frames of 0.125 s: halfway after the second, down in
    // the third, and the hint goes in the frame that finds the time over.
    Frames(2);
    // Halfway to hiddenY: 0.125 s of the 0.25 s slide gives 0.5 * 32 = 16.
    EXPECT_FLOAT_EQ(b.controls.Hint().buttonSprite.transform->position.y, 16.0f);
    Frames(1);
    EXPECT_EQ(hintsUsed, 0);
    Frames(1);
    EXPECT_EQ(hintsUsed, 1);
    // The block is lifted as the hint is used, but the button stays down at 32.
    EXPECT_EQ(b.controls.Hint().blocked, 0);
    EXPECT_FLOAT_EQ(b.controls.Hint().buttonSprite.transform->position.y, 32.0f);
    // The gameplay spends the hint: none left.
    b.controls.SetHintCount(0);
    // The hint function in this fixture only counts, so the count had to be set to zero by hand;
    // from there on the hint picture is no longer drawn.
    EXPECT_TRUE(BoxesWith(b.Drawn(), b.Handle("hint_strip.png")).empty());
    gcControl_ButtonStore& store = b.controls.Store();
    Frames(2);
    // The store button makes the opposite trip, from 32 up to 0, with the same timing. The offset
    // is relative to its place, so 0 means drawn at (880, 200).
    EXPECT_FLOAT_EQ(store.button->transform.position.y, 16.0f);  // on its way up
    Frames(1);
    EXPECT_FLOAT_EQ(store.button->transform.position.y, 0.0f);
    const std::vector<DrawnBox> shop = BoxesWith(b.Drawn(), b.Handle("store_button.png"));
    ASSERT_EQ(shop.size(), 1u);
    EXPECT_EQ(shop[0].CentreX(), 880.0f);
    EXPECT_EQ(shop[0].CentreY(), 200.0f);
    // A press on it, once the pointer is over it, opens the shop.
    PointAt(881, 201);
    EXPECT_EQ(Press(1), gcControl_Base::kTaken);
    EXPECT_TRUE(IsOpen("Shop"));
    // Both buttons share one place on the screen; the unchanged count shows that this press did
    // not reach the hint button as well.
    EXPECT_EQ(hintsUsed, 1);
}

TEST_F(Controls, ALevelThatStartsWithoutHintsStillTakesOneEarnedLater) {
    // Replays a change of level: resources go, the count is set to zero before the level event,
    // and resources come back.
    b.controls.ReleaseResources();
    b.controls.SetHintCount(0);
    b.t.dispatcher.Dispatch(GEEvent::kLevelLoaded);
    b.controls.AcquireResources();
    Frames(4);
    // The count rises from zero in mid-level, so the hint button has to come back up; four frames
    // give it time before the press.
    b.controls.SetHintCount(1);
    Frames(4);
    PointAt(880, 200);
    EXPECT_EQ(Press(1), gcControl_Base::kTaken);
}

TEST_F(Controls, BlockingEveryControlLeavesThePauseButtonWorking) {
    b.controls.SetHintCount(2);
    Frames(4);
    // Without a control's name in front, the word goes to every control, the pause button
    // included, as the loop below checks.
    b.controls.ExecuteCommand(std::vector<std::string>{"is_block", "1"});
    for (const auto& [id, control] : b.controls.controls) EXPECT_EQ(control->blocked, 1) << id;
    PointAt(880, 200);
    EXPECT_EQ(Press(1), 0);
    PointAt(880, 420);
    EXPECT_EQ(Press(1), 0);
    EXPECT_TRUE(told.ids.empty());
    PointAt(880, 520);
    // Its blocked flag is 1 here like the others', yet it takes both the press and the release.
    EXPECT_EQ(Press(1), gcControl_Base::kTaken);
    EXPECT_EQ(Release(1), gcControl_Base::kTaken);
    EXPECT_TRUE(IsOpen("GP_Menu"));
    // A level load frees them all.
    b.t.dispatcher.Dispatch(GEEvent::kLevelLoaded);
    for (const auto& [id, control] : b.controls.controls) EXPECT_EQ(control->blocked, 0) << id;
}

TEST_F(Controls, TheToolSwitchTellsTheDelegatesAndEveryLevelStartsOnSquare) {
    EXPECT_TRUE(b.controls.IsSquareTool());
    PointAt(880, 420);
    EXPECT_EQ(Press(1), gcControl_Base::kTaken);
    EXPECT_FALSE(b.controls.IsSquareTool());
    EXPECT_EQ(told.ids, std::vector<int32_t>{0});  // once, though added twice
    // A press beside it is not its own.
    PointAt(700, 420);
    EXPECT_EQ(Press(1), 0);
    Frames(4);  // the knob ends its move
    b.controls.ExecuteCommand(std::vector<std::string>{"check_mode", "tool", "true"});
    EXPECT_TRUE(b.controls.IsSquareTool());
    b.controls.ExecuteCommand(std::vector<std::string>{"check_mode", "tool", "false"});
    EXPECT_FALSE(b.controls.IsSquareTool());
    b.t.dispatcher.Dispatch(GEEvent::kLevelLoaded);
    EXPECT_TRUE(b.controls.IsSquareTool());
    // One entry each for the press, the two commands and the level load: setting the tool by
    // command or by event notifies just as a click does.
    EXPECT_EQ(told.ids, (std::vector<int32_t>{0, 0, 0, 0}));
}

TEST_F(Controls, TheResetButtonOpensItsHintWithoutASelectionAndThrowsAwayAnActiveOne) {
    gcControl_ButtonResetSelection& reset = b.controls.ResetSelection();
    // Colours are alpha, red, green, blue, so this is opaque white, the look without a selection.
    EXPECT_EQ(reset.sprite.quad[0].colour, 0xFFFFFFFFu);
    PointAt(880, 300);
    // This button acts on the release, and no press is needed before it. With nothing selected it
    // answers 0, although it opens the feedback window.
    EXPECT_EQ(Release(1), 0);
    QCWindow* feedback = windows.FindOpen("GP_FeedBack_Reset");
    ASSERT_NE(feedback, nullptr);
    ASSERT_NE(feedback->onOpened.function, nullptr);
    // Once it has opened it closes again and forgets the hook.
    QOR::gHooks.frameTime = 0.125f;
    // Windows advance separately from the controls. The limit of 20 frames, 2.5 s, keeps a window
    // that fails to close from hanging the test.
    for (int i = 0; i < 20 && IsOpen("GP_FeedBack_Reset"); ++i) windows.Update();
    EXPECT_FALSE(IsOpen("GP_FeedBack_Reset"));
    EXPECT_EQ(feedback->onOpened.function, nullptr);
    EXPECT_TRUE(told.ids.empty());

    // A selection starts: the button glows red; over it, green.
    ASSERT_TRUE(b.t.process.BeginSelection(GEElement::kSquare, 2, 2, false));
    // Three frames, 0.375 s, let the colour fade reach its end before it is compared.
    Frames(3);
    EXPECT_EQ(reset.active, 1);
    EXPECT_EQ(reset.sprite.quad[0].colour, 0xFFFF0000u);
    PointAt(700, 300);
    EXPECT_EQ(reset.focused, 0);
    // 15 pixels off the centre on both axes, which still counts as over the button.
    PointAt(895, 315);
    EXPECT_EQ(reset.focused, 1);
    Frames(3);
    EXPECT_EQ(reset.sprite.quad[0].colour, 0xFF00FF00u);
    EXPECT_EQ(Release(1), gcControl_Base::kTaken);
    // 4 is the id this button reports; the tool switch reports 0.
    EXPECT_EQ(told.ids, std::vector<int32_t>{4});
    Frames(3);
    EXPECT_EQ(reset.sprite.quad[0].colour, 0xFFFFFFFFu);
    EXPECT_EQ(reset.active, 0);
}

TEST_F(Controls, CommandWordsReachTheControlTheyName) {
    struct Case {
        std::vector<std::string> words;
        std::function<bool(const gcControls&)> holds;
    };
    // The cases run in order on the same controls, and their effects add up. The hint hidden by
    // the first case must still be hidden in the later ones, which is how they show that
    // incomplete or unknown words change nothing. Blocking everything comes last because it would
    // spoil the earlier checks of blocked.
    const std::vector<Case> cases{
        {{"hint", "visible", "false"}, [](const gcControls& c) { return c.Hint().visible == 0 && c.Store().visible == 1; }},
        {{"store", "visible", "0"}, [](const gcControls& c) { return c.Store().visible == 0; }},
        {{"pause", "is_block", "true"}, [](const gcControls& c) { return c.Pause().blocked == 1 && c.Hint().blocked == 0; }},
        {{"reset_selection", "focus", "1"}, [](const gcControls& c) { return c.ResetSelection().focused == 1; }},
        {{"reset_selection", "reset"}, [](const gcControls& c) { return c.ResetSelection().focused == 0; }},
        {{"check_mode", "tool", "0"}, [](const gcControls& c) { return !c.IsSquareTool(); }},
        {{"check_mode", "visible", "0"}, [](const gcControls& c) { return c.CheckMode().visible == 0; }},
        // Missing and unknown words change nothing.
        {{}, [](const gcControls& c) { return c.Hint().visible == 0; }},
        {{"is_block"}, [](const gcControls& c) { return c.Hint().blocked == 0; }},
        {{"hint"}, [](const gcControls& c) { return c.Hint().visible == 0; }},
        {{"hint", "visible"}, [](const gcControls& c) { return c.Hint().visible == 0; }},
        {{"check_mode", "tool"}, [](const gcControls& c) { return !c.IsSquareTool(); }},
        {{"nobody", "visible", "1"}, [](const gcControls& c) { return c.Hint().visible == 0; }},
        {{"is_block", "1"}, [](const gcControls& c) { return c.Pause().blocked == 1 && c.CheckMode().blocked == 1; }},
    };
    for (const Case& c : cases) {
        b.controls.ExecuteCommand(c.words);
        // Joined only to name the failing command in the message.
        std::string text;
        for (const std::string& word : c.words) text += word + "::";
        EXPECT_TRUE(c.holds(b.controls)) << text;
    }
    // Just two of the commands notify: "reset_selection reset" with 4 and "check_mode tool 0" with
    // 0. The one without a value adds no entry.
    EXPECT_EQ(told.ids, (std::vector<int32_t>{4, 0}));
    // The text form splits at "::"; the tool switch and the reset button ignore it.
    b.controls.Hint().ExecuteCommandText("hint::visible::true");
    EXPECT_EQ(b.controls.Hint().visible, 1);
    b.controls.CheckMode().ExecuteCommandText("check_mode::visible::true");
    // Still 0 from the word form in the table above, so the text form had no effect here.
    EXPECT_EQ(b.controls.CheckMode().visible, 0);
}

// Each control file is the fixture's with one change.
struct ControlCase {
    const char* name;
    const char* file;
    // Changes the parsed file in place, starting from its root element.
    std::function<void(pugi::xml_node root)> edit;
    // The expected result of LoadAll. In the table it is false just for the pause button's cases;
    // the other controls load even with a part missing.
    bool loads;
    // May be null when getting through the run is all that is asked.
    std::function<void(const gcControls&)> check;
};

// GoogleTest finds this by argument type and prints the case's name in place of the object's raw
// bytes.
void PrintTo(const ControlCase& c, std::ostream* out) { *out << c.name; }

// Not built on the Controls fixture, so the test sets and clears the global input and frame time
// itself.
class MalformedControls : public ::testing::TestWithParam<ControlCase> {};

TEST_P(MalformedControls, GiveTheDefaultsOrAControlWithoutItsPartAndNeverCrash) {
    const ControlCase& c = GetParam();
    pugi::xml_document document;
    ASSERT_TRUE(document.load_file(GameplayFixture(c.file).c_str()));
    c.edit(document.document_element());
    std::ostringstream text;
    // The edited document becomes text, which BoardLevel receives under the same file name as the
    // fixture's own.
    document.save(text);
    QCInput input;
    QOR::gInput = &input;
    BoardLevel b(false, {{c.file, text.str()}});
    // A false result does not end the test: the level must still load and the remaining controls
    // must still run.
    EXPECT_EQ(b.controls.LoadAll(), c.loads);
    ASSERT_TRUE(b.Load());
    b.Acquire();
    // Zero hints brings the store button into play and three the hint button, so each faulty file
    // is exercised in both states.
    for (int32_t count : {0, 3}) {
        b.controls.SetHintCount(count);
        input.mouse[0] = 880, input.mouse[1] = 300;
        b.controls.OnMouseMove();
        input.keys[1] = QCInput::kPressed;
        b.controls.OnMouseDown(1);
        input.keys[1] = QCInput::kReleased;
        b.controls.OnMouseUp(1);
        QOR::gHooks.frameTime = 0.125f;
        for (int i = 0; i < 4; ++i) b.controls.Update();
        // The boxes are not examined; the call is there to run the drawing code with the part
        // missing.
        b.Drawn();
    }
    // Has to come before the resources are released, so that it sees the controls as they were in
    // play.
    if (c.check) c.check(b.controls);
    b.controls.ReleaseResources();
    QOR::gHooks.frameTime = 0.0f;
    QOR::gInput = nullptr;
}

const std::vector<ControlCase> kControlCases{
    {"a tool switch without its box", "check_mode.xml", [](pugi::xml_node root) { root.remove_child("CHECKBOX_IOS"); }, true,
     [](const gcControls& c) { EXPECT_TRUE(c.IsSquareTool()); }},
    {"a tool switch whose id 0 is no box", "check_mode.xml",
     [](pugi::xml_node root) {
         root.remove_child("CHECKBOX_IOS");
         // Id 0 is found again, but on an image; the control must notice the wrong type and keep a
         // null box.
         root.append_child("IMAGE").append_attribute("ID").set_value("0");
     },
     true, [](const gcControls& c) { EXPECT_EQ(c.CheckMode().checkBox, nullptr); }},
    {"a hint button without speed, glow or picture", "hint_button.xml",
     [](pugi::xml_node root) {
         // Without this attribute the speed falls back to 1.0, as the check below expects.
         root.remove_attribute("speed");
         root.remove_child("hint");
         root.remove_child("button_sprite");
     },
     true, [](const gcControls& c) { EXPECT_EQ(c.Hint().speed, 1.0f); }},
    {"a hint button without its place", "hint_button.xml", [](pugi::xml_node root) { root.remove_child("TRANSFORM"); }, true,
     [](const gcControls& c) { EXPECT_EQ(c.Hint().transform.position.x, 0.0f); }},
    {"a hint glow of zero frames", "hint_button.xml",
     [](pugi::xml_node root) { root.child("hint").child("ANIMATION").append_attribute("frames").set_value("0"); }, true,
     [](const gcControls& c) { EXPECT_EQ(c.Hint().hintAnimation.frameCount, 1); }},
    {"a pause button without its button", "pause_button.xml", [](pugi::xml_node root) { root.remove_child("BUTTON5"); },
     false, [](const gcControls& c) { EXPECT_EQ(c.Pause().button, nullptr); }},
    {"a pause button whose button is no push button", "pause_button.xml",
     [](pugi::xml_node root) { root.child("BUTTON5").set_name("IMAGE"); }, false,
     [](const gcControls& c) { EXPECT_EQ(c.Pause().button, nullptr); }},
    {"a pause button without a texture", "pause_button.xml",
     [](pugi::xml_node root) { root.child("BUTTON5").remove_attribute("TEXTURE"); }, false, nullptr},
    {"a store button without its button", "store_button.xml", [](pugi::xml_node root) { root.remove_child("BUTTON5"); },
     true, [](const gcControls& c) { EXPECT_EQ(c.Store().button, nullptr); }},
    {"a store button with an absurd speed", "store_button.xml",
     [](pugi::xml_node root) { root.attribute("speed").set_value("1e39"); }, true, nullptr},
    {"a reset button whose sprite cannot be read", "reset_selection.xml",
     [](pugi::xml_node root) { root.child("sprite").remove_child("ANIMATION"); }, true,
     [](const gcControls& c) { EXPECT_EQ(c.ResetSelection().enabled, 0); }},
    {"a reset button without colours or time", "reset_selection.xml",
     [](pugi::xml_node root) {
         for (const char* name : {"time", "begin_color", "mid_color", "end_color"}) root.remove_attribute(name);
     },
     true,
     [](const gcControls& c) {
         // Opaque white stands in for a missing colour; the next case expects the same for one
         // with three numbers where four are needed.
         EXPECT_EQ(c.ResetSelection().midColour, 0xFFFFFFFFu);
         EXPECT_EQ(c.ResetSelection().time, 0.0f);
     }},
    {"a reset button with a colour of three numbers", "reset_selection.xml",
     [](pugi::xml_node root) { root.attribute("mid_color").set_value("1 2 3"); }, true,
     [](const gcControls& c) { EXPECT_EQ(c.ResetSelection().midColour, 0xFFFFFFFFu); }},
};

INSTANTIATE_TEST_SUITE_P(Files, MalformedControls, ::testing::ValuesIn(kControlCases));

// EXPECT_EXIT runs its statement in a child process and matches the pattern against what that
// prints to stderr, so the test itself survives the fatal exit.
TEST(ControlsDeathTest, AMissingControlResourceIsFatalAndNamesItsKey) {
    for (const char* key : {"check_mode", "hint_button", "pause_button", "store_button", "reset_selection"}) {
        BoardLevel b;
        // Points one key at a file that does not exist. Each round has a fresh level, so the other
        // four keys are intact and the message must name this one.
        b.pictures.gameplay.SetString(key, "gameplay none.xml");
        EXPECT_EXIT(b.controls.LoadAll(), ::testing::ExitedWithCode(255), std::string("gameplay\\.") + key);
    }
    BoardLevel b;
    // With no services at all, the first resource reported missing is check_mode.
    gcControlServices none;
    b.controls.SetServices(none);
    EXPECT_EXIT(b.controls.LoadAll(), ::testing::ExitedWithCode(255), "gameplay\\.check_mode");
}
}  // namespace
