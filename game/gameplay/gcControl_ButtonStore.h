#pragma once
#include <cstdint>
#include <memory>

#include "engine/graphics/QCBotList.h"
#include "engine/gui/QC_GUI_BUTTON5.h"
#include "game/gameplay/gcControl_Base.h"

// The store button: in the hint button's place while no hint is left; a press opens the shop.
class gcControl_ButtonStore : public gcControl_Base {
public:
    static constexpr const char* kKey = "store_button";
    static constexpr const char* kShop = "Shop";

    gcControl_ButtonStore(QCEventDispatcher& dispatcher, const gcControlServices& services);

    // The common part, "speed" and the "BUTTON5" child, whose position is where the button
    // shows. True also without a button.
    bool Load() override;
    // Only while visible and no hint is left.
    void Draw() override;
    void Update() override;
    void OnMouseMove() override;
    int32_t OnMouseUp(int32_t button) override;
    int32_t OnMouseDown(int32_t button) override;
    // The button hides one picture height below where it shows.
    void AcquireResources() override;
    void ReleaseResources() override;
    // A slide under way ends; the button is back at its place, in its normal frame.
    void ReturnToStart() override;

    void ShowButton();
    void HideButton();

    uint32_t hintCount = 0;
    float speed = 1.0f;
    float shownX = 0.0f;
    float shownY = 0.0f;
    float hiddenX = 0.0f;
    float hiddenY = 0.0f;
    std::unique_ptr<QC_GUI_BUTTON5> button;
    QCBotList bots;

private:
    bool Answers() const { return !blocked && hintCount == 0 && button != nullptr; }
    void MoveTo(float x, float y);
};
