#pragma once
#include <pugixml.hpp>

#include <cstdint>
#include <deque>
#include <string_view>

#include "engine/core/QS_RECTf.h"
#include "engine/core/QS_VECTOR2.h"
#include "engine/graphics/QC_BASE.h"
#include "engine/graphics/QS_TRANSFORM3.h"
#include "engine/gui/QCGuiContainer.h"
#include "engine/gui/QCSlideEffect.h"

class QCGUI_PageNumber;
class QCPagesItem;
class QCStringTable;

// What a window that shows a grid makes of it: its items, and the grid's clicks and turns.
class QIPagesDelegate {
public:
    virtual ~QIPagesDelegate() = default;
    // A new item for the node, or null to skip the node.
    virtual QCPagesItem* CreateItem(pugi::xml_node node, int32_t index) = 0;
    virtual void OnItemClicked(QCPagesItem* item);
    virtual void OnSlideStarted();
    virtual void OnPageChanged(int32_t page);
};

// A grid of cols x rows items per page, the pages side by side (or stacked), turned by drags,
// flicks, next and previous calls or a page-number control. A grid is a bot: the window that
// shows it keeps it in its GUI bot list, which feeds it ticks, draws, input and resources. The
// grid owns its items; it cannot be copied.
class QCPages : public QC_BASE, public QCSlideEffectDelegate {
public:
    static constexpr int32_t kHorizontal = QCSlideEffect::kHorizontal;
    static constexpr int32_t kVertical = QCSlideEffect::kVertical;
    static constexpr int32_t kMomental = QCSlideEffect::kMomental;

    QCPages();
    // Deletes every item; the items' widgets leave the grid's own tree first.
    ~QCPages() override;

    int32_t HandleMessage(int32_t id, float x, float y, float z, intptr_t data) override;
    virtual void Draw();
    virtual void Update();
    virtual int32_t OnMouseUp(int32_t key);
    virtual int32_t OnMouseDown(int32_t key);
    virtual int32_t OnMouseMove();
    // The pages XML; labels of the items are localised when a string table is given.
    virtual void LoadFromXml(pugi::xml_node element, const QCStringTable* strings);
    // The first element of the resource, without a string table; a missing one ends the process.
    virtual void LoadFromFile(std::string_view resourceName);
    virtual void RefreshItems();
    virtual void AcquireResources();
    virtual void ReleaseResources();
    virtual void NextPage();
    virtual void PreviousPage();
    virtual void SetPosition(float x, float y);
    virtual QCPagesItem* CreateItem(pugi::xml_node node, int32_t index);
    virtual void OnItemClicked(QCPagesItem* item);

    void OnSlideStarted() override;
    void OnPageChanged(int32_t page) override;

    // Every item's widgets, those of pages not shown included, so that a page turned to later
    // shows with the window that holds the grid.
    void SetAlpha(float value);
    bool GoToPage(int32_t page);
    void SetPageNumberControl(QCGUI_PageNumber* control);
    void GoToSelectedPage();
    // Takes the item out of the grid without deleting it; false when it is not here.
    bool RemoveItem(QCPagesItem* item);
    void UpdatePageCount();
    void ShowCurrentPageItems();
    void LayoutItems();

    int32_t turnType = kHorizontal;
    float turnSpeed = 0.0f;
    float turnTime = 0.0f;
    QS_VECTOR2 turnOffset;
    QS_TRANSFORM3 transform;
    int32_t currentPage = 0;
    int32_t cols = 0;
    int32_t rows = 0;
    int32_t intervalX = 0;
    int32_t intervalY = 0;
    int32_t gridWidth = 0;
    int32_t gridHeight = 0;
    int32_t itemsPerPage = 0;
    int32_t pageCount = 0;
    std::deque<QCPagesItem*> items;
    QCSlideEffect slide;
    QCGuiContainer container;
    QCGUI_PageNumber* pageNumber = nullptr;
    QIPagesDelegate* delegate = nullptr;
    bool currentPageOnly = false;
    bool pageNumberNavigation = true;

private:
    int32_t OnPageNumberClicked();
    void UpdatePageNumberControl();
    // The items of the current page: first and one past the last.
    void CurrentPageRange(size_t& first, size_t& last) const;
};
