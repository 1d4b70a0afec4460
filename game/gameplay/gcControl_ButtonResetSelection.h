#pragma once
#include <cstdint>

#include "engine/graphics/G_ANIMATION.h"
#include "engine/graphics/QCBotList.h"
#include "game/gameplay/GEElement.h"
#include "game/gameplay/gcControl_Base.h"

class QCWindow;
class gcElement;

// The button that throws a selection away: a picture that glows once a selection starts, glows
// brighter while the pointer is over it, and resets the selection when the button is released
// over it. Released over it with nothing started, it opens a hint about how to use it, which
// closes again as soon as it has opened.
class gcControl_ButtonResetSelection : public gcControl_Base {
public:
    static constexpr const char* kKey = "reset_selection";
    static constexpr const char* kFeedback = "GP_FeedBack_Reset";

    gcControl_ButtonResetSelection(QCEventDispatcher& dispatcher, const gcControlServices& services);

    // The common part, "time", the three colours and the "sprite"; a sprite that cannot be read
    // disables the control for good (its command words still act).
    bool Load() override;
    void Draw() override;
    void Update() override;
    void OnMouseMove() override;
    int32_t OnMouseUp(int32_t button) override;
    void AcquireResources() override;
    void ReleaseResources() override;
    // The selection went with the level: fades under way end and the button is idle again.
    void ReturnToStart() override;
    // "reset_selection", "focus", b and "reset_selection", "reset".
    void ExecuteCommand(std::span<const std::string> words) override;
    void ExecuteCommandText(std::string_view) override {}

    void SetFocus(bool flag);
    void ResetSelection();

    uint8_t enabled = 1;
    uint8_t active = 0;
    uint8_t focused = 0;
    G_ANIMATION sprite;
    float time = 0.0f;
    uint32_t beginColour = 0xFFFFFFFF;
    uint32_t midColour = 0xFFFFFFFF;
    uint32_t endColour = 0xFFFFFFFF;
    QCBotList bots;

private:
    void OnSelectionStarted(gcElement* cell, GEElement::Type tool);
    void FadeTo(uint32_t colour);
    void CloseFeedback();
};
