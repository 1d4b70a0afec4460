/*
 * Checks how the window manager opens, orders, focuses, queues, unloads and loads windows. Most
 * tests put instant test windows straight into the loaded list, open them by name, and call Update
 * once per simulated frame to finish transitions. Input goes in through the manager's own key and
 * mouse calls, and the effects are read from the hook counts and button lists of the windows and
 * from the notes of the notifier. A second fixture adds a folder of XML files for the loading
 * paths, and the last test loads on a worker thread while the main thread uses the manager.
 */
#include "engine/gui/QCWindowManager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/QS_APP_HOOKS.h"
#include "tests/gui/QCGuiTestFolder.h"
#include "tests/gui/QCTestWindow.h"

namespace {
void Record(void* log, const std::string& text) {
    static_cast<std::vector<std::string>*>(log)->push_back(text);
}

class QCWindowManagerTest : public ::testing::Test {
protected:
    QCWindowManager manager{nullptr};
    std::vector<std::string> notes;

    void SetUp() override {
        QOR::gHooks.frameTime = 0.1f;
        // Opens, closes and clicks all land in this one list as "open.A", "close.A" or
        // "click.Second.2", so a test can check their order against each other.
        manager.notifier = {&notes, Record};
    }
    void TearDown() override { QOR::gHooks.frameTime = 0.0f; }

