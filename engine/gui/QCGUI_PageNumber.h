#pragma once
#include <pugixml.hpp>

#include <cstdint>
#include <memory>

#include "engine/core/Callback.h"
#include "engine/graphics/G_SPRITE.h"
#include "engine/graphics/QS_TRANSFORM3.h"
#include "engine/gui/QC_GUI_BUTTON5.h"
#include "engine/gui/QC_GUI_OBJECT.h"

// The page indicator of a paged grid: a previous-page and a next-page button and a row of dots,
// the current page's dot from the left half of the dot texture, the others' from the right half.
class QCGUI_PageNumber : public QC_GUI_OBJECT {
public:
    struct Pagination {
        uint8_t drawPagination = 1;
        G_SPRITE dot;
        QS_TRANSFORM3 dotsTransform;
        int32_t pageCount = 0;
        int32_t currentPage = 0;
        std::unique_ptr<QC_GUI_BUTTON5> previous;
        std::unique_ptr<QC_GUI_BUTTON5> next;
        Callback<int32_t()> changeCallback;  // after the user changed the page
    };

    // "ID", "FILE", "DRAW_PAGINATION" and the two buttons of the child "BUTTONS".
    explicit QCGUI_PageNumber(pugi::xml_node element);

    QS_GUI_ANSWER* Update() override;
    void Draw() override;
    QS_GUI_ANSWER* OnMouseUp() override;
    QS_GUI_ANSWER* OnMouseDown() override;
    QS_GUI_ANSWER* OnMouseMove() override;
    void AcquireResources() override;
    void ReleaseResources() override;
    void SetAlpha(float value) override;

    // Disables the look of the arrow that has no page to go to and re-hovers both.
    void UpdateArrows();

    Pagination pagination;

private:
    void DrawDots();
};
