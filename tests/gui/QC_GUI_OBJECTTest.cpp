/*
 * Tests the widget tree from three sides: mouse events that pass through SDL, the pump and the
 * hooks into the tree's dispatch, direct walks for search, alpha, resources and drawing, and bare
 * hit tests on shapes. Widgets write to one shared journal, so the order of calls across the tree
 * can be compared as a single list. In the input fixture the tree and the collected answers are
 * static, because the hook functions carry no state of their own. A step ages the key counters
 * before it pumps, so widgets see a new press as pressed while it is being dispatched.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/QS_APP_HOOKS.h"
#include "engine/gui/QC_GUI_OBJECT.h"
#include "engine/gui/QS_HIT_SHAPE.h"
#include "engine/platform/QCAppWindow.h"
#include "engine/platform/QCInput.h"
#include "engine/platform/QORMessagePump.h"
#include "tests/support/QORInputInjection.h"

namespace {
// Shared by the widgets of this file, so a test that reads it has to clear it first.
std::vector<std::string> gJournal;

// A widget with a square hit shape: hover on moves, press on the left button's down step over
// it, click on its up step after a press; it writes what it answered into the journal.
class TestButton : public QC_GUI_OBJECT {
public:
    TestButton(int32_t id, float x, float y) : QC_GUI_OBJECT(id) {
        SetPosition(x, y, 0);
        // The anchor is half of the 20 by 20 shape, which centres it on the position: a button at
        // (100, 100) reaches from about 90 to 110 on both axes.
        transform.anchor = {10, 10, 0};
        shape.type = QS_HIT_SHAPE::kRectangle;
        shape.radius = 20;
        shape.height = 20;
        // The shape points at this widget's own transform and so follows it when it moves. A
        // copied button would still point at the original's transform.
        shape.transform = &transform;
    }
    QS_GUI_ANSWER* OnMouseMove() override {
        const bool over = QOR::HitTestShape(shape, pointerX, pointerY);
        // Only a change is answered. Null lets the dispatch go on to the next widget, so a pointer
        // resting on one button does not block the others.
        if (over == hovered) return nullptr;
        hovered = over;
        return Note(over ? kHoverEnter : kHoverLeave);
    }
    QS_GUI_ANSWER* OnMouseDown() override {
        // The hook runs for other keys and buttons too, so the left button's counter decides
        // whether this event is a new press.
        if (!hovered || QOR::gInput->keys[1] != QCInput::kPressed) return nullptr;
        pressed = true;
        return Note(kPress);
    }
    QS_GUI_ANSWER* OnMouseUp() override {
        // Hover is not asked for here: after a press the release counts as a click even if the
        // pointer has left the shape.
        if (!pressed || QOR::gInput->keys[1] != QCInput::kReleased) return nullptr;
        pressed = false;
        return Note(kClick);
    }

    QS_HIT_SHAPE shape;
    bool hovered = false;
    bool pressed = false;

private:
    QS_GUI_ANSWER* Note(int32_t code) {
        gJournal.push_back(std::to_string(GetId()) + ":" + std::to_string(code));
        return Report(code);
    }
};

// A tree behind the real input road: SDL events, the pump, the input hooks, the dispatch.
class GuiInput : public ::testing::Test {
protected:
    static void SetUpTestSuite() { window = QOR::OpenInputWindow("gui test"); }
    static void TearDownTestSuite() { QOR::CloseInputWindow(window); }
    void SetUp() override {
        gJournal.clear();
        answers.clear();
        tree = &root;
        // No input object is installed during this pump, so leftover events cannot reach the
        // counters or hooks-driven answers of the test.
        QOR::gInput = nullptr;
        QOR::PumpMessages();  // whatever SDL queued on its own
        QOR::gInput = &input;
        // The delegates take plain functions, so these lambdas cannot capture the fixture and
        // reach the tree through the static pointer instead.
        down.function = [](intptr_t) { return Keep(tree->DispatchMouseDown()); };
        up.function = [](intptr_t) { return Keep(tree->DispatchMouseUp()); };
        move.function = [](intptr_t) { return Keep(tree->DispatchMouseMove()); };
        QOR::gHooks.onKeyDown = &down;
        QOR::gHooks.onKeyUp = &up;
        QOR::gHooks.onMouseMove = &move;
        group = new QC_GUI_OBJECT(10);
        root.Attach(group);
        first = new TestButton(1, 100, 100);
        second = new TestButton(2, 100, 100);  // over the first: only the earlier one answers
        third = new TestButton(3, 300, 100);
        group->Attach(first);
        group->Attach(second);
        root.Attach(third);
    }
    // The global hooks point at delegates inside this fixture, so they must be taken out before it
    // is destroyed.
    void TearDown() override {
        QOR::gHooks.onKeyDown = QOR::gHooks.onKeyUp = QOR::gHooks.onMouseMove = nullptr;
        QOR::gInput = nullptr;
        tree = nullptr;
    }
    // Copies the answer, so a later event cannot change what has been recorded. Null answers are
    // not stored, which makes the count of answers meaningful.
    static int32_t Keep(QS_GUI_ANSWER* answer) {
        if (answer) answers.push_back(*answer);
        return 0;
    }
    void Step() {
        // Ageing comes first: a press from the last step becomes held and a release becomes up. In
        // the other order the counters would already have moved on when the test reads them.
        input.AgeKeys();
        QOR::PumpMessages();
    }

    static inline QCAppWindow* window = nullptr;
    static inline QC_GUI_OBJECT* tree = nullptr;
    static inline std::vector<QS_GUI_ANSWER> answers;
    QCInput input;
    QS_DELEGATE down, up, move;
    QC_GUI_OBJECT root{0};
    QC_GUI_OBJECT* group = nullptr;
    TestButton* first = nullptr;
    TestButton* second = nullptr;
    TestButton* third = nullptr;
};
}  // namespace

TEST_F(GuiInput, HoverPressClickAndLeaveTravelFromSdlToTheEarlierSibling) {
    QOR::InjectMouseMove(105, 95);
    Step();
    QOR::InjectMouseButtonDown(SDL_BUTTON_LEFT, 105, 95);
    Step();
    QOR::InjectMouseButtonUp(SDL_BUTTON_LEFT, 105, 95);
    Step();
    QOR::InjectMouseMove(500, 500);
    Step();
    // The codes are hover enter 3, press 7, click 8 and hover leave 4. The point (105, 95) lies in
    // both buttons at (100, 100), yet only id 1 appears, because the first answer ends the walk.
    EXPECT_EQ(gJournal, (std::vector<std::string>{"1:3", "1:7", "1:8", "1:4"}));
    ASSERT_EQ(answers.size(), 4u);
    EXPECT_EQ(answers[1].id, 1);
    EXPECT_EQ(answers[1].eventCode, QC_GUI_OBJECT::kPress);
    EXPECT_EQ(first->pointerX, 500.0f);
    EXPECT_EQ(third->pointerY, 0.0f);  // each move was answered before it reached the third
}

TEST_F(GuiInput, APressMovesTheFocusOntoTheAnsweringBranch) {
    // The third button holds the focus beforehand, so the press can be seen to take it away from
    // another branch.
    third->SetFocus(1);
    QOR::InjectMouseMove(100, 100);
    Step();
    EXPECT_EQ(root.focus, 0);  // a hover moves no focus
    EXPECT_EQ(third->focus, 1);
    QOR::InjectMouseButtonDown(SDL_BUTTON_LEFT, 100, 100);
    Step();
    EXPECT_EQ(root.focus, 1);
    EXPECT_EQ(group->focus, 1);
    EXPECT_EQ(third->focus, 0);
    EXPECT_EQ(first->focus, 0);  // the answering widget itself is left as it was
    QOR::InjectMouseButtonUp(SDL_BUTTON_LEFT, 100, 100);
    Step();
    EXPECT_EQ(gJournal.back(), "1:8");
}

TEST_F(GuiInput, ADisabledBranchSeesNothingAndKeepsAStalePointer) {
    // Disabling reaches down to the children. The move to (100, 100) then finds no one, and the
    // move to (300, 100) is answered by the third button alone.
    group->SetEnabled(0);
    EXPECT_EQ(first->enabled, 0);
    QOR::InjectMouseMove(100, 100);
    Step();
    QOR::InjectMouseMove(300, 100);
    Step();
    EXPECT_EQ(gJournal, (std::vector<std::string>{"3:3"}));
    EXPECT_EQ(first->pointerX, 0.0f);
    EXPECT_EQ(third->pointerX, 300.0f);
}

TEST(QC_GUI_OBJECT, SearchAlphaVisibilityAndResources) {
    struct Probe : QC_GUI_OBJECT {
        using QC_GUI_OBJECT::QC_GUI_OBJECT;
        void SetAlpha(float) override { gJournal.push_back("alpha " + std::to_string(GetId())); }
        void AcquireResources() override { gJournal.push_back("acquire " + std::to_string(GetId())); }
        void Draw() override { gJournal.push_back("draw " + std::to_string(GetId())); }
    };
    gJournal.clear();
    QC_GUI_OBJECT root(5);
    auto* a = new Probe(1);
    auto* b = new Probe(2);
    auto* c = new Probe(5);
    // Root and the last probe share id 5 to show that a search looks below its starting object and
    // never returns that object itself.
    root.Attach(a);
    a->Attach(b);
    root.Attach(c);
    EXPECT_EQ(b->transform.parent, &a->transform);
    EXPECT_EQ(b->parent, a);
    EXPECT_EQ(root.FindById(2), b);
    EXPECT_EQ(root.FindById(5), c);
    EXPECT_EQ(a->FindById(1), nullptr);
    EXPECT_EQ(root.FindById(9), nullptr);

    root.SetAlphaTree(0.5f);
    // Alpha goes to children before their parent, while resources are acquired parent first. The
    // root is a plain object and leaves no entry.
    EXPECT_EQ(gJournal, (std::vector<std::string>{"alpha 2", "alpha 1", "alpha 5"}));
    EXPECT_EQ(b->alpha, 0.5f);
    gJournal.clear();
    root.AcquireTree();
    EXPECT_EQ(gJournal, (std::vector<std::string>{"acquire 1", "acquire 2", "acquire 5"}));
    gJournal.clear();
    // Setting the field directly leaves the child's own flag alone; drawing still skips it,
    // because a hidden parent ends the walk into its branch.
    a->visible = 0;
    root.DrawTree();
    EXPECT_EQ(gJournal, (std::vector<std::string>{"draw 5"}));
    root.SetVisible(1);
    EXPECT_EQ(b->visible, 1);
}

TEST(QS_HIT_SHAPE, CirclesAndRotatedRectangles) {
    QS_TRANSFORM3 transform;
    transform.position = {100, 100, 0};
    const QS_HIT_SHAPE circle{QS_HIT_SHAPE::kCircle, 10, 0, &transform};
    // The offset (5, 5) is about 7.1 away and inside the radius of 10; (8, 8) is about 11.3 away
    // and outside.
    EXPECT_TRUE(QOR::HitTestShape(circle, 105, 105));
    EXPECT_FALSE(QOR::HitTestShape(circle, 108, 108));
    EXPECT_FALSE(QOR::HitTestShape(circle, 110, 100));  // on the edge: outside

    QS_TRANSFORM3 bar;
    bar.position = {100, 100, 0};
    bar.anchor = {50, 10, 0};
    const QS_HIT_SHAPE rectangle{QS_HIT_SHAPE::kRectangle, 100, 20, &bar};
    EXPECT_TRUE(QOR::HitTestShape(rectangle, 140, 105));
    EXPECT_FALSE(QOR::HitTestShape(rectangle, 100, 130));
    // A quarter turn makes the 100 by 20 bar upright: it now reaches 50 up and down but 10 to the
    // sides, so the point 30 below the centre is hit and the one 30 to the right is not.
    bar.rotation.z = 3.14159265f / 2.0f;
    EXPECT_TRUE(QOR::HitTestShape(rectangle, 100, 130));
    EXPECT_FALSE(QOR::HitTestShape(rectangle, 130, 100));  // inside the square of half-side 50
    EXPECT_FALSE(QOR::HitTestShape(rectangle, 100, 151));

    // The centre point would hit any real shape, so these two results come from the type alone; a
    // number that is no known type behaves like kNone.
    EXPECT_FALSE(QOR::HitTestShape({QS_HIT_SHAPE::kNone, 10, 10, &transform}, 100, 100));
    EXPECT_FALSE(QOR::HitTestShape({7, 10, 10, &transform}, 100, 100));
}