    // Returns the window loaded but not open. The back pointer is set here because the window does
    // not pass through CreateWindowFromFile.
    QCTestWindow* Add(const char* name, int32_t layer = 0, bool modal = false) {
        QCTestWindow* w = MakeInstantWindow(name, layer, modal);
        w->manager = &manager;
        manager.loaded.push_back(w);
        return w;
    }
    // Instant windows finish their transitions in one update.
    void OpenNow(const char* name) {
        manager.Open(name, false);
        manager.Update();
    }
    // The names come in list order, which runs from the front window to the back one.
    std::vector<std::string> OpenNames() {
        std::vector<std::string> names;
        for (QCWindow* w : manager.open) names.push_back(w->name);
        return names;
    }
};

TEST_F(QCWindowManagerTest, OpensAndClosesByNameWithNotifications) {
    QCTestWindow* a = Add("A");
    EXPECT_EQ(manager.Open("a", false), nullptr);  // names are case-sensitive
    EXPECT_EQ(manager.Open("Missing", false), nullptr);
    EXPECT_TRUE(manager.open.empty());
    EXPECT_EQ(manager.Open("A", false), a);
    EXPECT_EQ(a->Count("OnResourcesLoaded"), 1);
    EXPECT_EQ(manager.FindOpen("A"), a);
    EXPECT_EQ(manager.Open("A", false), a);  // already open: unchanged
    EXPECT_EQ(a->Count("OnOpenBegin"), 1);
    manager.Update();
    EXPECT_EQ(a->Count("OnOpened"), 1);
    a->Close(false);
    // Opening a closing window does not cancel the close: the call returns the window, and the
    // next update still takes it off the open list.
    EXPECT_EQ(manager.Open("A", false), a);  // closing windows are still open
    EXPECT_EQ(a->Count("OnOpenBegin"), 1);
    manager.Update();
    EXPECT_EQ(manager.FindOpen("A"), nullptr);
    EXPECT_EQ(manager.FindLoaded("A"), a);
    EXPECT_EQ(notes, (std::vector<std::string>{"open.A", "close.A"}));
}

TEST_F(QCWindowManagerTest, LayersSortTheOpenListAndEqualLayersPutTheNewestInFront) {
    Add("Low", 0);
    Add("High", 10);
    QCTestWindow* first = Add("First", 5);
    QCTestWindow* second = Add("Second", 5);
    for (const char* n : {"Low", "High", "First", "Second"}) OpenNow(n);
    // Sorted by layer 10, 5, 5, 0. Second was opened after First, so it stands before it within
    // layer 5.
    EXPECT_EQ(OpenNames(), (std::vector<std::string>{"High", "Second", "First", "Low"}));
    AddTestWidget(first, 1);
    AddTestWidget(second, 2);
    // High stands in front of both windows with a button, so its root is disabled before the
    // release is sent.
    manager.FindLoaded("High")->gui->root->SetEnabled(0);
    notes.clear();
    EXPECT_TRUE(manager.OnKeyOrButtonUp(1));
    EXPECT_EQ(second->buttons, std::vector<int32_t>{2});
    EXPECT_TRUE(first->buttons.empty());
    EXPECT_EQ(notes, std::vector<std::string>{"click.Second.2"});
}

TEST_F(QCWindowManagerTest, FocusIsComputedBeforeSortingWhileInputFollowsTheLayers) {
    QCTestWindow* top = Add("Top", 10);
    QCTestWindow* dialog = Add("Dialog", 5, true);
    OpenNow("Top");
    OpenNow("Dialog");
    EXPECT_EQ(OpenNames(), (std::vector<std::string>{"Top", "Dialog"}));
    // Dialog was opened last and gets the focus although Top, with layer 10 against 5, stands
    // before it in the list.
    EXPECT_EQ(dialog->focused, 1);
    EXPECT_EQ(top->focused, 0);
    EXPECT_EQ(top->Count("OnFocusLost"), 1);
    AddTestWidget(top, 4);
    AddTestWidget(dialog, 6);
    EXPECT_TRUE(manager.OnKeyOrButtonDown(1));
    EXPECT_TRUE(manager.OnKeyOrButtonUp(1));
    // Input walks the list from the front, so Top answers first. A modal window holds back only
    // the windows behind it, and Top is in front of Dialog.
    EXPECT_EQ(top->buttons, std::vector<int32_t>{4});
    EXPECT_TRUE(dialog->buttons.empty());
}

TEST_F(QCWindowManagerTest, AModalWindowStopsInputToTheWindowsBehindIt) {
    QCTestWindow* back = Add("Back", 0);
    Add("Modal", 3, true);
    OpenNow("Back");
    AddTestWidget(back, 9);
    EXPECT_TRUE(manager.OnKeyOrButtonUp(1));
    EXPECT_EQ(back->buttons.size(), 1u);
    OpenNow("Modal");
    // Modal has no widget to hit, yet the calls report the input as taken, and Back's count of
    // presses stays at 1.
    EXPECT_TRUE(manager.OnKeyOrButtonDown(1));
    EXPECT_TRUE(manager.OnKeyOrButtonUp(1));
    EXPECT_TRUE(manager.OnMouseMove());
    EXPECT_EQ(back->buttons.size(), 1u);
    EXPECT_EQ(back->focused, 0);
    manager.FindLoaded("Modal")->Close(false);
    manager.Update();
    EXPECT_EQ(back->focused, 1);  // the modal window's close gives the focus back
    EXPECT_TRUE(manager.OnKeyOrButtonUp(1));
    EXPECT_EQ(back->buttons.size(), 2u);
}

TEST_F(QCWindowManagerTest, APressDuringAnOpeningTransitionIsTakenByThatWindow) {
    QCTestWindow* back = Add("Back", 0);
    QCTestWindow* sliding = Add("Sliding", 1);
    sliding->openType = QCWindow::SH_MOVE_DOWN;
    // Positions depend on the transition type, so they are computed again once openType has
    // changed.
    sliding->ComputePositions();
    OpenNow("Back");
    AddTestWidget(back, 1);
    // No update follows, so the window is still in its opening transition when the press arrives.
    manager.Open("Sliding", false);
    EXPECT_TRUE(manager.OnKeyOrButtonDown(1));
    EXPECT_TRUE(back->buttons.empty());
    // The press never reached the GUI of the window behind.
    EXPECT_EQ(back->gui->lastAnswer, nullptr);
    // A release during the transition answers nothing there, so it goes on to the windows behind.
    EXPECT_TRUE(manager.OnKeyOrButtonUp(1));
    EXPECT_EQ(back->buttons, std::vector<int32_t>{1});
}

TEST_F(QCWindowManagerTest, TheQueueShowsItsWindowsOneAfterTheOther) {
    QCTestWindow* a = Add("A");
    QCTestWindow* b = Add("B");
    QCTestWindow* c = Add("C");
    EXPECT_EQ(manager.Enqueue("Nobody"), nullptr);
    EXPECT_EQ(manager.Enqueue("A"), a);
    EXPECT_EQ(manager.Enqueue("B"), b);
    EXPECT_EQ(manager.Enqueue("C"), c);
    manager.Update();
    EXPECT_EQ(OpenNames(), std::vector<std::string>{"A"});
    a->Close(false);
    // One update both ends the head of the queue and begins the next window, but B's own opening
    // needs a further update before OnOpened is called.
    manager.Update();  // A ends; B opens after the walk
    EXPECT_EQ(OpenNames(), std::vector<std::string>{"B"});
    manager.Update();
    EXPECT_EQ(b->Count("OnOpened"), 1);
    EXPECT_EQ(c->Count("OnOpenBegin"), 0);
    b->Close(false);
    manager.Update();
    EXPECT_EQ(OpenNames(), std::vector<std::string>{"C"});
    // C is closed before any update has finished its opening, and its open and close notes are
    // still both expected: the open note is sent when the opening begins.
    c->Close(false);
    manager.Update();
    EXPECT_TRUE(manager.open.empty());
    EXPECT_TRUE(manager.queue.empty());
    EXPECT_EQ(notes, (std::vector<std::string>{"open.A", "close.A", "open.B", "close.B", "open.C", "close.C"}));
}

TEST_F(QCWindowManagerTest, WindowsBehindOneThatClosedWaitForTheNextFrame) {
    QCTestWindow* front = Add("Front", 2);
    QCTestWindow* back = Add("Back", 1);
    OpenNow("Back");
    OpenNow("Front");
    // Counted after both windows have opened, so that only the updates from here on make a
    // difference.
    const int before = back->updates;
    front->Close(false);
    manager.Update();
    // The walk goes from front to back and stops at the window that ended its close, so Back
    // misses this one frame.
    EXPECT_EQ(back->updates, before);
    manager.Update();
    EXPECT_EQ(back->updates, before + 1);
}

TEST_F(QCWindowManagerTest, AnOpenFromAButtonHandlerJoinsAfterTheWalkAndAfterTheClickNote) {
    QCTestWindow* menu = Add("Menu", 0);
    Add("Popup", 1);
    OpenNow("Menu");
    AddTestWidget(menu, 3);
    // The handler calls Open while the manager is still walking its open list for the release.
    // Such an open is put aside in deferredOpens and carried out before OnKeyOrButtonUp returns,
    // which is why Popup is listed below without an update in between.
    menu->opensOnButton = "Popup";
    notes.clear();
    EXPECT_TRUE(manager.OnKeyOrButtonUp(1));
    EXPECT_EQ(notes, (std::vector<std::string>{"click.Menu.3", "open.Popup"}));
    EXPECT_EQ(OpenNames(), (std::vector<std::string>{"Popup", "Menu"}));
    EXPECT_TRUE(manager.deferredOpens.empty());
}

TEST_F(QCWindowManagerTest, AWindowReopenedFromItsOwnCloseHookIsListedOnce) {
    QCTestWindow* w = Add("Again");
    OpenNow("Again");
    struct Reopen {
        // A delegate takes a plain function and an object pointer, so the manager travels as the
        // object.
        static void Run(void* m) { static_cast<QCWindowManager*>(m)->Open("Again", false); }
    };
    w->onClosed = {&manager, Reopen::Run};
    w->Close(false);
    // The close hook runs inside this update, while the window is being taken off the open list.
    // The reopening must leave exactly one entry, neither a second one nor none.
    manager.Update();
    EXPECT_EQ(OpenNames(), std::vector<std::string>{"Again"});
    EXPECT_EQ(w->open, 1);
}

TEST_F(QCWindowManagerTest, UnloadWaitsForTheEndOfATransition) {
    QCTestWindow* w = Add("W");
    EXPECT_EQ(manager.UnloadWindow("Nobody"), nullptr);
    manager.Open("W", false);
    EXPECT_EQ(manager.UnloadWindow("W"), w);
    // The request is only remembered: the window is in its opening transition and still needs its
    // resources.
    EXPECT_EQ(w->unloadPending, 1);
    EXPECT_EQ(w->resourcesLoaded, 1);
    manager.Update();
    EXPECT_EQ(w->resourcesLoaded, 1);  // opening ended: the release waits for the close
    w->Close(false);
    manager.Update();
    EXPECT_EQ(w->resourcesLoaded, 0);
    EXPECT_EQ(w->Count("OnResourcesReleased"), 1);
    manager.Open("W", false);
    manager.Update();
    // The window is still open here, only settled, and its resources are released all the same.
    manager.UnloadWindow("W");  // not in a transition: at once
    EXPECT_EQ(w->resourcesLoaded, 0);
    EXPECT_EQ(w->Count("OnResourcesReleased"), 2);
}

TEST_F(QCWindowManagerTest, DeleteAllEmptiesEveryList) {
    Add("A");
    Add("B");
    manager.Open("A", false);
    // With A opening and B waiting, each of the three lists has an entry to lose.
    manager.Enqueue("B");
    manager.DeleteAll();
    EXPECT_TRUE(manager.loaded.empty());
    EXPECT_TRUE(manager.open.empty());
    EXPECT_TRUE(manager.queue.empty());
    // Both walks must cope with empty lists and must not reach the deleted windows.
    manager.Update();
    manager.Draw();
}

// The scene list and window descriptions come from the repository.
class QCWindowManagerFilesTest : public QCWindowManagerTest {
protected:
    QCGuiTestFolder folder;

