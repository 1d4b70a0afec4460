/*
 * Runs one cell of a paged grid from a single entry: HandleMessage turns message ids into calls of
 * the virtual methods or into answers such as the cell's size. The cell's GUI hangs under the
 * cell's transform, so a position or a parent set by message carries the widgets along. Drawing,
 * resources and mouse input pass on to that GUI, and a cell whose node had no "GUI" child skips
 * them. A mouse release can also be claimed by the cell's own rectangle.
 */
#include "engine/gui/QCPagesItem.h"

#include "engine/core/QORParse.h"
#include "engine/gui/QCGuiContainer.h"
#include "engine/gui/QORGuiFactory.h"
#include "engine/platform/QCInput.h"

namespace {
// Index() casts the tag back to a signed number, so an item built without an index reports -1.
constexpr uint32_t kNoIndex = static_cast<uint32_t>(-1);
}

QCPagesItem::QCPagesItem() {
    idTag = kNoIndex;
}

QCPagesItem::QCPagesItem(pugi::xml_node node, int32_t index, const QCStringTable* strings) {
    idTag = static_cast<uint32_t>(index);
    ReadItem(node, strings);
}

void QCPagesItem::ReadItem(pugi::xml_node node, const QCStringTable* strings) {
    if (pugi::xml_attribute size = node.attribute("size")) {
        QOR::IntPair pair{width, height};
        QOR::ParseIntPair(pair, size.value());
        width = pair.x;
        height = pair.y;
    }
    if (pugi::xml_node element = node.child("GUI")) {
        gui = std::make_unique<QCGuiContainer>();
        // The root keeps a raw pointer to a member of this item, so the GUI must not outlive the
        // item.
        gui->root->transform.parent = &transform;
        gui->LoadFromXml(element);
        if (strings) QOR::LocaliseGuiTexts(gui->root.get(), *strings);
    }
    if (pugi::xml_node element = node.child("property")) properties.LoadXml(element);
}

// Defined here because the header only declares QCGuiContainer, and unique_ptr needs the full type
// to delete it.
QCPagesItem::~QCPagesItem() = default;

int32_t QCPagesItem::HandleMessage(int32_t id, float x, float y, float, intptr_t data) {
    switch (id) {
        case kTick: Update(); return 0;
        case kDraw: Draw(); return 0;
        case kSetPosition: transform.position = {x, y, 0.0f}; return 1;
        case kItemWidth: return width;
        case kItemHeight: return height;
        // The pointer travels in data and is stored without being owned: the parent must outlive
        // its use here.
        case kSetParentTransform: transform.parent = reinterpret_cast<QS_TRANSFORM3*>(data); return 0;
        case kMouseDown: return OnMouseDown(static_cast<int32_t>(data));
        case kMouseUp: return OnMouseUp(static_cast<int32_t>(data));
        case kMouseMove: return OnMouseMove();
        case kPicturesAcquired: AcquireResources(); return 1;
        case kPicturesReleased: ReleaseResources(); return 1;
        case kRefresh: Refresh(); return 1;
        case kSetAlpha:
            // The opacity arrives in the x argument.
            if (gui) gui->root->SetAlphaTree(x);
            return 0;
        default: return 0;
    }
}

void QCPagesItem::UnmountData() {}

QCProperty* QCPagesItem::GetProperty(std::string_view key) {
    return properties.Find(key);
}

const QCProperty* QCPagesItem::GetPropertyConst(std::string_view key) const {
    return properties.Find(key);
}

void QCPagesItem::AcquireResources() {
    if (gui) gui->AcquireResources();
}

void QCPagesItem::ReleaseResources() {
    if (gui) gui->ReleaseResources();
}

void QCPagesItem::Draw() {
    if (gui) gui->Draw();
}

void QCPagesItem::Update() {}

int32_t QCPagesItem::OnMouseDown(int32_t) {
    // A press is recorded in lastAnswer but never claimed; claiming is left to the release.
    if (gui) gui->lastAnswer = gui->root->DispatchMouseDown();
    return 0;
}

int32_t QCPagesItem::OnMouseUp(int32_t) {
    if (!gui) return 0;
    gui->lastAnswer = gui->root->DispatchMouseUp();
    // A widget that answers wins before the rectangle is tested, so it counts even where it sticks
    // out of the cell.
    if (gui->lastAnswer) return kTaken;
    QS_TRANSFORM3 world;
    gui->root->transform.GetWorld(world);
    // The world position is the cell's centre, and the half size is an integer division: width 101
    // at x 300 spans 250 to 351, both edges included.
    const float left = world.position.x - static_cast<float>(width / 2);
    const float top = world.position.y - static_cast<float>(height / 2);
    const float mx = QOR::gMouse ? static_cast<float>(QOR::gMouse[0]) : 0.0f;
    const float my = QOR::gMouse ? static_cast<float>(QOR::gMouse[1]) : 0.0f;
    const bool hit = left <= mx && mx <= left + static_cast<float>(width) && top <= my &&
                     my <= top + static_cast<float>(height);
    return hit ? kTaken : 0;
}

int32_t QCPagesItem::OnMouseMove() {
    if (gui) gui->lastAnswer = gui->root->DispatchMouseMove();
    return 0;
}

void QCPagesItem::Refresh() {}

void QCPagesItem::SetControlVisible(int32_t controlId, bool visible) {
    if (!gui) return;
    if (QC_GUI_OBJECT* control = gui->root->FindById(controlId)) control->SetVisible(visible ? 1 : 0);
}
