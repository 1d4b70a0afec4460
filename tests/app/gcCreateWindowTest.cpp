/*
 * Checks how a window description becomes a window object through a fixed table of type names,
 * each with a slot for the function that makes its class. Two slots belong to the engine and stay
 * filled; the others are empty until gcSetWindowCreator fills them. The slots are shared by the
 * whole process, so the fixture empties the game's slots before each test. Create parses a small
 * description and calls the factory, and Describe turns the result into a short text to compare.
 * The last test installs the factory in a window manager and loads a list of scenes through both.
 */
#include "game/app/gcCreateWindow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/gui/QCWindow.h"
#include "engine/gui/QCWindowManager.h"
#include "engine/gui/QCWindow_Confirm.h"
#include "engine/gui/QCWindow_Editbox.h"
#include "engine/gui/QCWindow_Simple.h"
#include "tests/gui/QCGuiTestFolder.h"

namespace {
class gcTestWindow : public QCWindow {
public:
    void OnButton(int32_t) override {}
};

// A plain function for each class, so that its address can be put in a slot. The caller owns the
// new window.
template <typename Window>
QCWindow* Make() {
    return new Window;
}

// The result is null when the factory makes no window; otherwise the caller owns it.
std::unique_ptr<QCWindow> Create(const std::string& attributes) {
    pugi::xml_document document;
    EXPECT_TRUE(document.load_string(("<window " + attributes + "><GUI/></window>").c_str()));
    return std::unique_ptr<QCWindow>(::gcCreateWindow(document));
}

// The first class that matches decides the word, and "other" marks a window of none of the three.
// The name always follows a blank, so a window with an empty name reads "simple " with the blank
// at its end.
std::string Describe(const QCWindow* window) {
    if (!window) return "none";
    if (dynamic_cast<const QCWindow_Editbox*>(window)) return "editbox " + window->name;
    if (dynamic_cast<const QCWindow_Simple*>(window)) return "simple " + window->name;
    if (dynamic_cast<const gcTestWindow*>(window)) return "game " + window->name;
    return "other " + window->name;
}

// The factory as the program starts with it: a game that ran earlier in this process registered
// its screens, and the slots keep them.
class gcCreateWindow : public ::testing::Test {
protected:
    void SetUp() override {
        // The engine's two types are passed over because the tests expect them to work without
        // being registered.
        for (std::string_view type : kGameWindowTypes)
            if (type != QCWindow_Editbox::kTypeName && type != QCWindow_Simple::kTypeName) gcSetWindowCreator(type, nullptr);
    }
};

TEST_F(gcCreateWindow, TheTableInItsOrderWithTheEngineSlotsFilled) {
    EXPECT_EQ(kGameWindowTypes.front(), "GG_WINDOW_OPTIONS");
    EXPECT_EQ(kGameWindowTypes[2], "G_WINDOW_EDITBOX");
    EXPECT_EQ(kGameWindowTypes[6], "G_WINDOW_SIMPLE");
    EXPECT_EQ(kGameWindowTypes.back(), "GG_WINDOW_OFFERWALL");
    for (std::string_view type : kGameWindowTypes) {
        // Only the engine's two types give a window here. For the others the slot is empty, which
        // must give null and a report on standard error rather than a crash.
        const std::string expected = type == "G_WINDOW_EDITBOX" ? "editbox W" : type == "G_WINDOW_SIMPLE" ? "simple W" : "none";
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(Describe(Create("_type=\"" + std::string(type) + "\" _name=\"W\"").get()), expected) << type;
        const std::string report = ::testing::internal::GetCapturedStderr();
        if (expected == "none") {
            EXPECT_NE(report.find("no window class"), std::string::npos) << type;
        }
    }
}

TEST_F(gcCreateWindow, ScreensFillTheirSlots) {
    for (std::string_view type : kGameWindowTypes) {
        if (type == "G_WINDOW_EDITBOX" || type == "G_WINDOW_SIMPLE") continue;
        // Each slot is filled, used and emptied in the same pass, so a window can only come from
        // the slot under test and not from one filled earlier.
        ASSERT_TRUE(gcSetWindowCreator(type, &Make<gcTestWindow>));
        EXPECT_EQ(Describe(Create("_type=\"" + std::string(type) + "\" _name=\"Shop\"").get()), "game Shop") << type;
        ASSERT_TRUE(gcSetWindowCreator(type, nullptr));
    }
    EXPECT_FALSE(gcSetWindowCreator("TWindow_Pack", &Make<gcTestWindow>));  // the registry's, not the factory's
    EXPECT_FALSE(gcSetWindowCreator("gg_window_shop", &Make<gcTestWindow>));
}

TEST_F(gcCreateWindow, NoWindowWithoutANameOrForAnotherType) {
    gcSetWindowCreator("GG_WINDOW_SHOP", &Make<gcTestWindow>);
    struct Case {
        const char* attributes;
        const char* expected;
    };
    // A missing name refuses the window, but a name that is present and empty is accepted, hence
    // "simple ". Types match exactly, so lower case or a trailing blank finds nothing.
    // G_WINDOW_CONFIRM is not made by this factory either, though the manager in the next test can
    // make it.
    const std::vector<Case> cases = {
        {R"(_type="GG_WINDOW_SHOP" _name="Shop" _layer="40")", "game Shop"},
        {R"(_type="GG_WINDOW_SHOP")", "none"},
        {R"(_name="Shop")", "none"},
        {R"(_type="gg_window_shop" _name="Shop")", "none"},
        {R"(_type="GG_WINDOW_SHOP " _name="Shop")", "none"},
        {R"(_type="G_WINDOW_CONFIRM" _name="Confirm")", "none"},
        {R"(_type="G_WINDOW_SIMPLE" _name="")", "simple "},
    };
    for (const Case& c : cases) {
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(Describe(Create(c.attributes).get()), c.expected) << c.attributes;
        ::testing::internal::GetCapturedStderr();
    }
    std::unique_ptr<QCWindow> placed = Create(R"(_type="G_WINDOW_SIMPLE" _name="Back" _layer="7")");
    EXPECT_EQ(placed->layer, 7);  // read from the description
    EXPECT_NE(placed->current, nullptr);
    // Emptied again, since the slot would otherwise stay filled after this test.
    gcSetWindowCreator("GG_WINDOW_SHOP", nullptr);
}

TEST_F(gcCreateWindow, InstalledInTheManagerItSkipsWhatItCannotMake) {
    QCGuiTestFolder folder;
    folder.Write("s_simple.xml", R"(<window _type="G_WINDOW_SIMPLE" _name="Back"><GUI/></window>)");
    folder.Write("s_nameless.xml", R"(<window _type="GG_WINDOW_SHOP"><GUI/></window>)");
    folder.Write("s_unknown.xml", R"(<window _type="GG_WINDOW_NOTHING" _name="Nothing"><GUI/></window>)");
    folder.Write("s_empty.xml", R"(<window _type="GG_WINDOW_OPTIONS" _name="Options"><GUI/></window>)");
    folder.Write("s_confirm.xml", R"(<window _type="G_WINDOW_CONFIRM" _name="Confirm_Exit"><GUI/></window>)");
    folder.Write("s_edit.xml", R"(<window _type="G_WINDOW_EDITBOX" _name="Players_EditBox"><GUI/></window>)");
    folder.Write("s_scenes.xml", R"(<scenes><w file="s_simple.xml"/><w file="s_nameless.xml"/><w file="s_unknown.xml"/>
        <w file="s_empty.xml"/><w file="s_confirm.xml"/><w file="s_edit.xml"/></scenes>)");
    folder.Mount();
    QCWindowManager manager(nullptr);
    EXPECT_FALSE(manager.LoadScenes("s_scenes.xml"));  // nothing to fall back on yet
    // From here on the manager turns to the factory for types it cannot make itself. The confirm
    // window shows the division: the factory refuses that type, yet the manager loads it.
    gcInstallWindowFactory(manager);
    // The leading :: is needed because the plain name means the fixture class inside this test.
    EXPECT_EQ(manager.fallbackCreator, &::gcCreateWindow);
    ::testing::internal::CaptureStderr();
    EXPECT_TRUE(manager.LoadScenes("s_scenes.xml"));
    const std::string report = ::testing::internal::GetCapturedStderr();
    std::vector<std::string> loaded;
    for (QCWindow* window : manager.loaded) loaded.push_back(Describe(window));
    // Three of the six files remain, in the order of the scene list, and the load still counts as
    // a success. GG_WINDOW_OPTIONS is a known type skipped for its empty slot. The nameless shop
    // window has an empty slot too, but the report must name its missing "_name".
    EXPECT_EQ(loaded, (std::vector<std::string>{"simple Back", "other Confirm_Exit", "editbox Players_EditBox"}));
    EXPECT_NE(dynamic_cast<QCWindow_Confirm*>(manager.FindLoaded("Confirm_Exit")), nullptr);
    for (const char* skipped : {"s_nameless.xml", "s_unknown.xml", "s_empty.xml", "without \"_name\"", "no window class"})
        EXPECT_NE(report.find(skipped), std::string::npos) << skipped << "\n" << report;
}
}  // namespace