    // Declines every description. LoadScenes demands an installed creator even when the registry
    // knows all the listed types, and this one meets that demand without creating anything.
    static QCWindow* NoFallback(const pugi::xml_document&) { return nullptr; }

    void SetUp() override {
        // This override replaces the base version, so the base has to be called for the frame time
        // and the notifier to be set.
        QCWindowManagerTest::SetUp();
        QCTestWindow::Register();
        folder.Mount();
    }
};

TEST_F(QCWindowManagerFilesTest, LoadScenesCreatesTheListedWindowsInOrder) {
    EXPECT_FALSE(manager.LoadScenes("scenes.xml"));  // no fallback creator installed
    EXPECT_TRUE(manager.loaded.empty());
    manager.SetFallbackCreator(NoFallback);
    EXPECT_TRUE(manager.LoadScenes("scenes.xml"));
    std::vector<std::string> names;
    for (QCWindow* w : manager.loaded) names.push_back(w->name);
    EXPECT_EQ(names, (std::vector<std::string>{"Slide", "Fade", "Front", "Back", "Modal", "gWidnow"}));
    for (QCWindow* w : manager.loaded) EXPECT_EQ(w->manager, &manager);
}

TEST_F(QCWindowManagerFilesTest, AnUnknownTypeWithoutFallbackAddsNothing) {
    // A type that nobody can create gives null and leaves the program running, unlike a missing
    // file, which ends it.
    EXPECT_EQ(manager.CreateWindowFromFile("unknown_type.xml"), nullptr);
    EXPECT_TRUE(manager.loaded.empty());
}

QCWindow* MakeGameWindow(const pugi::xml_document& description) {
    // A fallback creator returns null for types that are not its own. For its own type it hands
    // back a window already read from the description and with its positions computed.
    if (std::string(description.document_element().attribute("_type").value()) != "GAME_ONLY") return nullptr;
    QCTestWindow* w = new QCTestWindow;
    w->LoadFromXml(description.document_element());
    w->ComputePositions();
    return w;
}

TEST_F(QCWindowManagerFilesTest, TheFallbackCreatorMakesTheTypesTheRegistryDoesNotKnow) {
    folder.Write("game_only.xml", R"(<w _type="GAME_ONLY" _name="Game"/>)");
    // Mounted again because SetUp mounted the folder before this file was written.
    folder.Mount();
    manager.SetFallbackCreator(MakeGameWindow);
    QCWindow* w = manager.CreateWindowFromFile("game_only.xml");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->name, "Game");
    // The creator does not touch the list, so it is the manager that added the window.
    EXPECT_EQ(manager.loaded.size(), 1u);
}

