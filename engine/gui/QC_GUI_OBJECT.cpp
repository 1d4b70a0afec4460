/*
 * Provides the widget tree that concrete widgets build on: ownership, event routing, drawing and
 * state passed down to children. An event enters through one of the Dispatch methods, goes to the
 * children first, and reaches this widget's own handler only if none of them answers. Answers are
 * pointers to a member of the answering widget, so they hold only until its next event and no
 * longer than the widget lives.
 */
#include "engine/gui/QC_GUI_OBJECT.h"

#include "engine/core/QS_DELEGATE.h"
#include "engine/platform/QCInput.h"

QC_GUI_OBJECT::QC_GUI_OBJECT(int32_t id) {
    answer.id = id;
}

// Children and the four records are owned, so they must come from new, and a child may be attached
// to one parent only.
QC_GUI_OBJECT::~QC_GUI_OBJECT() {
    for (QC_GUI_OBJECT* child : children) delete child;
    delete onHoverEnter;
    delete onHoverLeave;
    delete onPress;
    delete onRelease;
}

QS_GUI_ANSWER* QC_GUI_OBJECT::Update() { return nullptr; }
void QC_GUI_OBJECT::Draw() {}
QS_GUI_ANSWER* QC_GUI_OBJECT::OnMouseUp() { return nullptr; }
QS_GUI_ANSWER* QC_GUI_OBJECT::OnMouseDown() { return nullptr; }
QS_GUI_ANSWER* QC_GUI_OBJECT::OnMouseMove() { return nullptr; }
double QC_GUI_OBJECT::GetWidth() { return 0.0; }
double QC_GUI_OBJECT::GetHeight() { return 0.0; }
QS_TEXTURE* QC_GUI_OBJECT::GetTexture() { return nullptr; }

void QC_GUI_OBJECT::SetPosition(float x, float y, float z) {
    transform.position.x = x;
    transform.position.y = y;
    transform.position.z = z;
}

void QC_GUI_OBJECT::SetSize(int32_t, int32_t) {}

void QC_GUI_OBJECT::SetEnabled(uint8_t flag) {
    enabled = flag;
    for (QC_GUI_OBJECT* child : children) child->SetEnabled(flag);
}

void QC_GUI_OBJECT::AcquireResources() {}
void QC_GUI_OBJECT::ReleaseResources() {}
void QC_GUI_OBJECT::SetAlpha(float) {}

void QC_GUI_OBJECT::Attach(QC_GUI_OBJECT* child) {
    child->parent = this;
    // The owner is copied at this moment and for this child alone; widgets already attached below
    // it keep the owner they had.
    child->owner = owner;
    child->transform.parent = &transform;
    children.push_back(child);
}

QS_GUI_ANSWER* QC_GUI_OBJECT::Report(int32_t eventCode) {
    answer.eventCode = eventCode;
    return &answer;
}

QS_GUI_ANSWER* QC_GUI_OBJECT::Dispatch(Event event) {
    // A disabled widget shuts out its whole subtree, updates included.
    if (!enabled) return nullptr;
    // Coordinates are refreshed only by a move, and before the children are asked. Press and
    // release handlers work with the position stored then.
    if (event == Event::MouseMove && QOR::gMouse) {
        pointerX = static_cast<float>(QOR::gMouse[0]);
        pointerY = static_cast<float>(QOR::gMouse[1]);
    }
    // Children are asked in the order they were attached. The first answer ends the event, so
    // later siblings and this widget's own handler do not see it.
    for (QC_GUI_OBJECT* child : children) {
        QS_GUI_ANSWER* childAnswer = child->Dispatch(event);
        if (!childAnswer) continue;
        // A press or click moves the focus to the answering branch: every sibling subtree loses
        // it, and this step repeats in each ancestor as the answer travels up.
        if (childAnswer->eventCode == kPress || childAnswer->eventCode == kClick) {
            focus = 1;
            for (QC_GUI_OBJECT* other : children) {
                if (other != child) other->SetFocus(0);
            }
        }
        return childAnswer;
    }
    switch (event) {
        case Event::MouseDown: return OnMouseDown();
        case Event::MouseUp: return OnMouseUp();
        case Event::MouseMove: return OnMouseMove();
        case Event::Update: return Update();
    }
    return nullptr;
}

QS_GUI_ANSWER* QC_GUI_OBJECT::DispatchMouseDown() { return Dispatch(Event::MouseDown); }
QS_GUI_ANSWER* QC_GUI_OBJECT::DispatchMouseUp() { return Dispatch(Event::MouseUp); }
QS_GUI_ANSWER* QC_GUI_OBJECT::DispatchMouseMove() { return Dispatch(Event::MouseMove); }
QS_GUI_ANSWER* QC_GUI_OBJECT::DispatchUpdate() { return Dispatch(Event::Update); }

void QC_GUI_OBJECT::DrawTree() {
    // A hidden widget hides its whole subtree, whatever the children's own flags say.
    if (!visible) return;
    Draw();
    for (QC_GUI_OBJECT* child : children) child->DrawTree();
}

void QC_GUI_OBJECT::SetVisible(uint8_t flag) {
    visible = flag;
    for (QC_GUI_OBJECT* child : children) child->SetVisible(flag);
}

void QC_GUI_OBJECT::SetFocus(uint8_t flag) {
    focus = flag;
    for (QC_GUI_OBJECT* child : children) child->SetFocus(flag);
}

void QC_GUI_OBJECT::SetAlphaTree(float value) {
    // The value is stored as well as applied, so a widget can apply it again when its pictures are
    // acquired later.
    alpha = value;
    for (QC_GUI_OBJECT* child : children) child->SetAlphaTree(value);
    SetAlpha(value);
}

QC_GUI_OBJECT* QC_GUI_OBJECT::FindById(int32_t id) {
    // The search goes depth first and leaves out this widget itself; with duplicate ids the first
    // one met wins.
    for (QC_GUI_OBJECT* child : children) {
        if (child->answer.id == id) return child;
        if (QC_GUI_OBJECT* found = child->FindById(id)) return found;
    }
    return nullptr;
}

void QC_GUI_OBJECT::AcquireTree() {
    AcquireResources();
    for (QC_GUI_OBJECT* child : children) child->AcquireTree();
}

void QC_GUI_OBJECT::ReleaseTree() {
    ReleaseResources();
    for (QC_GUI_OBJECT* child : children) child->ReleaseTree();
}
