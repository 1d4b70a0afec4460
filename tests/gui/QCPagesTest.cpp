/*
 * Builds paged grids of items from XML text and checks how they are laid out, turned, clicked and
 * destroyed. The first tests load a bare grid through Load and move it by calling Update with a
 * frame time they set themselves. The later ones put a grid in a window and feed it mouse events,
 * one engine frame per step of a manual clock, so drag speeds and slide times are repeatable. Both
 * groups share the global QOR::gHooks: a test that sets its frame time or handlers puts them back
 * before it ends.
 */
#include "engine/gui/QCPages.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/QS_APP_HOOKS.h"
#include "engine/platform/QS_FRAME_TIMER.h"
#include "engine/gui/QCGUI_PageNumber.h"
#include "engine/gui/QCPagesItem.h"
#include "tests/gui/QCGuiTestFolder.h"
#include "tests/gui/QCTestWindow.h"
#include "tests/support/QCHeadlessEngine.h"
#include "tests/support/QCManualClock.h"
#include "tests/support/QORInputInjection.h"

namespace {
// Each item carries its own number in property "n", so a test can tell which node an item came
// from.
std::string Grid(const std::string& attributes, int count, const char* size = "100 50") {
    std::string xml = "<pages " + attributes + ">";
    for (int i = 0; i < count; ++i)
        xml += std::string("<item size=\"") + size + "\"><property><p key=\"n\" value=\"" + std::to_string(i) +
               "\"/></property></item>";
    return xml + "</pages>";
}

// The fatal assertion returns from this helper only: after a parse failure the calling test still
// runs on, with an unloaded grid. The document is gone when Load returns, so the items' properties
// must stay readable without it.
void Load(QCPages& grid, const std::string& xml) {
    pugi::xml_document d;
    ASSERT_TRUE(d.load_string(xml.c_str()));
    grid.LoadFromXml(d.document_element(), nullptr);
    grid.HandleMessage(QC_BASE::kPicturesAcquired, 0, 0, 0, 0);
}

// Goes through the parent transforms, where transform.position alone would leave out the grid's
// own place.
float WorldX(const QCPagesItem* item) {
    QS_TRANSFORM3 world;
    item->transform.GetWorld(world);
    return world.position.x;
}

TEST(QCPages, TenItemsInThreeByTwoMakeTwoPagesSideBySide) {
    QCPages grid;
    // Six items fit a page, so ten need two pages. The span is 3 * 100 + 2 * 10 = 320 wide and 2 *
    // 50 + 20 = 120 high: intervals count between items, not after the last.
    Load(grid, Grid(R"(cols="3" rows="2" interval_x="10" interval_y="20" pos="512 384" turn_offset="1024 768")", 10));
    EXPECT_EQ(grid.itemsPerPage, 6);
    EXPECT_EQ(grid.pageCount, 2);
    EXPECT_EQ(grid.slide.pagePositions.size(), 2u);
    EXPECT_EQ(grid.gridWidth, 320);
    EXPECT_EQ(grid.gridHeight, 120);
    // Centred on the origin: columns at -110, 0, 110; rows at -35, 35.
    const float xs[] = {-110, 0, 110, -110, 0, 110};
    // The left edge is -320 / 2 = -160, so the first column's centre is -160 + 50 = -110 and the
    // next ones follow 110 apart. Rows start at -60 + 25 = -35 and follow 70 apart.
    const float ys[] = {-35, -35, -35, 35, 35, 35};
    for (int i = 0; i < 6; ++i) {
        EXPECT_FLOAT_EQ(grid.items[i]->transform.position.x, xs[i]) << i;
        EXPECT_FLOAT_EQ(grid.items[i]->transform.position.y, ys[i]) << i;
    }
    // The half-filled second page repeats the places of the first, moved by the x of turn_offset
    // only: item 6 lies at -110 + 1024 = 914. The offset's y, 768, must not show in a horizontal
    // grid.
    for (int i = 6; i < 10; ++i) {
        EXPECT_FLOAT_EQ(grid.items[i]->transform.position.x, grid.items[i - 6]->transform.position.x + 1024) << i;
        EXPECT_FLOAT_EQ(grid.items[i]->transform.position.y, grid.items[i - 6]->transform.position.y) << i;
    }
    EXPECT_FLOAT_EQ(WorldX(grid.items[0]), 402);  // items hang under the grid's origin
    EXPECT_EQ(grid.items[3]->Index(), 3);
    EXPECT_EQ(grid.items[3]->GetProperty("n")->text, "3");
    EXPECT_EQ(grid.items[3]->GetProperty("missing"), nullptr);
    // An item made without a node has no place in a grid and reports -1.
    EXPECT_EQ(QCPagesItem().Index(), -1);
}

TEST(QCPages, DefaultRectangleThresholdsAndAbsentRectangle) {
    QCSlideEffect slide(nullptr, nullptr);
    // With no rectangle given, the thresholds lie 50 to either side of x 512.
    EXPECT_FLOAT_EQ(slide.thresholds.x0, 462);
    EXPECT_FLOAT_EQ(slide.thresholds.x1, 562);
    QCPages grid;
    Load(grid, Grid(R"(cols="1" rows="1")", 2));
    EXPECT_FLOAT_EQ(grid.slide.slideRect.x1, 0);  // no rectangle: no dragging ever
}

TEST(QCPages, VerticalGridsStackThePagesAndSlideUp) {
    // No engine runs here, so the test supplies the frame time itself. The value is global and is
    // set back to 0 at the end, or later tests would inherit it.
    QOR::gHooks.frameTime = 0.1f;
    QCPages grid;
    Load(grid, Grid(R"(cols="2" rows="1" turn_type="SLIDE_VERTICAL" turn_offset="1024 600")", 3));
    EXPECT_EQ(grid.turnType, QCPages::kVertical);
    EXPECT_FLOAT_EQ(grid.items[2]->transform.position.y, grid.items[0]->transform.position.y + 600);
    // A page's position is where the grid must move to show it, hence the opposite sign: page 1
    // lies 600 further along y, so the grid goes to -600.
    EXPECT_FLOAT_EQ(grid.slide.pagePositions[1].position.y, -600);
    grid.NextPage();
    grid.Update();  // 0.1 s of 0.4 s
    EXPECT_NEAR(grid.transform.position.y, -150, 0.01);
    EXPECT_FLOAT_EQ(grid.transform.position.x, 0);
    // Together with the first update this makes 0.5 s, more than the turn lasts. The grid must
    // stop at -600 and not run on to -750.
    for (int i = 0; i < 4; ++i) grid.Update();
    EXPECT_FLOAT_EQ(grid.transform.position.y, -600);
    EXPECT_EQ(grid.currentPage, 1);
    QOR::gHooks.frameTime = 0.0f;
}

TEST(QCPages, WithoutItemsPerPageNoPageExistsAndNothingTurns) {
    QCPages grid;
    // Zero columns give zero items per page, which the page count must not divide by. Even page 0
    // is then refused, and NextPage queues no movement.
    Load(grid, Grid(R"(cols="0" rows="2" slide_rect="0 0 1024 768")", 4));
    EXPECT_EQ(grid.pageCount, 0);
    EXPECT_TRUE(grid.slide.pagePositions.empty());
    EXPECT_FALSE(grid.GoToPage(0));
    grid.NextPage();
    EXPECT_TRUE(grid.slide.bots.Empty());
    // An empty grid with pages of room: a drag and release find no page and do nothing.
    QCPages empty;
    Load(empty, R"(<pages cols="2" rows="2" slide_rect="0 0 1024 768"/>)");
    EXPECT_EQ(empty.HandleMessage(QC_BASE::kMouseDown, 0, 0, 0, 1), 0);
    EXPECT_EQ(empty.HandleMessage(QC_BASE::kMouseUp, 0, 0, 0, 1), 0);
}

TEST(QCPages, MomentalGridsJumpAtOnce) {
    QOR::gHooks.frameTime = 0.016f;
    QCPages grid;
    Load(grid, Grid(R"(cols="1" rows="1" turn_type="MOMENTAL" slide_rect="0 0 1024 768")", 3));
    EXPECT_EQ(grid.turnType, QCPages::kMomental);
    grid.NextPage();
    grid.Update();
    // One update of 0.016 s covers the whole distance. At the 0.4 s pace of the vertical test the
    // grid would only be near -41.
    EXPECT_FLOAT_EQ(grid.transform.position.x, -1024);
    EXPECT_EQ(grid.currentPage, 1);
    // Three items on pages of one give pages 0 to 2, so 3 is the first index out of range.
    EXPECT_FALSE(grid.GoToPage(3));
    QOR::gHooks.frameTime = 0.0f;
}

TEST(QCPages, HugeCountsAndIntervalsFromTheFileSaturateInsteadOfWrapping) {
    QCPages crowded;
    // 50000 * 50000 is 2,500,000,000, above INT32_MAX; wrapped to 32 bits it would be negative and
    // spoil the page count. Saturated, it still puts the three items on one page.
    Load(crowded, Grid(R"(cols="50000" rows="50000")", 3));
    EXPECT_EQ(crowded.itemsPerPage, INT32_MAX);
    EXPECT_EQ(crowded.pageCount, 1);
    QCPages wide;
    // The span is 3 * 10 + 2 * 2,000,000,000 = 4,000,000,030, so gridWidth stops at INT32_MAX. The
    // positions must come from the full span: item 0 belongs near -2.0e9, while half the saturated
    // width would put it near -1.07e9.
    Load(wide, Grid(R"(cols="3" rows="1" interval_x="2000000000")", 3, "10 10"));
    EXPECT_EQ(wide.gridWidth, INT32_MAX);
    EXPECT_LT(wide.items[0]->transform.position.x, -1.9e9f);
    EXPECT_GT(wide.items[2]->transform.position.x, 1.9e9f);
}

// Found by fuzzing the pages files: the two products of the grid's span, each from the file,
// overflowed 64 bits when added.
TEST(QCPages, SpansOfExtremeSizesFromTheFileSaturate) {
    pugi::xml_document document;
    ASSERT_TRUE(document.load_file(QOR_FIXTURES_DIR "/gui/fuzz/pages_span_overflow.xml"));
    QCPages grid;
    grid.LoadFromXml(document.document_element(), nullptr);
    grid.HandleMessage(QC_BASE::kPicturesAcquired, 0, 0, 0, 0);
    EXPECT_EQ(grid.gridWidth, INT32_MAX);
    EXPECT_EQ(grid.gridHeight, 5);
    ASSERT_EQ(grid.items.size(), 1u);
    // Half of INT32_MAX is only about 1.07e9, so this bound holds only if the item is placed by
    // the wide span and not by the saturated gridWidth.
    EXPECT_LT(WorldX(grid.items[0]), -4.0e18f);
}

TEST(QCPages, RemovedItemsLeaveTheGridAndItsTree) {
    QCPages grid;
    pugi::xml_document d;
    d.load_string(R"(<pages cols="2" rows="1"><a size="10 10"><GUI/></a><b size="10 10"><GUI/></b></pages>)");
    grid.LoadFromXml(d.document_element(), nullptr);
    // The items hang in the container's tree straight after loading, without the pictures message.
    EXPECT_EQ(grid.container.root->children.size(), 2u);
    QCPagesItem* first = grid.items[0];
    EXPECT_TRUE(grid.RemoveItem(first));
    EXPECT_FALSE(grid.RemoveItem(first));
    EXPECT_FALSE(grid.RemoveItem(nullptr));
    EXPECT_EQ(grid.container.root->children.size(), 1u);
    delete first;  // the caller owns it now
    // Drawing after the delete would touch freed memory if the grid or its tree still held the
    // item.
    grid.Draw();
}

// A window whose description holds a grid: the grid lives in the window's GUI bots.
class QCGridWindow : public QCTestWindow, public QIPagesDelegate {
public:
    static constexpr int32_t kPageNumberId = 9;