void SoundHook(void* log, const std::string& sound) {
    static_cast<std::vector<std::string>*>(log)->push_back("sound " + sound);
}

TEST_F(QCWindowManagerFilesTest, EveryCreatedWindowGetsTheSoundHook) {
    manager.soundHook = {&notes, SoundHook};
    QCWindow* w = manager.CreateWindowFromFile("front.xml");
    ASSERT_NE(w, nullptr);
    // Only the copied object and function are compared; no sound is played, so SoundHook itself
    // does not run.
    EXPECT_EQ(w->onSound.object, &notes);
    EXPECT_EQ(w->onSound.function, SoundHook);
}

using QCWindowManagerDeathTest = QCWindowManagerFilesTest;

TEST_F(QCWindowManagerDeathTest, AMissingDescriptionOrSceneListEndsTheProgram) {
    // In this style the test program is started anew for each death test and runs the test up to
    // the expected exit, fixture set-up included.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    manager.SetFallbackCreator(NoFallback);
    EXPECT_EXIT(manager.LoadScenes("no_such_scenes.xml"), ::testing::ExitedWithCode(255), "no_such_scenes.xml");
    // The scene list itself exists here, but a description it names does not; the message must
    // name that description, not the list.
    EXPECT_EXIT(manager.LoadScenes("scenes_missing_file.xml"), ::testing::ExitedWithCode(255), "not_there.xml");
}

