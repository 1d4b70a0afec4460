#pragma once
#include <memory>

#include "engine/gui/QC_GUI_BUTTON5.h"
#include "game/gameplay/gcControl_Base.h"

// The pause button: a click opens the in-level menu. It answers whether blocked or hidden.
class gcControl_ButtonPause : public gcControl_Base {
public:
    static constexpr const char* kKey = "pause_button";
    static constexpr const char* kMenu = "GP_Menu";

    gcControl_ButtonPause(QCEventDispatcher& dispatcher, const gcControlServices& services);

    // The common part and the "BUTTON5" child; false without one.
    bool Load() override;
    void Draw() override;
    void Update() override;
    void OnMouseMove() override;
    int32_t OnMouseDown(int32_t button) override;
    int32_t OnMouseUp(int32_t button) override;
    void AcquireResources() override;
    void ReleaseResources() override;
    // The press that opened the menu leaves no hovered frame behind.
    void ReturnToStart() override;

    std::unique_ptr<QC_GUI_BUTTON5> button;
};