    // The delegate must be set before LoadFromXml, which asks it for each item; set later, the
    // "skip" node would not be left out. The bot list takes over the grid, and the member stays a
    // borrowed pointer.
    void LoadExtra(pugi::xml_node window) override {
        grid = new QCPages;
        grid->delegate = this;
        grid->LoadFromXml(window.child("pages"), nullptr);
        guiBots.Add(grid);
    }
    // A null answer makes the grid leave the node out. An item returned here belongs to the grid.
    QCPagesItem* CreateItem(pugi::xml_node node, int32_t index) override {
        if (std::string(node.name()) == "skip") return nullptr;
        return new QCPagesItem(node, index, nullptr);
    }
    // The page-number control of the description, when it has one, turns the grid.
    void OnGuiLoaded(pugi::xml_node) override {
        // Needs the grid, so LoadExtra must have run first. Without a control of this id the cast
        // gives null, and the grid gets no page-number control.
        grid->SetPageNumberControl(dynamic_cast<QCGUI_PageNumber*>(gui->root->FindById(kPageNumberId)));
    }
    void OnItemClicked(QCPagesItem* item) override { clicked.push_back(item->Index()); }
    void OnSlideStarted() override { ++slides; }
    void OnPageChanged(int32_t page) override { pages.push_back(page); }

