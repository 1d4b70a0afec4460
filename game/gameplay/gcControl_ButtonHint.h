#pragma once
#include "engine/core/QS_DELEGATE.h"
#include "engine/graphics/G_ANIMATION.h"
#include "engine/graphics/G_SPRITE.h"
#include "engine/graphics/QCBotList.h"
#include "game/gameplay/gcControl_Base.h"

class gcGameplay;

// The hint button: a picture of the hints left (a strip of rows of five) over a glow. A left
// press on it slides it away and, once it is hidden, uses a hint; it comes back while hints are
// left.
class gcControl_ButtonHint : public gcControl_Base {
public:
    static constexpr const char* kKey = "hint_button";
    using HintFunction = void (*)(gcGameplay* gameplay);

    gcControl_ButtonHint(QCEventDispatcher& dispatcher, const gcControlServices& services, gcGameplay* gameplay,
                         HintFunction hint);

    // The common part, "speed", the glow ("hint") and the picture ("button_sprite"), whose
    // position is where the button shows.
    bool Load() override;
    // Only while visible and hints are left.
    void Draw() override;
    void Update() override;
    int32_t OnMouseDown(int32_t button) override;
    // The picture becomes one fifth of its texture wide, centred; the strip holds as many rows as
    // its texture is high in pictures. It hides one picture height below where it shows.
    void AcquireResources() override;
    void ReleaseResources() override;
    // A slide under way ends without using its hint; the button is back at its place, lit.
    void ReturnToStart() override;

    // Shows picture n of the strip: u from 0.2 (n mod 5), v over the strip's rows from row n div 5;
    // a count past the last picture shows the last.
    void SetHintCount(int32_t n);
    void ShowButton();
    // Blocks the control while it slides away; with report the hint is used when it is hidden.
    void HideButton(bool report);

    gcGameplay* gameplay = nullptr;
    HintFunction hint = nullptr;
    QS_DELEGATE completion;
    int32_t hintCount = 0;
    int32_t stripRows = 1;
    float speed = 1.0f;
    float shownX = 0.0f;
    float shownY = 0.0f;
    float hiddenX = 0.0f;
    float hiddenY = 0.0f;
    G_SPRITE buttonSprite;
    G_ANIMATION hintAnimation;
    QCBotList bots;

private:
    void ShowCountPicture();
    static int32_t OnHidden(intptr_t control);
};
