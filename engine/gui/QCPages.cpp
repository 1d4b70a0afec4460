/*
 * Arranges items read from XML in pages of cols by rows cells and leaves the turning of pages to
 * slide, which is given the grid's transform. Mouse input goes to the slide first and then to the
 * current page's items, while ticks, alpha and resource messages go to every item. The items
 * vector owns the items; the container's root merely lists their GUI roots for drawing, so it has
 * to be refilled when the items change. OnPageChanged brings a new page into currentPage, the
 * delegate and the page-number control, and clicks on that control travel the other way through
 * GoToSelectedPage.
 */
#include "engine/gui/QCPages.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/core/QORParse.h"
#include "engine/graphics/QS_TRANSFORM3_AUTO.h"
#include "engine/gui/QCGUI_PageNumber.h"
#include "engine/gui/QCPagesItem.h"
#include "engine/resources/QCXmlHandle.h"

namespace {
// Counts and sizes come from files: their products saturate instead of overflowing.
int32_t Saturate(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

int32_t Saturate(double value) {
    // Both int32 limits are exact in a double, so clamping before the cast keeps a too large value
    // representable; the cast then drops the fraction.
    return static_cast<int32_t>(std::clamp<double>(value, INT32_MIN, INT32_MAX));
}

// The span of `count` cells of `size` with `gap` between them, in double: with all three from a
// file, the sum of the two products overflows even 64 bits.
double Span(int32_t count, int32_t size, int32_t gap) {
    // 3 cells of 100 with gap 10 give 300 + 20 = 320. A count of 0 gives minus one gap.
    return static_cast<double>(count) * size + (static_cast<double>(count) - 1) * gap;
}
}  // namespace

void QIPagesDelegate::OnItemClicked(QCPagesItem*) {}
void QIPagesDelegate::OnSlideStarted() {}
void QIPagesDelegate::OnPageChanged(int32_t) {}

QCPages::QCPages()
    : turnOffset{static_cast<float>(QOR::gLayoutWidth), static_cast<float>(QOR::gLayoutHeight)},
      slide(this, &transform) {}

QCPages::~QCPages() {
    // The items' GUI roots hang under the grid's root without belonging to it.
    container.root->children.clear();
    // These lists point at the same widgets, so they too are emptied before the items are deleted;
    // the container itself is destroyed after this body.
    container.depthLists.clear();
    for (QCPagesItem* item : items) delete item;
    items.clear();
}

// Only the first float is read, as the alpha; mouse messages carry their key in data.
int32_t QCPages::HandleMessage(int32_t id, float x, float, float, intptr_t data) {
    switch (id) {
        case kTick: Update(); return 1;
        case kDraw: Draw(); return 0;
        case kMouseDown: return OnMouseDown(static_cast<int32_t>(data));
        case kMouseUp: return OnMouseUp(static_cast<int32_t>(data));
        case kMouseMove: return OnMouseMove();
        case kPicturesAcquired: AcquireResources(); return 0;
        case kPicturesReleased: ReleaseResources(); return 0;
        case kSetAlpha: SetAlpha(x); return 0;
        default: return 0;
    }
}

void QCPages::SetAlpha(float value) {
    // Items on other pages are included, so a page turned to later has the same alpha.
    for (QCPagesItem* item : items) item->HandleMessage(kSetAlpha, value, 0, 0, 0);
}

void QCPages::Draw() {
    container.Draw();
}

void QCPages::Update() {
    for (QCPagesItem* item : items) item->HandleMessage(kTick, 0, 0, 0, 0);
    slide.HandleMessage(kTick, 0, 0, 0, 0);
}

// Gives the half-open range first..last. With 10 items and 4 per page, page 2 is 8..12 cut to
// 8..10, while pages 3 and -1 come out empty. The end is clamped from first upwards, so last
// cannot fall below first even for a negative itemsPerPage.
void QCPages::CurrentPageRange(size_t& first, size_t& last) const {
    const int64_t begin = int64_t(currentPage) * itemsPerPage;
    const int64_t end = begin + itemsPerPage;
    first = static_cast<size_t>(std::clamp<int64_t>(begin, 0, int64_t(items.size())));
    last = static_cast<size_t>(std::clamp<int64_t>(end, int64_t(first), int64_t(items.size())));
}

int32_t QCPages::OnMouseDown(int32_t key) {
    if (key != 1 && key != 2) return 0;
    // The slide hears of the press before an item can take it and end the loop, so a drag may also
    // begin on top of an item.
    slide.HandleMessage(kMouseDown, 0, 0, 0, key);
    size_t first = 0, last = 0;
    CurrentPageRange(first, last);
    for (size_t i = first; i < last; ++i)
        if (items[i]->HandleMessage(kMouseDown, 0, 0, 0, key) == kTaken) return kTaken;
    return 0;
}

int32_t QCPages::OnMouseUp(int32_t key) {
    if (key != 1 && key != 2) return 0;
    // A release that ended a drag is the drag's, not a click.
    if (slide.HandleMessage(kMouseUp, 0, 0, 0, key) == kTaken) return 0;
    size_t first = 0, last = 0;
    CurrentPageRange(first, last);
    for (size_t i = first; i < last; ++i) {
        QCPagesItem* item = items[i];
        if (item->HandleMessage(kMouseUp, 0, 0, 0, key) != kTaken) continue;
        // The delegate is told before the virtual hook and both get the same pointer, so a
        // delegate must not delete the item if an override still uses it.
        if (delegate) delegate->OnItemClicked(item);
        OnItemClicked(item);
        return 1;
    }
    return 0;
}

int32_t QCPages::OnMouseMove() {
    slide.HandleMessage(kMouseMove, 0, 0, 0, 0);
    size_t first = 0, last = 0;
    CurrentPageRange(first, last);
    for (size_t i = first; i < last; ++i)
        if (items[i]->HandleMessage(kMouseMove, 0, 0, 0, 0) == kTaken) return kTaken;
    return 0;
}

void QCPages::LoadFromXml(pugi::xml_node element, const QCStringTable* strings) {
    if (pugi::xml_attribute a = element.attribute("cols")) {
        const int32_t value = QOR::ToInt(a.value());
        // Uses the rows known so far; when "rows" is given too, its block multiplies again with
        // the new cols. From 1 row, cols 4 gives 4 and then rows 3 gives 12. The relayout concerns
        // items of an earlier load, as this call's items are not created yet.
        itemsPerPage = Saturate(int64_t(value) * rows);
        cols = value;
        UpdatePageCount();
        LayoutItems();
    }
    if (pugi::xml_attribute a = element.attribute("rows")) {
        const int32_t value = QOR::ToInt(a.value());
        itemsPerPage = Saturate(int64_t(cols) * value);
        rows = value;
        UpdatePageCount();
        LayoutItems();
    }
    if (pugi::xml_attribute a = element.attribute("interval_x")) intervalX = QOR::ToInt(a.value());
    if (pugi::xml_attribute a = element.attribute("interval_y")) intervalY = QOR::ToInt(a.value());
    if (pugi::xml_attribute a = element.attribute("turn_type")) {
        const std::string_view text = a.value();
        // Any text other than these two selects kMomental.
        turnType = text == "SLIDE_HORIZONTAL" ? kHorizontal : text == "SLIDE_VERTICAL" ? kVertical : kMomental;
        slide.turnType = turnType;
    }
    if (pugi::xml_attribute a = element.attribute("turn_speed")) turnSpeed = QOR::ToFloat(a.value());
    if (pugi::xml_attribute a = element.attribute("turn_time")) {
        turnTime = QOR::ToFloat(a.value());
        // Read after "turn_speed", so the time wins when both are given.
        turnSpeed = 0.0f;
    }
    // Unlike the attributes above, a missing "turn_offset" does not keep the old value but returns
    // to the logical screen size; a missing "slide_rect" likewise falls back to a default
    // rectangle.
    if (pugi::xml_attribute a = element.attribute("turn_offset"))
        turnOffset.Parse(a.value());
    else
        turnOffset = {static_cast<float>(QOR::gLayoutWidth), static_cast<float>(QOR::gLayoutHeight)};
    if (pugi::xml_attribute a = element.attribute("pos")) {
        QS_VECTOR2 p;
        p.Parse(a.value());
        SetPosition(p.x, p.y);
    }
    QS_RECTf slideRect;
    if (pugi::xml_attribute a = element.attribute("slide_rect")) slideRect.Parse(a.value());
    // The slide keeps its own offset and rectangle, so they are refreshed before its thresholds
    // and page positions are recomputed.
    slide.turnOffset = turnOffset;
    slide.slideRect = slideRect;
    slide.ComputeTurnThresholds();
    slide.BuildPagePositions();

    int32_t index = 0;
    const size_t before = items.size();
    for (pugi::xml_node node : element.children()) {
        if (node.type() != pugi::node_element) continue;
        QCPagesItem* item = nullptr;
        // A delegate that returns null drops the node, and the index does not advance: if the
        // second of three nodes is refused, the third gets index 1. Without a delegate, null from
        // CreateItem means a plain QCPagesItem instead.
        if (delegate) {
            item = delegate->CreateItem(node, index);
            if (!item) continue;
        } else {
            item = CreateItem(node, index);
            if (!item) item = new QCPagesItem(node, index, strings);
        }
        ++index;
        item->HandleMessage(kSetParentTransform, 0, 0, 0, reinterpret_cast<intptr_t>(&transform));
        items.push_back(item);
    }
    // Once for the whole grid: showing the pages after every item costs the square of their count.
    if (items.size() == before) return;
    UpdatePageCount();
    ShowCurrentPageItems();
}

void QCPages::LoadFromFile(std::string_view resourceName) {
    LoadFromXml(QCXmlHandle::Required(resourceName).Root(), nullptr);
}

void QCPages::RefreshItems() {
    for (QCPagesItem* item : items) item->HandleMessage(kRefresh, 0, 0, 0, 0);
}

void QCPages::AcquireResources() {
    for (QCPagesItem* item : items) item->HandleMessage(kPicturesAcquired, 0, 0, 0, 0);
    // Laid out after the items were told to acquire their pictures, since the cell size is asked
    // from the first item. Loading alone does not place new items.
    LayoutItems();
}

void QCPages::ReleaseResources() {
    for (QCPagesItem* item : items) item->HandleMessage(kPicturesReleased, 0, 0, 0, 0);
}

void QCPages::NextPage() {
    // Counts from the slide's page, because the grid's own currentPage follows only in
    // OnPageChanged.
    GoToPage(slide.currentPage + 1);
}

void QCPages::PreviousPage() {
    GoToPage(slide.currentPage - 1);
}

bool QCPages::GoToPage(int32_t page) {
    return slide.GoToPage(page);
}

void QCPages::SetPosition(float x, float y) {
    transform.position = {x, y, 0.0f};
    slide.SetTarget(&transform);
}

QCPagesItem* QCPages::CreateItem(pugi::xml_node, int32_t) {
    return nullptr;
}

void QCPages::OnItemClicked(QCPagesItem*) {}

void QCPages::OnSlideStarted() {
    if (delegate) delegate->OnSlideStarted();
}

void QCPages::OnPageChanged(int32_t page) {
    // Stored before the delegate runs, so a delegate that looks at the grid sees the new page. A
    // negative page is stored and passed on, but the control keeps its last one.
    currentPage = page;
    if (delegate) delegate->OnPageChanged(page);
    if (pageNumber) {
        if (page >= 0) pageNumber->pagination.currentPage = page;
        pageNumber->UpdateArrows();
    }
}

void QCPages::UpdatePageCount() {
    // Division rounded up: 10 items at 4 per page give 13 / 4 = 3 pages, and no items give 0. The
    // sum is 64-bit because itemsPerPage may be saturated at the int32 limit.
    pageCount = itemsPerPage <= 0 ? 0 : static_cast<int32_t>((int64_t(items.size()) + itemsPerPage - 1) / itemsPerPage);
    slide.pageCount = std::max(pageCount, 0);
    slide.BuildPagePositions();
    UpdatePageNumberControl();
}

void QCPages::UpdatePageNumberControl() {
    if (!pageNumber) return;
    // Must precede UpdateArrows, which compares the current page with pageCount - 1.
    pageNumber->pagination.pageCount = pageCount;
    pageNumber->UpdateArrows();
    pageNumber->SetVisible(pageCount > 1 ? 1 : 0);
}

// The control is not owned, and null detaches it from the grid. Its callback binds this grid, so
// the grid has to outlive the control's clicks.
void QCPages::SetPageNumberControl(QCGUI_PageNumber* control) {
    pageNumber = control;
    if (!control) return;
    UpdatePageNumberControl();
    control->pagination.changeCallback = Callback<int32_t()>::Of<&QCPages::OnPageNumberClicked>(this);
}

int32_t QCPages::OnPageNumberClicked() {
    GoToSelectedPage();
    return 1;
}

void QCPages::GoToSelectedPage() {
    // The control stored the chosen page before its callback led here, so the page is read back
    // from it. With pageNumberNavigation off the grid does not move.
    if (pageNumber && pageNumberNavigation) GoToPage(pageNumber->pagination.currentPage);
}

// Takes the item out without deleting it, so ownership passes to the caller. The rebuild drops its
// widgets from the root and the depth lists, after which the caller may delete it. False leaves
// the grid unchanged.
bool QCPages::RemoveItem(QCPagesItem* item) {
    if (!item) return false;
    const auto found = std::find(items.begin(), items.end(), item);
    if (found == items.end()) return false;
    items.erase(found);
    ShowCurrentPageItems();
    return true;
}

void QCPages::ShowCurrentPageItems() {
    QC_GUI_OBJECT* root = container.root.get();
    // Only forgets the pointers; the widgets still belong to the items' own containers.
    root->children.clear();
    size_t first = 0;
    size_t last = items.size();
    if (currentPageOnly) CurrentPageRange(first, last);
    if (first < items.size()) {
        for (size_t i = first; i < last; ++i) {
            QCGuiContainer* gui = items[i]->gui.get();
            if (!gui) continue;
            // Only the tree changes: the item's root keeps its transform under the item.
            QC_GUI_OBJECT* itemRoot = gui->root.get();
            itemRoot->parent = root;
            itemRoot->owner = root->owner;
            root->children.push_back(itemRoot);
        }
    }
    // Rebuilt even when the page is empty: the lists must not keep widgets of removed items.
    container.RebuildDepthLists();
}

void QCPages::LayoutItems() {
    if (items.empty()) return;
    // The first item's size stands for every cell, so items of other sizes still sit on one
    // regular grid.
    const int32_t w = items.front()->HandleMessage(kItemWidth, 0, 0, 0, 0);
    const int32_t h = items.front()->HandleMessage(kItemHeight, 0, 0, 0, 0);
    const double width = Span(cols, w, intervalX);
    const double height = Span(rows, h, intervalY);
    gridWidth = Saturate(width);
    gridHeight = Saturate(height);
    // Centre of the first cell, with the page centred on the grid's origin: 3 columns of 100 with
    // interval 10 span 320, so x0 is -160 + 50 = -110 and the columns fall at -110, 0 and 110.
    float x0 = static_cast<float>(-width / 2 + static_cast<double>(w) / 2);
    float y0 = static_cast<float>(-height / 2 + static_cast<double>(h) / 2);
    int32_t col = 0;
    int32_t row = 0;
    for (QCPagesItem* item : items) {
        // Wrapping is tested before an item is placed, so a row or page opens only when there is
        // an item for it. With 3 columns and 2 rows, the seventh item returns to column 0, row 0,
        // one turnOffset further on.
        if (col == cols) {
            row += 1;
            col = 0;
        }
        if (row == rows) {
            row = 0;
            col = 0;
            if (turnType == kVertical)
                y0 += turnOffset.y;
            else
                x0 += turnOffset.x;
        }
        // The step is computed in double, so a large interval and size from a file cannot overflow
        // an int.
        item->HandleMessage(kSetPosition, static_cast<float>(col * (static_cast<double>(intervalX) + w)) + x0,
                            static_cast<float>(row * (static_cast<double>(intervalY) + h)) + y0, 0, 0);
        col += 1;
    }
}