    QCPages* grid = nullptr;
    std::vector<int32_t> clicked;
    std::vector<int32_t> pages;
    int slides = 0;
};

// Drags and clicks through SDL's queue, the pump, the hooks and the window manager, with the
// frame clock stepped by hand.
class QCPagesInputTest : public ::testing::Test {
protected:
    // Declared before the engine so that it is constructed first and destroyed last.
    QCManualClock clock;
    QCHeadlessEngine engine;
    QCGuiTestFolder folder;
    QCWindowManager manager{nullptr};
    QCGridWindow* window = nullptr;
    // The hooks keep the addresses of these three, so they must live until TearDown has detached
    // them.
    QS_DELEGATE down, up, move;

    void SetUp() override {
        engine.Settings().updateCap = 0;
        engine.Settings().drawCap = 0;
        // Here the frame timer is given the global frame time to fill, so the tests below step the
        // clock instead of setting it.
        QOR::gFrameTimer->Reset(&QOR::gHooks.frameTime);
        folder.Mount();
        window = new QCGridWindow;
        pugi::xml_document d;
        // Items 100 x 100 in 3 x 1 pages around (512, 384); thresholds at x 256 and 768. The
        // page-number control's arrows lie at (412, 700) and (612, 700).
        d.load_string(R"(<w _name="Grid" _typeOpen="SH_MOMENTAL">
            <GUI><PAGE_NUMBER ID="9" FILE="white.png"><POSITION>0 316</POSITION><BUTTONS>
              <B ID="10" TEXTURE="strip5.png"><TRANSFORM>-100 0 0 0 0 0 0 0 0 1 1 1</TRANSFORM></B>
              <B ID="11" TEXTURE="strip5.png"><TRANSFORM>100 0 0 0 0 0 0 0 0 1 1 1</TRANSFORM></B></BUTTONS></PAGE_NUMBER></GUI>
            <pages cols="3" rows="1" interval_x="10" pos="512 384" slide_rect="0 0 1024 768">
              <i size="100 100"><GUI/></i><i size="100 100"><GUI/></i><skip/><i size="100 100"><GUI/></i>
              <i size="100 100"><GUI/></i><i size="100 100"><GUI/></i><i size="100 100"><GUI/></i>
              <i size="100 100"><GUI/></i>
            </pages></w>)");
        window->LoadFromXml(d.document_element());
        window->ComputePositions();
        window->manager = &manager;
        // The window is built by hand and not by the manager, so its back pointer and its entry in
        // the list are both set here, before Open looks it up by name.
        manager.loaded.push_back(window);
        down.function = [](intptr_t code) { return int32_t(gManager->OnKeyOrButtonDown(int32_t(code))); };
        up.function = [](intptr_t code) { return int32_t(gManager->OnKeyOrButtonUp(int32_t(code))); };
        move.function = [](intptr_t) { return int32_t(gManager->OnMouseMove()); };
        gManager = &manager;
        QOR::gHooks.onKeyDown = &down;
        QOR::gHooks.onKeyUp = &up;
        QOR::gHooks.onMouseMove = &move;
        engine.onUpdate = [this] { manager.Update(); };
        engine.onDraw = [this] { manager.Draw(); };
        manager.Open("Grid", false);
        // The window opens without a transition during the first updates, so it takes input before
        // the test body starts.
        Step(16);
        Step(16);
    }
    void TearDown() override {
        // The hooks go first: a handler called after gManager is cleared would go through a null
        // pointer.
        QOR::gHooks.onKeyDown = nullptr;
        QOR::gHooks.onKeyUp = nullptr;
        QOR::gHooks.onMouseMove = nullptr;
        gManager = nullptr;
    }
    // The clock moves before the frame runs, so that frame sees the given time as elapsed.
    void Step(uint32_t ms) {
        clock.Advance(ms);
        engine.StepFrames(1);
    }
    // Press at x, move to x + dx in steps over the time, release there.
    void Drag(int x, int dx, uint32_t ms) {
        QOR::InjectMouseMove(x, 384);
        Step(16);
        QOR::InjectMouseButtonDown(SDL_BUTTON_LEFT, x, 384);
        Step(16);
        const int steps = 4;
        for (int i = 1; i <= steps; ++i) {
            // Multiplying before dividing keeps the last step exact: -150 gives -37, -75, -112 and
            // -150. Each move gets a frame of its own, so the grid follows the drag in stages.
            QOR::InjectMouseMove(x + dx * i / steps, 384);
            Step(ms / steps);
        }
        QOR::InjectMouseButtonUp(SDL_BUTTON_LEFT, x + dx, 384);
        Step(16);
    }
    void Settle() {
        // 1.6 s in all, well beyond a 0.4 s turn.
        for (int i = 0; i < 100; ++i) Step(16);
    }
    void Click(int x, int y) {
        QOR::InjectMouseMove(x, y);
        Step(16);
        QOR::InjectMouseButtonDown(SDL_BUTTON_LEFT, x, y);
        Step(16);
        QOR::InjectMouseButtonUp(SDL_BUTTON_LEFT, x, y);
        Step(16);
    }
    float ScreenX(size_t item) {
        QS_TRANSFORM3 world;
        window->grid->items[item]->transform.GetWorld(world);
        return world.position.x;
    }

