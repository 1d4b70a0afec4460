/*
 * Drives a window through its life in simulated time and checks what it computes, calls and
 * returns. A description in XML is loaded first, ComputePositions turns it into rest, start and
 * end transforms, and Open, Update and Close run the transitions between them. Time passes by
 * QOR::gHooks.frameTime, which Update takes as the length of its frame, so a test picks that
 * length and counts updates. QCTestWindow logs the operations it receives in calls, which lets the
 * tests compare their order.
 */
#include "engine/gui/QCWindow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/QS_APP_HOOKS.h"
#include "tests/gui/QCTestWindow.h"

namespace {
class QCWindowTest : public ::testing::Test {
protected:
    pugi::xml_document document;
    QCTestWindow window;

    // The frame time is a global that outlives the test, so TearDown puts it back to 0 whatever a
    // test has set meanwhile.
    void SetUp() override { QOR::gHooks.frameTime = 0.1f; }
    void TearDown() override { QOR::gHooks.frameTime = 0.0f; }

    // A failed ASSERT_TRUE leaves this helper and not the calling test, which then goes on with an
    // unloaded window.
    void Load(const std::string& xml) {
        ASSERT_TRUE(document.load_string(xml.c_str()));
        window.LoadFromXml(document.document_element());
        window.ComputePositions();
    }
    // Updates with the given frame time until the window has finished its transition.
    int Settle(float frame, int limit = 100) {
        // The new frame time stays in force after the return. The result is the number of updates
        // needed, 0 when no transition runs, and limit stops a window that never finishes.
        QOR::gHooks.frameTime = frame;
        int n = 0;
        while (window.inTransition && n < limit) {
            window.Update();
            ++n;
        }
        return n;
    }
};

TEST_F(QCWindowTest, ADescriptionWithoutTypesSlidesInFromAboveAndLeavesDownwards) {
    Load("<w/>");
    EXPECT_EQ(window.name, "gWidnow");
    EXPECT_EQ(window.openType, QCWindow::SH_MOVE_DOWN);
    EXPECT_EQ(window.closeType, QCWindow::SH_MOVE_DOWN);
    EXPECT_FLOAT_EQ(window.showTime, 0.5f);
    EXPECT_FLOAT_EQ(window.hideTime, 0.5f);
    EXPECT_FLOAT_EQ(window.start.position.x, 512);
    EXPECT_FLOAT_EQ(window.start.position.y, -384);
    EXPECT_FLOAT_EQ(window.end.position.y, 3 * 384);
    EXPECT_FLOAT_EQ(window.current->position.y, -384);
    EXPECT_FLOAT_EQ(window.rest.position.x, 512);
    EXPECT_FLOAT_EQ(window.rest.position.y, 384);
}

struct TimesCase {
    const char* attributes;
    float show;
    float hide;
};

// Without _timeHide the hide time copies the show time. An instant opening leaves both at the
// default 0.5, while an instant closing ignores _timeHide alone, so the last case ends with 2 and
// 2 and not 2 and 1.
TEST_F(QCWindowTest, ShowTimeSetsBothTimesUnlessTheOpeningIsInstant) {
    const TimesCase cases[] = {
        {R"(_timeShow="2")", 2, 2},
        {R"(_timeShow="2" _timeHide="1")", 2, 1},
        {R"(_typeOpen="SH_MOMENTAL" _timeShow="2")", 0.5f, 0.5f},
        {R"(_typeClose="SH_MOMENTAL" _timeShow="2" _timeHide="1")", 2, 2},
    };
    for (const TimesCase& c : cases) {
        QCTestWindow w;
        pugi::xml_document d;
        d.load_string((std::string("<w ") + c.attributes + "/>").c_str());
        w.LoadFromXml(d.document_element());
        EXPECT_FLOAT_EQ(w.showTime, c.show) << c.attributes;
        EXPECT_FLOAT_EQ(w.hideTime, c.hide) << c.attributes;
    }
}

// The expected flags match pugixml's as_bool, which looks at the first character: 1, t, T, y and Y
// count as true, so "yes" is 1 while "no" and an empty text are 0. Where both layer and _layer are
// given, _layer wins, here 9 over 4.
TEST_F(QCWindowTest, ModalAndLayerAttributes) {
    const std::pair<const char*, int> modal[] = {{"1", 1}, {"true", 1}, {"True", 1}, {"yes", 1}, {"Y", 1},
                                                 {"no", 0}, {"0", 0},   {"", 0},      {"false", 0}};
    for (const auto& [text, expected] : modal) {
        QCTestWindow w;
        pugi::xml_document d;
        d.load_string((std::string(R"(<w _modal=")") + text + R"(" layer="4" _layer="9"/>)").c_str());
        w.LoadFromXml(d.document_element());
        EXPECT_EQ(w.modal, expected) << text;
        EXPECT_EQ(w.layer, 9);
    }
}

// The horizontal offset is twice the rest coordinate and not a fixed width: rest x 256 gives 768
// or -256 here, and rest x 100 gives 300 in the pixel test below. Type names are compared with
// their case, so "sh_fade" is as unknown as "Slide" and gets 6. Fade, instant and unknown types
// leave start and end at rest.
TEST_F(QCWindowTest, TransitionAndPositionTypesAndTheTransformsTheyGive) {
    struct Case {
        const char* open;
        const char* close;
        int32_t openType;
        int32_t closeType;
        float startX, startY, endX, endY;
    };
    // Rest at fractions (0.25, 0.5): (256, 384).
    const Case cases[] = {
        {"SH_MOVE_UP", "SH_MOVE_UP", 2, 2, 256, 1152, 256, -384},
        {"SH_MOVE_DOWN", "SH_MOVE_DOWN", 3, 3, 256, -384, 256, 1152},
        {"SH_MOVE_LEFT", "SH_MOVE_LEFT", 4, 4, 768, 384, -256, 384},
        {"SH_MOVE_RIGHT", "SH_MOVE_RIGHT", 5, 5, -256, 384, 768, 384},
        {"SH_FADE", "SH_MOMENTAL", 1, 0, 256, 384, 256, 384},
        {"sh_fade", "Slide", 6, 6, 256, 384, 256, 384},
    };
    for (const Case& c : cases) {
        QCTestWindow w;
        pugi::xml_document d;
        d.load_string((std::string(R"(<w _typePos="FRACTIONS" _position="0.25 0.5" _typeOpen=")") + c.open +
                       R"(" _typeClose=")" + c.close + R"("/>)")
                          .c_str());
        w.LoadFromXml(d.document_element());
        w.ComputePositions();
        EXPECT_EQ(w.positionType, QCWindow::POS_FRACTIONS);
        EXPECT_EQ(w.openType, c.openType) << c.open;
        EXPECT_EQ(w.closeType, c.closeType) << c.close;
        EXPECT_FLOAT_EQ(w.start.position.x, c.startX) << c.open;
        EXPECT_FLOAT_EQ(w.start.position.y, c.startY) << c.open;
        EXPECT_FLOAT_EQ(w.end.position.x, c.endX) << c.close;
        EXPECT_FLOAT_EQ(w.end.position.y, c.endY) << c.close;
        EXPECT_FLOAT_EQ(w.current->position.x, c.startX);
    }
}

TEST_F(QCWindowTest, APixelPlacedWindowRestsAtItsPixelsAndSlidesFromThere) {
    Load(R"(<w _typePos="POS_IN_PIX" _position="100 200" _typeOpen="SH_MOVE_LEFT"/>)");
    EXPECT_FLOAT_EQ(window.rest.position.x, 100);
    EXPECT_FLOAT_EQ(window.rest.position.y, 200);
    EXPECT_FLOAT_EQ(window.start.position.x, 300);
    window.Open(false);
    Settle(0.1f);
    EXPECT_FLOAT_EQ(window.current->position.x, 100);
    EXPECT_FLOAT_EQ(window.current->position.y, 200);
}

// LoadExtra runs even for an empty description, while OnGuiLoaded and LoadSettings need their
// elements. Where both spellings of the settings occur, the lower-case one is taken.
TEST_F(QCWindowTest, DescriptionPartsAreReadInOrderAndSettingsFallBackToUpperCase) {
    Load(R"(<w><GUI/><SETTINGS/></w>)");
    EXPECT_EQ(window.calls, (std::vector<std::string>{"LoadExtra", "OnGuiLoaded", "LoadSettings"}));
    EXPECT_EQ(window.settingsName, "SETTINGS");
    QCTestWindow both;
    pugi::xml_document d;
    d.load_string("<w><settings/><SETTINGS/></w>");
    both.LoadFromXml(d.document_element());
    EXPECT_EQ(both.settingsName, "settings");
    QCTestWindow none;
    d.load_string("<w/>");
    none.LoadFromXml(d.document_element());
    EXPECT_EQ(none.calls, std::vector<std::string>{"LoadExtra"});
}

// The reading starts at the first element named item, so the one before it is passed over and id 1
// stays without a sound. A missing id reads as 0, a repeated id overwrites the earlier sound, and
// an unmapped id gives an empty string.
TEST_F(QCWindowTest, SoundsMapIdsAndTheLaterItemWins) {
    Load(R"(<w><sounds><other id="1" sound="no"/><item id="3" sound="a"/><item id="3" sound="b"/>
             <item sound="zero"/><x id="4" sound="sibling"/></sounds></w>)");
    EXPECT_EQ(window.GetControlSound(3), "b");
    EXPECT_EQ(window.GetControlSound(0), "zero");
    EXPECT_EQ(window.GetControlSound(4), "sibling");  // every sibling after the first item
    EXPECT_EQ(window.GetControlSound(1), "");
    EXPECT_EQ(window.GetControlSound(99), "");
}

// With frames of 0.1 s the delay of 0.25 s still holds at 0.2 s and is over at 0.3 s. Until then
// the window stands at (-1000, -1000), off the screen, although open is already 1.
TEST_F(QCWindowTest, InstantOpeningParksTheWindowUntilTheDelayHasPassed) {
    Load(R"(<w _typeOpen="SH_MOMENTAL" _delayShow="0.25"/>)");
    window.Open(false);
    EXPECT_EQ(window.open, 1);
    EXPECT_EQ(window.inTransition, 1);
    window.Update();
    window.Update();
    EXPECT_FLOAT_EQ(window.current->position.x, -1000);
    EXPECT_FLOAT_EQ(window.current->position.y, -1000);
    window.Update();  // 0.3 s
    EXPECT_FLOAT_EQ(window.current->position.x, 512);
    EXPECT_FLOAT_EQ(window.current->position.y, 384);
    EXPECT_EQ(window.inTransition, 0);
    EXPECT_EQ(window.Count("OnOpened"), 1);
}

TEST_F(QCWindowTest, OpenImmediatelyIsInstantForAnyType) {
    Load(R"(<w _typeOpen="SH_MOVE_UP" _timeShow="3"/>)");
    window.Open(true);
    EXPECT_FLOAT_EQ(window.current->position.x, -1000);
    window.Update();
    EXPECT_FLOAT_EQ(window.current->position.y, 384);
    EXPECT_EQ(window.Count("OnOpened"), 1);
}

// There is no motion to wait for, yet the delay and the show time both count before the transition
// ends: 0.2 s + 0.5 s is seven updates of 0.1 s.
TEST_F(QCWindowTest, AnUnknownOpeningShowsAtRestAndCountsAsOpenedAfterDelayAndTime) {
    Load(R"(<w _typeOpen="APPEAR" _timeShow="0.5" _delayShow="0.2"/>)");
    EXPECT_EQ(window.openType, QCWindow::SH_UNKNOWN);
    window.Open(false);
    EXPECT_FLOAT_EQ(window.current->position.y, 384);
    EXPECT_EQ(Settle(0.1f), 7);  // 0.7 s
    EXPECT_FLOAT_EQ(window.current->position.y, 384);
}

TEST_F(QCWindowTest, ASlideOfTimeZeroStillMovesForOneSecond) {
    Load(R"(<w _timeShow="0"/>)");
    window.Open(false);
    window.Update();
    EXPECT_EQ(window.Count("OnOpened"), 1);  // opened at once
    EXPECT_EQ(window.inTransition, 0);
    for (int i = 0; i < 4; ++i) window.Update();
    EXPECT_GT(window.current->position.y, -384);
    EXPECT_LT(window.current->position.y, 384);
    for (int i = 0; i < 8; ++i) window.Update();
    EXPECT_FLOAT_EQ(window.current->position.y, 384);
}

TEST_F(QCWindowTest, OpenAndCloseRunTheirOperationsAndHooksInOrder) {
    Load(R"(<w _typeOpen="SH_MOMENTAL" _typeClose="SH_MOMENTAL"/>)");
    struct Log {
        static void Note(void* w) { static_cast<QCTestWindow*>(w)->calls.push_back("hook"); }
        static int32_t CloseStarted(void*) { return 42; }
    };
    void* self = &window;
    // onCloseStarted is left out, as its function returns a value: Close hands on 7 from the
    // operation without it and 42 from the hook once it is set.
    window.onOpenBegin = window.onOpenStarted = window.onOpened = {self, Log::Note};
    window.onCloseBegin = window.onClosed = {self, Log::Note};
    window.calls.clear();
    EXPECT_EQ(window.Close(false), 0);  // not open: nothing at all
    EXPECT_TRUE(window.calls.empty());
    window.Open(false);
    window.Update();
    EXPECT_EQ(window.Close(false), 7);  // the operation's result without a hook
    window.Update();
    EXPECT_EQ(window.calls, (std::vector<std::string>{"OnOpenBegin", "hook", "OnOpenStarted", "hook", "OnOpened",
                                                      "hook", "OnCloseBegin", "hook", "OnCloseStarted", "OnClosed",
                                                      "hook"}));
    EXPECT_EQ(window.closed, 1);
    EXPECT_EQ(window.open, 0);
    EXPECT_EQ(window.Update(), QCWindow::kClosedNow);
    window.onCloseStarted = {self, Log::CloseStarted};
    window.Open(false);
    window.Update();
    EXPECT_EQ(window.Close(false), 42);
}

TEST_F(QCWindowTest, ASecondCloseBeforeTheFirstEndsDoesNotCloseTwice) {
    Load(R"(<w _typeOpen="SH_MOMENTAL" _typeClose="SH_MOMENTAL"/>)");
    window.Open(false);
    window.Update();
    window.Close(false);
    window.Close(false);
    window.Update();
    EXPECT_EQ(window.Count("OnClosed"), 1);
}

TEST_F(QCWindowTest, CloseDuringOpeningStillReportsTheOpening) {
    Load(R"(<w _timeShow="0.5"/>)");
    window.Open(false);
    window.Update();
    window.Close(false);
    for (int i = 0; i < 5; ++i) window.Update();
    // The opening's end clears the transition flag although the close still runs.
    EXPECT_EQ(window.Count("OnOpened"), 1);
    EXPECT_EQ(window.inTransition, 0);
    EXPECT_EQ(window.open, 1);
    // inTransition is 0 by now, so Settle would return without an update; the rest of the closing
    // is counted out by hand.
    for (int i = 0; i < 3; ++i) window.Update();
    EXPECT_EQ(window.Count("OnClosed"), 1);
    EXPECT_FLOAT_EQ(window.current->position.y, -384);  // back at the start, ready to open again
}

TEST_F(QCWindowTest, TheOnceASecondOperationDropsTheRemainder) {
    Load(R"(<w _typeOpen="SH_MOMENTAL"/>)");
    window.Open(false);
    QOR::gHooks.frameTime = 0.6f;
    for (int i = 0; i < 6; ++i) window.Update();
    EXPECT_EQ(window.seconds, 3);
}

// A missing id is taken out of a bot's list, and a bot left without a control is not made. Of the
// four descriptions the move names 77 alone and goes, the show keeps 1 out of 1|77, the hide
// stays, and the unknown type spin gives nothing.
TEST_F(QCWindowTest, BotsNamingMissingControlsAreSkipped) {
    Load(R"(<w _typeOpen="SH_MOMENTAL"><bots>
        <b><p key="type" value="move"/><p key="gui" value="77"/><p key="time" value="1"/></b>
        <b><p key="type" value="show"/><p key="gui" value="1|77"/></b>
        <b><p key="type" value="hide"/><p key="gui" value="1"/><p key="time" value="0"/></b>
        <b><p key="type" value="spin"/><p key="gui" value="1"/></b>
      </bots></w>)");
    ASSERT_EQ(window.botDescriptions.size(), 4u);
    // The widget is added after Load and before Open, so its id cannot have been looked up while
    // the description was read.
    AddTestWidget(&window, 1);
    window.Open(false);
    EXPECT_EQ(window.descriptionBots.Size(), 2u);  // show 1 and hide 1
    for (int i = 0; i < 5; ++i) window.Update();
    EXPECT_EQ(window.gui->root->FindById(1)->visible, 0);
}

// During the transition a press is answered with kTaken. Afterwards a press returns 1 and calls
// nothing; the release makes the click. It plays the sound mapped to id 5 before it calls
// onButton, runs the button action, and returns the GUI's answer.
TEST_F(QCWindowTest, InputGoesToTheGuiAndItsBotsAndClicksCallTheButtonAction) {
    Load(R"(<w _typeOpen="SH_MOMENTAL"><sounds><item id="5" sound="click"/></sounds></w>)");
    std::vector<std::string> heard;
    struct Hooks {
        static void Sound(void* log, const std::string& s) {
            static_cast<std::vector<std::string>*>(log)->push_back("sound " + s);
        }
        static void Button(void* log, int32_t id) {
            static_cast<std::vector<std::string>*>(log)->push_back("onButton " + std::to_string(id));
        }
    };
    window.onSound = {&heard, Hooks::Sound};
    window.onButton = {&heard, Hooks::Button};
    QCTestWidget* widget = AddTestWidget(&window, 5);
    window.Open(false);
    EXPECT_EQ(window.OnMouseDown(1), QC_BASE::kTaken);  // in its transition
    window.Update();
    EXPECT_EQ(window.OnMouseDown(1), 1);
    EXPECT_TRUE(window.buttons.empty());  // a press is no click
    QS_GUI_ANSWER* answer = window.OnMouseUp(1);
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer, window.gui->lastAnswer);
    EXPECT_EQ(window.buttons, std::vector<int32_t>{5});
    EXPECT_EQ(heard, (std::vector<std::string>{"sound click", "onButton 5"}));
    widget->armed = false;
    EXPECT_EQ(window.OnMouseDown(1), 0);
    EXPECT_EQ(window.OnMouseUp(1), nullptr);
}
}  // namespace
