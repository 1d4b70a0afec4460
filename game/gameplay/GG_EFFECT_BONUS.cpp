/*
 * Shows a bonus coin in two phases, switched by textShown: first the animated sprite with its
 * particles, then only the amount as text. Load comes before ShowAmount, because the text it reads
 * serves as the format for the amount. Update steps the particles and the animation but does not
 * move the coin; StartParticles and Draw take the sprite's position as they find it and bring the
 * particle area there. The speed, bend and motion values are static, so a Load on one object
 * changes them for every copy.
 */
#include "game/gameplay/GG_EFFECT_BONUS.h"

#include "engine/core/QORFormat.h"
#include "engine/core/QORParse.h"
#include "engine/graphics/QCFont.h"
#include "engine/resources/QCStringTable.h"
#include "game/gameplay/gcMoveParticleArea.h"

float GG_EFFECT_BONUS::speed = 1.0f;
int32_t GG_EFFECT_BONUS::deflection = 0;
QS_VECTOR2 GG_EFFECT_BONUS::endPosition;
float GG_EFFECT_BONUS::motionTime = 1.0f;
QS_VECTOR2 GG_EFFECT_BONUS::endOffset;

namespace {
// Used for both x and y of the particle area, until StartParticles or Draw moves it to the sprite.
constexpr float kParked = -500.0f;

void ReadFloat(pugi::xml_node node, const char* name, float& value) {
    if (pugi::xml_attribute attribute = node.attribute(name)) value = QOR::ToFloat(attribute.value());
}
}  // namespace

void GG_EFFECT_BONUS::Load(pugi::xml_node node, const G_ANIMATION* money, const QCFontManager* fonts,
                           const QCStringTable* strings) {
    ReadFloat(node, "speed", speed);
    if (pugi::xml_attribute bend = node.attribute("deflection")) {
        // Truncated as the C conversion does; out of range saturates.
        const float value = QOR::ToFloat(bend.value());
        // Casting a float outside the int32_t range is undefined, so the ends are tested first.
        // 2147483520 is the largest float below 2^31; 12.9 becomes 12 and -3e9 becomes INT32_MIN.
        deflection = value >= 2147483520.0f ? INT32_MAX : (value <= -2147483648.0f ? INT32_MIN : static_cast<int32_t>(value));
    }
    if (pugi::xml_attribute end = node.attribute("endpos")) endPosition.Parse(end.value());
    if (pugi::xml_node font = node.child("font")) {
        textStyle.LoadFromXml(font, fonts);
        if (pugi::xml_node motion = font.child("motion")) {
            motionTime = QOR::ToFloat(motion.attribute("time").value());
            QS_VECTOR2 start;
            start.Parse(motion.attribute("start").value());
            textTransform.position = {start.x, start.y, 0.0f};
            // The offset is shared and may still hold the value of an earlier load, so it is reset
            // before parsing.
            endOffset = {};
            endOffset.Parse(motion.attribute("endoffset").value());
        }
        if (pugi::xml_node format = font.child("text")) {
            const std::string_view key = format.attribute("value").value();
            // Without a string table the key itself becomes the format, each byte widened to one
            // UTF-16 unit.
            text = strings != nullptr ? strings->GetText(key) : std::u16string(key.begin(), key.end());
        }
    }
    if (pugi::xml_node follow = node.child("particles_follow")) {
        particles.LoadFromXml(follow);
        gcMoveParticleArea(particles.system, kParked, kParked);
    }
    sprite = money != nullptr ? *money : G_ANIMATION();
}

void GG_EFFECT_BONUS::AcquireResources() {
    sprite.AcquireTexture();
    particles.AcquireTexture();
}

void GG_EFFECT_BONUS::ReleaseResources() {
    sprite.ReleaseTexture();
    particles.ReleaseTexture();
}

void GG_EFFECT_BONUS::Update() {
    particles.system.Update();
    sprite.Update();
}

void GG_EFFECT_BONUS::StartParticles() {
    // The area moves before emission starts; otherwise the first particles would appear at the
    // parked position.
    gcMoveParticleArea(particles.system, sprite.transform->position.x, sprite.transform->position.y);
    particles.system.StartEmission(0.0f);
}

void GG_EFFECT_BONUS::ShowAmount(int32_t amount) {
    char16_t buffer[kMaxText + 1] = {};
    // The format comes from data: a conversion that takes no integer prints as itself.
    if (QOR::FormatWide(buffer, kMaxText + 1, text.c_str(), amount) < 0) buffer[kMaxText] = 0;
    // This overwrites the format: "+%i" with 25 becomes "+25", and a second call would find no
    // conversion left to fill.
    text = buffer;
    textShown = 1;
}

void GG_EFFECT_BONUS::Draw() {
    if (textShown) {
        QCFont* font = textStyle.font;
        if (font == nullptr) return;
        // The font is shared with other text, so its parent, colour and alignment are saved here
        // and put back after drawing.
        QS_TRANSFORM3* parent = font->transform.parent;
        const uint32_t colour = font->colour;
        const int32_t alignment = font->alignment;
        font->transform.parent = &textTransform;
        font->colour = textStyle.colour;
        font->alignment = textStyle.hotSpot;
        font->DrawFormat(0.0f, 0.0f, u"%s", text);
        font->transform.parent = parent;
        font->colour = colour;
        font->alignment = alignment;
        return;
    }
    // Following the sprite on every draw is what makes the particles trail it. They are drawn
    // first, so the coin covers them.
    gcMoveParticleArea(particles.system, sprite.transform->position.x, sprite.transform->position.y);
    particles.system.Draw();
    sprite.Draw();
}
