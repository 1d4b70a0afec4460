/*
 * Runs a switch whose knob slides between two resting points. The first acquire builds both
 * pictures, the hit rectangle and the two end positions; later ones only hand textures back to the
 * same quads. A press over the panel goes through SetChecked, which flips the state and starts a
 * move bot. Update drives the bot, and its finish callback sets idle again. While idle is 0
 * SetChecked refuses changes, so Update must keep running for the switch to take another one.
 */
#include "engine/gui/QC_GUI_CHECKBOX_IOS.h"

#include "engine/graphics/QCBot.h"
#include "engine/graphics/QORPictures.h"
#include "engine/gui/QORWidgetSupport.h"
#include "engine/platform/QCInput.h"

QC_GUI_CHECKBOX_IOS::QC_GUI_CHECKBOX_IOS(int32_t id, std::string_view panelName, std::string_view knobName)
    : QC_GUI_CHECKBOX_INTERFACE(id), panelTextureName(panelName), knobTextureName(knobName) {
    typeCode = kTypeCode;
}

int32_t QC_GUI_CHECKBOX_IOS::OnMoveFinished() {
    idle = 1;
    return 0;
}

void QC_GUI_CHECKBOX_IOS::AcquireResources() {
    QS_TEXTURE* panelTexture = QOR::AcquireNamedTexture(panelTextureName);
    QS_TEXTURE* knobTexture = QOR::AcquireNamedTexture(knobTextureName);
    if (picturesCreated) {
        QOR::GiveQuadTexture(*panelPicture, panelTexture);
        QOR::GiveQuadTexture(*knobPicture, knobTexture);
    } else {
        picturesCreated = 1;
        panelPicture = QOR::MakeQuad(panelTexture, &transform);
        knobTransform.parent = &transform;
        knobPicture = QOR::MakeQuad(knobTexture, &knobTransform);
        const float panelWidth = QOR::QuadWidth(*panelPicture);
        shape.type = QS_HIT_SHAPE::kRectangle;
        shape.radius = panelWidth;
        shape.height = QOR::QuadHeight(*panelPicture);
        shape.transform = &transform;
        // Both pictures are centred, so half the difference in width puts the knob flush with a
        // panel edge: a panel 100 wide and a knob 40 wide give a = 30, with off at +30 and on at
        // -30.
        const float a = (panelWidth - QOR::QuadWidth(*knobPicture)) / 2.0f;
        offPosition = {a, 0.0f, 0.0f};
        onPosition = {-a, 0.0f, 0.0f};
        knobTransform.position = checked ? onPosition : offPosition;
        panelPicture->SetHotSpot(4, 0.0f, 0.0f);
        knobPicture->SetHotSpot(4, 0.0f, 0.0f);
    }
    SetAlpha(alpha);
}

void QC_GUI_CHECKBOX_IOS::ReleaseResources() {
    if (!picturesCreated) return;
    QOR::ReleaseQuadTexture(*panelPicture);
    QOR::ReleaseQuadTexture(*knobPicture);
}

void QC_GUI_CHECKBOX_IOS::SetAlpha(float value) {
    if (!picturesCreated) return;
    QOR::SetQuadAlpha(*panelPicture, value);
    QOR::SetQuadAlpha(*knobPicture, value);
}

void QC_GUI_CHECKBOX_IOS::SetChecked(uint8_t value, uint8_t immediately) {
    const uint8_t flag = value ? 1 : 0;
    if (!knobPicture || flag == checked || idle == 0) return;
    // The state changes before the knob arrives, so IsChecked already answers the new value during
    // the slide.
    checked = flag;
    const QOR::Vector3& target = checked ? onPosition : offPosition;
    if (immediately) {
        // No bot runs on this path, so idle stays 1 and the next change is accepted at once.
        knobTransform.position = {target.x, target.y, 0.0f};
        return;
    }
    idle = 0;
    auto* move = new QCBot_Move(&knobTransform, knobTransform.position, target, kMoveTime, 0.0f);
    move->finishCallback = Callback<int32_t()>::Of<&QC_GUI_CHECKBOX_IOS::OnMoveFinished>(this);
    bots.Add(move);
}

QS_GUI_ANSWER* QC_GUI_CHECKBOX_IOS::Update() {
    bots.Update();
    return nullptr;
}

QS_GUI_ANSWER* QC_GUI_CHECKBOX_IOS::OnMouseDown() {
    answer.eventCode = 0;
    if (!QOR::gMouse) return nullptr;
    const float x = static_cast<float>(QOR::gMouse[0]);
    const float y = static_cast<float>(QOR::gMouse[1]);
    if (!QOR::HitTestShape(shape, x, y)) return nullptr;
    SetChecked(checked ? 0 : 1, 0);
    return Report(kClick);
}

void QC_GUI_CHECKBOX_IOS::Draw() {
    if (!visible || !picturesCreated) return;
    panelPicture->Draw();
    knobPicture->Draw();
}
