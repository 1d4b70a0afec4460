#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/QS_FRAME_TIMER.h"
#include "engine/graphics/QCFont.h"
#include "engine/gui/QCWindow.h"
#include "engine/gui/QCWindowManager.h"
#include "engine/platform/QCRenderer.h"
#include "engine/platform/QS_IMAGE.h"
#include "engine/resources/QCSoundLibrary.h"
#include "engine/services/QCPlayer.h"
#include "engine/services/QCPlayerManager.h"
#include "game/gameplay/gcGameplay.h"
#include "tests/gameplay/gcGameplayTestLevel.h"
#include "tests/support/QCHeadlessEngine.h"
#include "tests/support/QCManualClock.h"
#include "tests/support/QORDrawProbes.h"
#include "tests/support/QORInputInjection.h"

namespace {
using QOR::Test::NearARGB;

// The colours of the fixture pictures (tools/make_gameplay_fixtures.py).
constexpr uint32_t kFrameCorner = 0xFF784614;
constexpr uint32_t kFrameEdge = 0xFF966428;
constexpr uint32_t kGround = 0xFFEBE6D7;
constexpr uint32_t kPanel = 0xFFD2E1F0;
constexpr uint32_t kStick = 0xFF9696C8;
constexpr uint32_t kStickBlock = 0xFF282878;
constexpr uint32_t kErrorMark = 0xFFE61E1E;
constexpr uint32_t kErrorLock = 0xFF5A5A5A;
constexpr uint32_t kHintCount[] = {0xFF3C3C3C, 0xFF00A000, 0xFF0000C8, 0xFFC800C8, 0xFF00C8C8};
constexpr uint32_t kStore = 0xFFC89600;
constexpr uint32_t kKnob = 0xFF282828;
constexpr uint32_t kInk = 0xFF203060;
constexpr uint32_t kCross = 0xFFC82828;

class PlainWindow : public QCWindow {
public:
    void OnButton(int32_t) override {}
};

std::string FixtureText(const std::string& file) {
    std::ifstream in(GameplayFixture(file));
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The level screen on the real engine, headless: the gameplay with every decoration and control
// of the fixture resources, a player with an allowance of four errors and two hints at the
// start, and the input hooks as the game controller routes them. Frames are 25 ms of a manual
// clock. The 10 x 10 board spans (404, 264) to (716, 576) in blocks of five with 4-pixel gaps.
class LevelScreen : public ::testing::Test {
protected:
    void SetUp() override {
        engine.Settings().updateCap = 0;
        engine.Settings().drawCap = 0;
        QOR::gFrameTimer->Reset(&QOR::gHooks.frameTime);
        windows.SetFallbackCreator([](const pugi::xml_document& description) -> QCWindow* {
            auto* window = new PlainWindow;
            window->LoadFromXml(description.document_element());
            window->ComputePositions();
            return window;
        });
        auto profile = std::make_unique<QCPlayer>();
        profile->name = u"Ann";
        profile->items["error"] = 4;
        profile->items["hint_start"] = 2;
        players.SelectPlayerByObject(players.AddPlayer(std::move(profile)));
        gameplay = std::make_unique<gcGameplay>(gcGameplay::Setup{dispatcher, &windows, &sounds, nullptr, &players, &edition,
                                                                  &pictures.gameplay, &pictures.fonts, nullptr});
        gameplay->LoadSettings();
        ASSERT_TRUE(gameplay->controls.LoadAll());
        gameplay->LoadEffects();
        ASSERT_TRUE(gameplay->LoadLevel("gameplay level.xml"));
        gameplay->AcquireResources();

        running = this;
        down.function = [](intptr_t code) -> int32_t {
            running->gameplay->OnKeyOrButtonDown(static_cast<int32_t>(code));
            return 0;
        };
        up.function = [](intptr_t code) -> int32_t {
            running->gameplay->OnKeyOrButtonUp(static_cast<int32_t>(code));
            return 0;
        };
        move.function = [](intptr_t) -> int32_t {
            running->gameplay->OnMouseMove();
            return 0;
        };
        QOR::gHooks.onKeyDown = &down;
        QOR::gHooks.onKeyUp = &up;
        QOR::gHooks.onMouseMove = &move;
        engine.onUpdate = [this] {
            gameplay->Update();
            dispatcher.DispatchQueued();
        };
        engine.onDraw = [this] {
            gameplay->Draw();
            if (reference) reference();
            if (readBack) QOR::gRenderer->ReadBackBuffer(frame);
            readBack = false;
        };
        MoveTo(1010, 10);
        Step(10);
    }

    void TearDown() override {
        QOR::gHooks.onKeyDown = QOR::gHooks.onKeyUp = QOR::gHooks.onMouseMove = nullptr;
        engine.onDraw = nullptr;
        engine.onUpdate = nullptr;
        gameplay.reset();
        running = nullptr;
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            clock.Advance(25);
            engine.StepFrames(1);
        }
    }
    const QS_IMAGE& Frame() {
        readBack = true;
        Step();
        return frame;
    }
    void MoveTo(int x, int y) {
        QOR::InjectMouseMove(x, y);
        Step();
    }
    void Click(int x, int y) {
        MoveTo(x, y);
        QOR::InjectMouseButtonDown(SDL_BUTTON_LEFT, x, y);
        Step();
        QOR::InjectMouseButtonUp(SDL_BUTTON_LEFT, x, y);
        Step();
    }
    std::pair<int, int> Centre(int32_t column, int32_t row) const {
        const gcElement* cell = gameplay->process.FindCell(column, row);
        return {static_cast<int>(cell->CentreX()), static_cast<int>(cell->CentreY())};
    }
    void ClickCell(int32_t column, int32_t row) {
        auto [x, y] = Centre(column, row);
        Click(x, y);
    }
    uint32_t Pixel(int x, int y) const { return frame.PixelARGB(x, y); }

    static inline LevelScreen* running = nullptr;
    QCManualClock clock;
    QCHeadlessEngine engine{"level screen"};
    FixturePictures pictures{true,
                             {{"level.xml", FixtureText("decor_10x10.xml")},
                              {"gp_menu.xml", R"(<w _type="PLAIN" _name="GP_Menu"/>)"},
                              {"shop.xml", R"(<w _type="PLAIN" _name="Shop"/>)"}}};
    QCEventDispatcher dispatcher;
    QCWindowManager windows{nullptr};
    QCSoundLibrary sounds;
    QCPlayerManager players;
    QCPropertyMap edition;
    std::unique_ptr<gcGameplay> gameplay;
    QS_DELEGATE down, up, move;
    QS_IMAGE frame;
    bool readBack = false;
    std::function<void()> reference;
};

TEST_F(LevelScreen, TheBoardItsDecorationsAndItsControlsShowAndAnswerThePlayer) {
    Frame();
    // The frame half a corner outside the board, the block grounds under the closed cells.
    EXPECT_EQ(Pixel(400, 420), kFrameEdge);
    EXPECT_EQ(Pixel(560, 261), kFrameEdge);
    EXPECT_EQ(Pixel(400, 261), kFrameCorner);
    EXPECT_EQ(Pixel(719, 579), kFrameCorner);
    EXPECT_EQ(Pixel(420, 280), kGround);
    EXPECT_EQ(Pixel(700, 560), kGround);
    // The upper panel: its ground, a stick on the edge of columns 0 and 1, a block stick in the
    // gap; the left panel runs up the board with the same sticks across it. (Quads cover their
    // pixels from half a pixel before their edges.)
    EXPECT_EQ(Pixel(420, 206), kPanel);
    EXPECT_EQ(Pixel(437, 206), kStick);
    EXPECT_EQ(Pixel(560, 206), kStickBlock);
    EXPECT_EQ(Pixel(346, 560), kPanel);
    EXPECT_EQ(Pixel(346, 542), kStick);
    EXPECT_EQ(Pixel(346, 420), kStickBlock);
    // Four errors allowed of six slots: the last two are locked, the first four empty.
    EXPECT_EQ(Pixel(80, 620), kErrorLock);
    EXPECT_EQ(Pixel(100, 620), kErrorLock);
    EXPECT_NE(Pixel(60, 620), kErrorLock);
    EXPECT_NE(Pixel(60, 600), kErrorMark);
    // Two hints: the second picture of the strip; the store button is not there.
    EXPECT_EQ(Pixel(880, 200), kHintCount[2]);
    // The tool switch on "square": its knob on the left.
    EXPECT_EQ(Pixel(862, 420), kKnob);
    const QS_IMAGE before = frame;

    // The pointer over cell (6, 2): bars through row 2 and column 6; off the board they go.
    auto [x62, y62] = Centre(6, 2);
    MoveTo(x62, y62);
    Frame();
    EXPECT_NE(Pixel(420, y62), before.PixelARGB(420, y62));
    EXPECT_NE(Pixel(x62, 280), before.PixelARGB(x62, 280));
    EXPECT_EQ(Pixel(420, 280), before.PixelARGB(420, 280));
    EXPECT_EQ(Pixel(420, 560), before.PixelARGB(420, 560));
    MoveTo(800, 100);
    Frame();
    EXPECT_EQ(Pixel(420, y62), before.PixelARGB(420, y62));
    EXPECT_EQ(Pixel(x62, 280), before.PixelARGB(x62, 280));

    // The switch to "cross": the left button now crosses out; an empty cell opens right.
    Click(880, 420);
    Step(15);
    Frame();
    EXPECT_EQ(Pixel(898, 420), kKnob);
    ClickCell(2, 0);
    Step(20);
    auto [x20, y20] = Centre(2, 0);
    Frame();
    EXPECT_EQ(Pixel(x20, y20), kCross);
    EXPECT_EQ(gameplay->result.errors, 0);

    // Three wrong moves in a row: filled cells crossed out. Their marks follow one another a
    // ping (0.25 s, ten frames) apart.
    for (const auto& [column, row] : std::vector<std::pair<int32_t, int32_t>>{{0, 0}, {1, 0}, {8, 0}}) {
        auto [x, y] = Centre(column, row);
        MoveTo(x, y);
        QOR::InjectMouseButtonDown(SDL_BUTTON_LEFT, x, y);
        Step();
        QOR::InjectMouseButtonUp(SDL_BUTTON_LEFT, x, y);
    }
    std::vector<int> appeared(3, -1);
    for (int f = 0; f < 50; ++f) {
        Frame();
        for (int slot = 0; slot < 3; ++slot)
            if (appeared[slot] < 0 && Pixel(60 + 20 * slot, 600) == kErrorMark) appeared[slot] = f;
    }
    ASSERT_GE(appeared[0], 0);
    EXPECT_EQ(appeared[1] - appeared[0], 10);
    EXPECT_EQ(appeared[2] - appeared[1], 10);
    EXPECT_EQ(gameplay->result.errors, 3);
    EXPECT_EQ(Pixel(80, 620), kErrorLock);
    EXPECT_NE(Pixel(60, 620), kErrorMark);

    // Back to "square": two filled cells open right. Each filled cell pays five coins, also the
    // three opened with the wrong tool.
    Click(880, 420);
    Step(15);
    ClickCell(0, 1);
    ClickCell(9, 1);
    Step(20);
    EXPECT_EQ(gameplay->decor.coins, 25);
    // The counter shows "25" as the font writes it: the same pixels as a reference text drawn
    // in the same style further down.
    QCFont* font = pictures.fonts.Find("clue");
    ASSERT_NE(font, nullptr);
    reference = [font] {
        font->colour = 0xFF000000;
        font->alignment = 4;
        font->DrawFormat(900.0f, 160.0f, u"%i", 25);
    };
    Frame();
    reference = nullptr;
    int ink = 0;
    for (int dy = -12; dy <= 12; ++dy) {
        for (int dx = -20; dx <= 20; ++dx) {
            EXPECT_EQ(Pixel(900 + dx, 60 + dy), Pixel(900 + dx, 160 + dy)) << dx << "," << dy;
            ink += ((Pixel(900 + dx, 60 + dy) >> 16) & 0xFF) < 0x30 ? 1 : 0;
        }
    }
    EXPECT_GT(ink, 10);

    // A hint: the button slides away, the hint flies and opens a filled cell, and the button
    // comes back with one hint left.
    Click(880, 200);
    MoveTo(1010, 10);
    Step(80);
    Frame();
    EXPECT_EQ(gameplay->result.hintsAvailable, 1);
    EXPECT_EQ(gameplay->decor.coins, 30);
    EXPECT_EQ(Pixel(880, 200), kHintCount[1]);
    // The last hint: the store button takes the place of the hint button.
    Click(880, 200);
    MoveTo(1010, 10);
    Step(80);
    Frame();
    EXPECT_EQ(gameplay->result.hintsAvailable, 0);
    EXPECT_EQ(Pixel(880, 200), kStore);

    std::filesystem::create_directories(QOR_TEST_OUTPUT_DIR);
    EXPECT_TRUE(frame.WritePng(std::string(QOR_TEST_OUTPUT_DIR) + "/level_screen.png"));
    // Every filled cell that opened shows its ink.
    for (const auto& [column, row] : std::vector<std::pair<int32_t, int32_t>>{{0, 1}, {9, 1}}) {
        auto [x, y] = Centre(column, row);
        EXPECT_EQ(Pixel(x, y), kInk) << column << "," << row;
    }
}
TEST_F(LevelScreen, AHintWithNoCellToGoToBringsItsButtonBack) {
    // Every cell blocked: the hint finds no cell it may open.
    gameplay->ExecuteCommandText("process::is_block::true");
    Click(880, 200);
    MoveTo(1010, 10);
    Step(40);
    Frame();
    EXPECT_EQ(gameplay->result.hintsAvailable, 2);
    EXPECT_EQ(gameplay->busy, 0);
    EXPECT_EQ(Pixel(880, 200), kHintCount[2]);
    EXPECT_EQ(gameplay->controls.Hint().blocked, 0);
}
}  // namespace
