/*
 * Turns clicks on two arrow buttons into a page index and draws a row of dots with a single
 * sprite. The arrows are held outside the widget tree, so input, resources, alpha and drawing are
 * forwarded to them by hand. A click stores the new currentPage, refreshes the arrows and then
 * runs changeCallback, whose receiver reads the page back from pagination. The page count is set
 * from outside.
 */
#include "engine/gui/QCGUI_PageNumber.h"

#include <string_view>

#include "engine/core/QORParse.h"
#include "engine/gui/QORGuiXml.h"

namespace {
std::unique_ptr<QC_GUI_BUTTON5> MakeArrow(pugi::xml_node element, QS_TRANSFORM3* parent) {
    // A null element still yields a button, because pugixml answers empty strings for it; the
    // methods below rely on this and use both arrows unchecked.
    auto button = std::make_unique<QC_GUI_BUTTON5>(QOR::ToInt(element.attribute("ID").value()),
                                                   std::string_view(element.attribute("TEXTURE").value()));
    button->transform.parent = parent;
    if (pugi::xml_node text = QOR::GuiChild(element, "TRANSFORM")) button->transform.Parse(text.child_value());
    return button;
}

pugi::xml_node NextElement(pugi::xml_node node) {
    // Steps over comments and text between the elements; a null node means there was no further
    // element.
    for (node = node.next_sibling(); node && node.type() != pugi::node_element; node = node.next_sibling()) {
    }
    return node;
}

pugi::xml_node FirstElement(pugi::xml_node parent) {
    pugi::xml_node node = parent.first_child();
    return node && node.type() != pugi::node_element ? NextElement(node) : node;
}
}  // namespace

QCGUI_PageNumber::QCGUI_PageNumber(pugi::xml_node element) : QC_GUI_OBJECT(QOR::ToInt(element.attribute("ID").value())) {
    pagination.dotsTransform.parent = &transform;
    pagination.dot.textureName = element.attribute("FILE").value();
    if (pugi::xml_attribute draw = element.attribute("DRAW_PAGINATION"))
        pagination.drawPagination = QOR::GuiBool(draw.value()) ? 1 : 0;
    pugi::xml_node first = FirstElement(QOR::GuiChild(element, "BUTTONS"));
    pugi::xml_node second = first ? NextElement(first) : pugi::xml_node();
    pagination.previous = MakeArrow(first, &transform);
    pagination.next = MakeArrow(second, &transform);
}

void QCGUI_PageNumber::AcquireResources() {
    G_SPRITE& dot = pagination.dot;
    dot.AcquireTexture();
    // The texture holds two dot pictures side by side, so one dot is half as wide: 32 pixels give
    // 16.
    if (dot.texture) dot.SetSize(static_cast<float>(dot.texture->width) / 2.0f, dot.height);
    dot.SetHotSpot(dot.hotSpot, 0.0f, 0.0f);
    // Hot spot 3 is the middle of the left edge (0, 0.5), so the x that DrawDots passes is a dot's
    // left edge.
    dot.SetHotSpot(3, 0.0f, 0.0f);
    pagination.previous->AcquireTree();
    pagination.next->AcquireTree();
}

void QCGUI_PageNumber::ReleaseResources() {
    pagination.dot.ReleaseTexture();
    pagination.previous->ReleaseTree();
    pagination.next->ReleaseTree();
}

void QCGUI_PageNumber::SetAlpha(float value) {
    pagination.previous->SetAlphaTree(value);
    pagination.next->SetAlphaTree(value);
}

QS_GUI_ANSWER* QCGUI_PageNumber::Update() {
    // Once the previous arrow has answered, the next one is not asked.
    if (pagination.previous->DispatchUpdate() || pagination.next->DispatchUpdate()) return &answer;
    return nullptr;
}

QS_GUI_ANSWER* QCGUI_PageNumber::OnMouseDown() {
    if (pagination.previous->DispatchMouseDown() || pagination.next->DispatchMouseDown()) return &answer;
    return nullptr;
}

QS_GUI_ANSWER* QCGUI_PageNumber::OnMouseMove() {
    if (pagination.previous->DispatchMouseMove() || pagination.next->DispatchMouseMove()) return &answer;
    return nullptr;
}

QS_GUI_ANSWER* QCGUI_PageNumber::OnMouseUp() {
    int32_t page = 0;
    const QS_GUI_ANSWER* up = pagination.previous->DispatchMouseUp();
    if (up && up->eventCode == kClick) {
        page = pagination.currentPage - 1;
    } else {
        up = pagination.next->DispatchMouseUp();
        if (!up || up->eventCode != kClick) return nullptr;
        page = pagination.currentPage + 1;
    }
    // Past either end the page stays: with 3 pages, next on page 2 asks for 3 and leaves 2. The
    // callback below runs all the same.
    if (page >= 0 && page < pagination.pageCount) pagination.currentPage = page;
    UpdateArrows();
    pagination.changeCallback();
    answer.eventCode = 0;
    return &answer;
}

void QCGUI_PageNumber::UpdateArrows() {
    QC_GUI_BUTTON5& next = *pagination.next;
    next.SetFrame(pagination.currentPage == pagination.pageCount - 1 ? QC_GUI_BUTTON5::kDisabled
                                                                     : QC_GUI_BUTTON5::kNormal);
    // Follows SetFrame so that hover is judged again on the new frame at once, without waiting for
    // the mouse to move.
    next.DispatchMouseMove();
    QC_GUI_BUTTON5& previous = *pagination.previous;
    previous.SetFrame(pagination.currentPage != 0 ? QC_GUI_BUTTON5::kNormal : QC_GUI_BUTTON5::kDisabled);
    previous.DispatchMouseMove();
}

void QCGUI_PageNumber::Draw() {
    if (!visible) return;
    if (pagination.drawPagination) DrawDots();
    pagination.previous->DrawTree();
    pagination.next->DrawTree();
}

void QCGUI_PageNumber::DrawDots() {
    const int32_t count = pagination.pageCount;
    if (count < 2) return;
    G_SPRITE& dot = pagination.dot;
    QS_TRANSFORM3 world;
    pagination.dotsTransform.GetWorld(world);
    const float w = dot.width;
    // The halving is in whole dots: at width 16, four dots start at -32 and fill -32..32, three
    // start at -16 and fill -16..32.
    const float x0 = world.position.x - static_cast<float>(count / 2) * w;
    for (int32_t i = 0; i < count; ++i) {
        const float u0 = i == pagination.currentPage ? 0.0f : 0.5f;
        // The one quad is rewritten before each draw: vertices 0 and 3 are its left side, 1 and 2
        // its right.
        dot.quad[0].u = dot.quad[3].u = u0;
        dot.quad[1].u = dot.quad[2].u = u0 + 0.5f;
        dot.quad[0].v = dot.quad[1].v = 0.0f;
        dot.quad[2].v = dot.quad[3].v = 1.0f;
        // DrawAt ignores parents, hence the composed world position; a parent's turn or scale does
        // not reach the dot itself.
        dot.DrawAt(x0 + static_cast<float>(i) * w, world.position.y, 0.0f, 1.0f, 1.0f);
    }
}
