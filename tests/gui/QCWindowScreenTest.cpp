// The windows of the fixtures' scene list on the headless screen: their transitions as drawn,
// input through SDL's queue, the queue and the modal windows, checked at probe pixels of the
// read-back frames.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/gui/QCWindowScreen.h"

namespace {
void Record(void* log, const std::string& text) {
    static_cast<std::vector<std::string>*>(log)->push_back(text);
}

class WindowScenes : public QCWindowScreen {
protected:
    void SetUp() override {
        QCWindowScreen::SetUp();
        ASSERT_TRUE(manager->LoadScenes("scenes.xml"));
        manager->notifier = {&notes, Record};
    }
    QCTestWindow* Window(const char* name) { return static_cast<QCTestWindow*>(manager->FindLoaded(name)); }
    // The red channel of a pixel: how much of a red button (or background) shows over the grey.
    int Red(int x, int y) const { return int(At(x, y) >> 16 & 0xFF); }

    std::vector<std::string> notes;
};

// "Slide" enters from the right and leaves upwards in one second each: it rests at (256, 384).
TEST_F(WindowScenes, ASlidingWindowMovesFromItsStartToItsRestAndLeavesTowardsItsEnd) {
    ASSERT_NE(manager->Open("Slide", false), nullptr);
    Frame();
    EXPECT_NEAR(MiddleOnRow(384, kRed), 768, 1);  // the start: three quarters across
    Step(4);
    Frame();                                 // half of the second
    EXPECT_NEAR(MiddleOnRow(384, kRed), 512, 2);
    Step(6);
    Frame();
    EXPECT_NEAR(MiddleOnRow(384, kRed), 256, 1);  // at rest
    EXPECT_EQ(Window("Slide")->Count("OnOpened"), 1);

    Window("Slide")->Close(false);
    Frame();
    EXPECT_NEAR(MiddleOnColumn(256, kRed), 384, 1);
    Step(1);
    Frame();  // a fifth of the way up
    EXPECT_NEAR(MiddleOnColumn(256, kRed), 384 - 768 / 5, 2);
    Step(10);
    Frame();
    EXPECT_EQ(MiddleOnColumn(256, kRed), -1);  // gone above the top
    EXPECT_EQ(MiddleOnRow(384, kRed), -1);     // and not drawn at its start place either
    EXPECT_EQ(manager->FindOpen("Slide"), nullptr);
    EXPECT_EQ(notes, (std::vector<std::string>{"open.Slide", "close.Slide"}));
}

// "Fade" fades its GUI in and out at (768, 384) and tints its background, centred on the screen,
// from black to red.
TEST_F(WindowScenes, AFadingWindowFadesItsGuiAndTintsItsBackground) {
    ASSERT_NE(manager->Open("Fade", false), nullptr);
    Frame();
    EXPECT_LT(Red(768, 384), 0x60);  // the button nearly transparent over the grey
    EXPECT_LT(Red(512, 384), 0x30);  // the background nearly black
    Step(3);
    Frame();  // half of the second
    EXPECT_NEAR(Red(768, 384), (0xff + 0x44) / 2, 24);
    EXPECT_NEAR(Red(512, 384), 0x80, 0x40);  // the colour bot runs a frame behind
    Step(6);
    Frame();
    EXPECT_TRUE(SameColour(At(768, 384), kRed));
    EXPECT_TRUE(SameColour(At(512, 384), kRed));
    EXPECT_TRUE(SameColour(At(512 - 99, 384 - 99), kRed));  // 200 x 200
    EXPECT_TRUE(SameColour(At(512 - 101, 384), kBackground));

    Window("Fade")->Close(false);
    Step(4);
    Frame();
    EXPECT_NEAR(Red(768, 384), (0xff + 0x44) / 2, 24);
    EXPECT_NEAR(Red(512, 384), 0x80, 0x40);  // the colour bot runs a frame behind
    Step(6);
    Frame();
    EXPECT_TRUE(SameColour(At(768, 384), kBackground));
    EXPECT_TRUE(SameColour(At(512, 384), kBackground));
}

// "Front" (layer 5) and "Back" (layer 0) have their buttons on the same spot; "Modal" (layer 3)
// has no GUI at all.
TEST_F(WindowScenes, TheFrontWindowTakesInputFirstAndAModalWindowStopsIt) {
    manager->Open("Back", false);
    manager->Open("Front", false);
    MoveTo(512, 384);
    QOR::InjectMouseButtonDown(SDL_BUTTON_LEFT, 512, 384);
    Frame();
    EXPECT_TRUE(SameColour(At(512, 384), kBlue));  // the front button, pressed
    QOR::InjectMouseButtonUp(SDL_BUTTON_LEFT, 512, 384);
    Frame();
    EXPECT_TRUE(SameColour(At(512, 384), kGreen));  // hovered again
    EXPECT_EQ(Window("Front")->buttons, std::vector<int32_t>{7});
    EXPECT_TRUE(Window("Back")->buttons.empty());

    Window("Front")->Close(false);
    manager->Open("Modal", false);
    Step();
    EXPECT_EQ(Window("Back")->focused, 0);
    MoveTo(1010, 10);
    MoveTo(512, 384);
    QOR::InjectMouseButtonDown(SDL_BUTTON_LEFT, 512, 384);
    Frame();
    EXPECT_FALSE(SameColour(At(512, 384), kBlue));  // the press stopped at the modal window
    QOR::InjectMouseButtonUp(SDL_BUTTON_LEFT, 512, 384);
    Step();
    EXPECT_TRUE(Window("Back")->buttons.empty());

    Window("Modal")->Close(false);
    Step();
    EXPECT_EQ(Window("Back")->focused, 1);
    Click(512, 384);
    EXPECT_EQ(Window("Back")->buttons, std::vector<int32_t>{5});
    EXPECT_EQ(Window("Front")->buttons, std::vector<int32_t>{7});
}

TEST_F(WindowScenes, TheQueueOpensTheNextWindowWhenTheHeadHasClosed) {
    EXPECT_EQ(manager->Enqueue("Slide"), Window("Slide"));
    EXPECT_EQ(manager->Enqueue("Fade"), Window("Fade"));
    EXPECT_EQ(manager->Enqueue("Front"), Window("Front"));
    Step(12);
    Frame();
    EXPECT_NEAR(MiddleOnRow(384, kRed), 256, 1);  // only Slide
    EXPECT_EQ(manager->FindOpen("Fade"), nullptr);

    Window("Slide")->Close(true);
    Step(2);
    EXPECT_NE(manager->FindOpen("Fade"), nullptr);
    Step(10);
    Frame();
    EXPECT_TRUE(SameColour(At(256, 384), kBackground));
    EXPECT_TRUE(SameColour(At(768, 384), kRed));
    EXPECT_TRUE(SameColour(At(512, 384), kRed));
    EXPECT_EQ(manager->FindOpen("Front"), nullptr);

    Window("Fade")->Close(true);
    Step(2);
    Frame();
    EXPECT_TRUE(SameColour(At(512, 384), kRed));  // Front's button, alone
    EXPECT_TRUE(SameColour(At(768, 384), kBackground));
    EXPECT_EQ(notes, (std::vector<std::string>{"open.Slide", "close.Slide", "open.Fade", "close.Fade", "open.Front"}));
}
}  // namespace
