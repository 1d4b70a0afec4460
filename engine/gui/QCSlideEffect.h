#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/QS_DELEGATE.h"
#include "engine/core/QS_RECTf.h"
#include "engine/core/QS_VECTOR2.h"
#include "engine/graphics/QCBotList.h"
#include "engine/graphics/QC_BASE.h"
#include "engine/graphics/QS_TRANSFORM3.h"

// What the slide effect tells its owner.
class QCSlideEffectDelegate {
public:
    virtual ~QCSlideEffectDelegate() = default;
    virtual void OnSlideStarted() = 0;
    virtual void OnPageChanged(int32_t page) = 0;
};

// The drag-and-slide machine of a paged grid: a drag inside its rectangle moves the pages along
// the grid's axis, and the release (a quick flick, or where the pointer ends) slides them on to
// a neighbouring page or back to the current one.
class QCSlideEffect : public QC_BASE {
public:
    static constexpr int32_t kHorizontal = 0;
    static constexpr int32_t kVertical = 1;
    static constexpr int32_t kMomental = 2;
    // A release this far (or nearer) from the page's place always slides back.
    static constexpr float kTurnDistance = 100.0f;
    static constexpr float kFlickSeconds = 0.5f;
    // A drag that moved the pages at least this far swallows the release.
    static constexpr float kSwallowDistance = 4.0f;

    QCSlideEffect(QCSlideEffectDelegate* owner, QS_TRANSFORM3* moved);

    // 1 ticks the page move, 47 begins a drag, 48 ends one (-109 when the release moved the
    // pages), 49 drags.
    int32_t HandleMessage(int32_t id, float x, float y, float z, intptr_t data) override;

    // False (and nothing moves) outside 0 .. pageCount - 1.
    bool GoToPage(int32_t page);
    void ComputeTurnThresholds();
    void BuildPagePositions();
    // The transform moved by the drag changed (the grid was placed anew).
    void SetTarget(QS_TRANSFORM3* moved);

    QCBotList bots;
    bool enabled = true;
    int32_t turnType = kHorizontal;
    int32_t pageCount = 1;
    float speed = 1500.0f;
    QS_RECTf slideRect{412, 284, 612, 484};
    QS_VECTOR2 turnOffset{1024, 768};
    QCSlideEffectDelegate* delegate = nullptr;
    QS_TRANSFORM3* target = nullptr;
    QS_DELEGATE arrivedRecord;
    bool dragging = false;
    int32_t currentPage = 0;
    int32_t targetPage = 0;
    int32_t lastMouseX = 0;
    int32_t lastMouseY = 0;
    double dragStartTime = 0.0;
    std::vector<QS_TRANSFORM3> pagePositions;
    QS_RECTf thresholds;  // left, top, right, bottom

private:
    static int32_t OnArrived(intptr_t slide);
    void BeginDrag();
    void Drag();
    bool EndDrag();
};