    // Static, so that the hook handlers reach the manager without capturing anything.
    static inline QCWindowManager* gManager = nullptr;
};

// A drag from x by dx over the time, or a click on an arrow of the page-number control.
struct TurnCase {
    enum Kind { kDrag, kNext, kPrevious } kind;
    int x;
    int dx;
    uint32_t ms;
    // The page expected once the grid rests. Cases run in sequence on one grid, each starting from
    // the page the last one left, so inserting or moving one changes what the following ones
    // should expect.
    int32_t page;
    const char* what;
};

TEST_F(QCPagesInputTest, DragsFlicksAndPageNumberClicksTurnToThePageTheyGive) {
    // Seven items on pages of three make three pages, the last holding only item 6.
    EXPECT_EQ(window->grid->items.size(), 7u);  // the delegate skipped one node
    EXPECT_EQ(window->grid->pageCount, 3);
    QCGUI_PageNumber* pageNumber = window->grid->pageNumber;
    ASSERT_NE(pageNumber, nullptr);
    EXPECT_EQ(pageNumber->visible, 1);
    EXPECT_EQ(pageNumber->pagination.pageCount, 3);
    using K = TurnCase;
    // The first two drags both end at 550, between the thresholds 256 and 768, and differ only in
    // speed: 150 pixels in 400 ms turn the page, in 800 ms they do not. The third ends at 200,
    // left of 256. The fourth ends at 790, beyond 768, yet 90 pixels are too short to turn.
    const TurnCase cases[] = {
        {K::kDrag, 700, -150, 400, 1, "a quick flick to the left turns on although released inside the thresholds"},
        {K::kDrag, 700, -150, 800, 1, "the same drag done slowly is decided by the thresholds: back"},
        {K::kDrag, 400, -200, 800, 2, "a slow drag released left of the left threshold turns on"},
        {K::kDrag, 700, 90, 800, 2, "90 pixels slide back, even released beyond the right threshold"},
        {K::kDrag, 500, 150, 300, 1, "a quick flick to the right turns back"},
        {K::kDrag, 600, 200, 800, 0, "a slow drag released right of the right threshold turns back"},
        {K::kDrag, 500, 150, 300, 0, "no page before the first: slides back"},
        {K::kPrevious, 0, 0, 0, 0, "the previous arrow on the first page is disabled"},
        {K::kNext, 0, 0, 0, 1, "the next arrow turns on"},
        {K::kNext, 0, 0, 0, 2, "and on to the last page"},
        {K::kNext, 0, 0, 0, 2, "the next arrow on the last page is disabled"},
        {K::kPrevious, 0, 0, 0, 1, "the previous arrow turns back"},
        {K::kDrag, 700, -150, 400, 2, "a flick after the arrows"},
        {K::kPrevious, 0, 0, 0, 1, "the arrows follow the page a flick reached"},
        {K::kPrevious, 0, 0, 0, 0, "back to the first page"},
    };
    for (const TurnCase& c : cases) {
        const int32_t before = window->grid->currentPage;
        if (c.kind == K::kDrag)
            Drag(c.x, c.dx, c.ms);
        else
            Click(c.kind == K::kNext ? 612 : 412, 700);
        Settle();
        EXPECT_EQ(window->grid->currentPage, c.page) << c.what << " (from page " << before << ")";
        EXPECT_EQ(pageNumber->pagination.currentPage, c.page) << c.what;
        EXPECT_FLOAT_EQ(window->grid->transform.position.x, 512.0f - 1024.0f * float(c.page)) << c.what;
        // The page reached lies on the screen: its items at 402, 512 and 622.
        const size_t first = size_t(c.page) * 3;
        // The second bound matters on page 2, where items 7 and 8 do not exist.
        for (size_t i = first; i < first + 3 && i < window->grid->items.size(); ++i)
            EXPECT_FLOAT_EQ(ScreenX(i), 402.0f + 110.0f * float(i - first)) << c.what << ", item " << i;
    }
    // This includes clicks on the arrows, disabled or not, because y 700 is inside the rectangle
    // too.
    EXPECT_EQ(window->slides, int(std::size(cases)));  // every press inside the rectangle starts a drag
    EXPECT_TRUE(window->clicked.empty());
}

TEST_F(QCPagesInputTest, WithoutPageNumberNavigationTheArrowsTurnNothing) {
    // With navigation on, this same click turns to page 1.
    window->grid->pageNumberNavigation = false;
    Click(612, 700);
    Settle();
    EXPECT_EQ(window->grid->currentPage, 0);
    // The release slid the grid back to its page, and the arrival set the dots back.
    EXPECT_EQ(window->grid->pageNumber->pagination.currentPage, 0);
    EXPECT_FLOAT_EQ(ScreenX(0), 402.0f);
}

TEST_F(QCPagesInputTest, ATinyDragStillClicksTheItemUnderThePointer) {
    Drag(510, 3, 100);  // the middle item of page 0
    EXPECT_EQ(window->clicked, std::vector<int32_t>{1});
    // The pointer goes from 520 to 560 and stays within the middle item's 462 to 562, so it is the
    // length of the drag, not leaving the item, that prevents a second click.
    Drag(520, 40, 100);  // moved the pages: the release is swallowed
    EXPECT_EQ(window->clicked, std::vector<int32_t>{1});
}

TEST_F(QCPagesInputTest, AReleaseWhileAPageStillSlidesChangesNothing) {
    window->grid->NextPage();
    Step(16);
    const float x = window->grid->transform.position.x;
    QOR::InjectMouseMove(512, 384);
    Step(16);
    QOR::InjectMouseButtonDown(SDL_BUTTON_LEFT, 512, 384);
    Step(16);  // the press ends the running turn
    QOR::InjectMouseMove(400, 384);
    Step(16);
    // The pointer has just gone 112 pixels left with the button held, which could pass for a
    // flick. The release must leave the running turn to page 2 alone and not pick a page of its
    // own.
    EXPECT_TRUE(window->grid->GoToPage(2));  // a new turn starts before the release
    QOR::InjectMouseButtonUp(SDL_BUTTON_LEFT, 400, 384);
    Step(16);
    Settle();
    EXPECT_EQ(window->grid->currentPage, 2);
    EXPECT_NE(x, window->grid->transform.position.x);
}

TEST_F(QCPagesInputTest, WindowsWithGridsAreDeletedOnce) {
    // The window is closed and settled before it is deleted. A second owner of the grid or of its
    // items would show here as a double delete.
    manager.FindLoaded("Grid")->Close(false);
    Settle();
    manager.DeleteAll();  // the window's bot list owns the grid, the grid its items
    EXPECT_TRUE(manager.loaded.empty());
}
}  // namespace
