/*
 * Runs a hint button that slides between a shown and a hidden place while its animation fades,
 * both driven by bots that Update advances. A press blocks the control and starts the slide away;
 * when that move completes, OnHidden calls the hint function and unblocks. The hint count picks
 * the picture within the button's texture and decides whether the button is drawn and can be
 * pressed. Load records the shown place and AcquireResources derives the hidden one from the
 * sprite's height, so Load comes first.
 */
#include "game/gameplay/gcControl_ButtonHint.h"

#include <algorithm>

#include "engine/graphics/QC_BOT.h"
#include "engine/platform/QS_TEXTURE.h"
#include "game/gameplay/gcControlServices.h"
#include "game/gameplay/gcGameplayResource.h"

namespace {
constexpr uint32_t kOpaque = 0xFFFFFFFF;
constexpr uint32_t kClear = 0x00FFFFFF;
constexpr int32_t kPictures = 5;
}  // namespace

gcControl_ButtonHint::gcControl_ButtonHint(QCEventDispatcher& dispatcher, const gcControlServices& services,
                                           gcGameplay* owner, HintFunction function)
    : gcControl_Base("hint", dispatcher, services), gameplay(owner), hint(function) {
    // The completion is a plain function with an integer argument, so the control travels as that
    // integer and OnHidden casts it back. The control must therefore stay at its address while a
    // move is pending.
    completion.userData = reinterpret_cast<intptr_t>(this);
    completion.function = &gcControl_ButtonHint::OnHidden;
}

bool gcControl_ButtonHint::Load() {
    gcGameplayResource resource(services.settings, kKey);
    const pugi::xml_node root = resource.Root();
    ReadCommon(root);
    speed = ReadFloat(root, "speed", speed);
    hintAnimation.LoadFromXml(root.child("hint"));
    hintAnimation.transform->parent = &transform;
    buttonSprite.LoadFromXml(root.child("button_sprite"));
    buttonSprite.transform->parent = &transform;
    shownX = hiddenX = buttonSprite.transform->position.x;
    shownY = hiddenY = buttonSprite.transform->position.y;
    return true;
}

void gcControl_ButtonHint::AcquireResources() {
    if (acquired) return;
    gcControl_Base::AcquireResources();
    // Starting again from shownY keeps a repeated acquire from adding the height twice: with
    // shownY 700 and a height of 80, hiddenY is 780 each time.
    hiddenY = shownY;
    hintAnimation.AcquireTexture();
    buttonSprite.AcquireTexture();
    // The texture holds five pictures to a row, so one 500 wide gives a button 100 wide. If it is
    // 160 high and the button 80, there are two rows and ten pictures.
    const float width = buttonSprite.texture ? static_cast<float>(buttonSprite.texture->width) / kPictures : 0.0f;
    buttonSprite.SetSize(width, buttonSprite.height);
    buttonSprite.SetHotSpot(4, 0.0f, 0.0f);
    const int32_t pictureHeight = static_cast<int32_t>(buttonSprite.height);
    stripRows = buttonSprite.texture && pictureHeight > 0 ? std::max(1, buttonSprite.texture->height / pictureHeight) : 1;
    ShowCountPicture();
    hiddenY += buttonSprite.height;
    if (hintCount != 0) {
        ShowButton();
    } else {
        // Placing the button is no press: a level that starts without hints must still take one
        // that is earned later.
        const uint8_t wasBlocked = blocked;
        HideButton(false);
        blocked = wasBlocked;
    }
}

void gcControl_ButtonHint::ReleaseResources() {
    gcControl_Base::ReleaseResources();
    buttonSprite.ReleaseTexture();
    hintAnimation.ReleaseTexture();
}

void gcControl_ButtonHint::ReturnToStart() {
    gcControl_Base::ReturnToStart();
    // The bots go first, so no pending slide can call the hint after the level is gone. They may
    // have stopped halfway, which is why the place and colour are then set outright.
    bots.DeleteAll();
    buttonSprite.transform->position.x = shownX;
    buttonSprite.transform->position.y = shownY;
    QOR::SetVertexColours(hintAnimation.quad, 4, kOpaque);
}

void gcControl_ButtonHint::SetHintCount(int32_t n) {
    hintCount = n;
    ShowCountPicture();
    if (n != 0) {
        ShowButton();
    } else {
        HideButton(false);
    }
}

void gcControl_ButtonHint::ShowCountPicture() {
    // Counts beyond the last picture show the last one: with a single row, 12 hints show picture
    // 4. With two rows, 7 hints give column 2 of the second row, u from 0.4 to 0.6 and v from 0.5
    // to 1. The 0.2 is one over kPictures and must change with it.
    const int32_t picture = std::clamp(hintCount, 0, kPictures * stripRows - 1);
    const float u0 = 0.2f * static_cast<float>(picture % kPictures);
    const float u1 = u0 + 0.2f;
    const float rows = static_cast<float>(stripRows);
    const float v0 = static_cast<float>(picture / kPictures) / rows;
    const float v1 = static_cast<float>(picture / kPictures + 1) / rows;
    QS_VERTEX* quad = buttonSprite.quad;
    quad[0].u = u0, quad[0].v = v0;
    quad[1].u = u1, quad[1].v = v0;
    quad[2].u = u1, quad[2].v = v1;
    quad[3].u = u0, quad[3].v = v1;
}

void gcControl_ButtonHint::ShowButton() {
    bots.Add(new QC_BOT_COLOR(&hintAnimation, speed, 0.0f, kOpaque));
    bots.Add(new QC_BOT_MOVE(speed, 0.0f, buttonSprite.transform, shownX, shownY, 0.0f, 0.0f));
}

void gcControl_ButtonHint::HideButton(bool report) {
    SetBlock(true);
    auto* move = new QC_BOT_MOVE(speed, 0.0f, buttonSprite.transform, hiddenX, hiddenY, 0.0f, 0.0f);
    // Only a press asks for the report; a button hidden because the count is zero must not trigger
    // a hint.
    if (report) move->completion = completion;
    bots.Add(move);
    bots.Add(new QC_BOT_COLOR(&hintAnimation, speed, 0.0f, kClear));
}

int32_t gcControl_ButtonHint::OnHidden(intptr_t control) {
    auto* self = reinterpret_cast<gcControl_ButtonHint*>(control);
    if (self->hint != nullptr) {
        self->hint(self->gameplay);
        // Unblocking after the hint also lifts a block set by SetHintCount(0) during the call;
        // OnMouseDown then still refuses presses because the count is 0.
        self->SetBlock(false);
    }
    return 0;
}

int32_t gcControl_ButtonHint::OnMouseDown(int32_t button) {
    if (blocked || hintCount == 0 || button != kLeftButton || !buttonSprite.IsMouseOver()) return 0;
    PlaySound("hint");
    // Blocks at once, so a second click during the slide is refused and one press gives one hint.
    HideButton(true);
    return kTaken;
}

void gcControl_ButtonHint::Draw() {
    // A count of zero hides everything immediately, the background included, so the slide started
    // by SetHintCount(0) is not seen even though its bots still run.
    if (!visible || hintCount == 0) return;
    gcControl_Base::Draw();
    hintAnimation.Draw();
    buttonSprite.Draw();
}

void gcControl_ButtonHint::Update() {
    bots.Update();
}