// The loading worker fills the manager while the main thread updates, draws and opens.
TEST_F(QCWindowManagerFilesTest, TheWorkerFillsTheManagerWhileTheMainThreadDrawsIt) {
    std::string scenes = "<scenes>";
    // The layers cycle through 0 to 6, so windows opened in loading order must still be sorted
    // into different places of the open list.
    for (int i = 0; i < 200; ++i) {
        const std::string file = "many" + std::to_string(i) + ".xml";
        folder.Write(file, "<w _type=\"TEST_WINDOW\" _name=\"W" + std::to_string(i) +
                               "\" _typeOpen=\"SH_MOMENTAL\" _typeClose=\"SH_MOMENTAL\" layer=\"" +
                               std::to_string(i % 7) + "\"/>");
        scenes += "<w file=\"" + file + "\"/>";
    }
    folder.Write("many.xml", scenes + "</scenes>");
    folder.Mount();
    manager.SetFallbackCreator(NoFallback);
    // Written by the worker and read by the main thread, hence atomic. It is set only after
    // LoadScenes has returned.
    std::atomic<bool> done{false};
    std::thread worker([&] {
        manager.LoadScenes("many.xml");
        done = true;
    });
    int opened = 0;
    while (!done) {
        // While the worker runs, the main thread asks LoadedCount and does not touch the loaded
        // vector directly.
        const size_t count = manager.LoadedCount();
        if (count > 0) {
            // Picks the newest window, relying on loading in file order: a count of 1 gives W0, a
            // count of 200 gives W199.
            const std::string name = "W" + std::to_string((count - 1) % 200);
            if (QCWindow* w = manager.Open(name, false)) {
                // Counts successful calls, not different windows: Open also returns a window that
                // is already open. Each third success starts a close, so openings and closings mix
                // while loading goes on.
                ++opened;
                if (opened % 3 == 0) w->Close(false);
            }
        }
        manager.Update();
        manager.Draw();
        manager.OnMouseMove();
    }
    // After the join no other thread uses the manager, so the vector can be read directly. These
    // checks hold even if the worker finished before the loop ran once.
    worker.join();
    EXPECT_EQ(manager.loaded.size(), 200u);
    for (size_t i = 0; i < manager.loaded.size(); ++i) EXPECT_EQ(manager.loaded[i]->name, "W" + std::to_string(i));
}
}  // namespace
