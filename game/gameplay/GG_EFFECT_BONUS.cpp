#include "game/gameplay/GG_EFFECT_BONUS.h"

#include <array>

#include "engine/core/QORFormat.h"
#include "engine/core/QORNumber.h"
#include "engine/core/QORString.h"
#include "engine/graphics/QCFont.h"
#include "engine/resources/QCStringTable.h"
#include "game/gameplay/gcMoveParticleArea.h"

namespace {
QS_VECTOR2 ReadPair(pugi::xml_node node, const char* name) {
    QS_VECTOR2 pair;
    pair.Parse(node.attribute(name).value());
    return pair;
}
}  // namespace

void GG_EFFECT_BONUS::Load(pugi::xml_node element, const G_ANIMATION* money, const QCFontManager* fonts,
                           const QCStringTable* strings) {
    if (!element) return;
    speed = element.attribute("speed").as_float();
    deflection = QOR::FloatToInt32(element.attribute("deflection").as_float());
    endPosition.Parse(element.attribute("endpos").value());
    if (pugi::xml_node font = element.child("font")) {
        textStyle.LoadFromXml(font, fonts);
        pugi::xml_node motion = font.child("motion");
        motionTime = motion.attribute("time").as_float();
        const QS_VECTOR2 start = ReadPair(motion, "start");
        textTransform.position = {start.x, start.y, 0.0f};
        endOffset = ReadPair(motion, "endoffset");
        const char* key = font.child("text").attribute("value").value();
        format = strings != nullptr ? strings->GetText(key) : QOR::Utf8ToUtf16(key);
    }
    if (pugi::xml_node follow = element.child("particles_follow")) {
        particles.LoadFromXml(follow);
        gcMoveParticleArea(particles.system, -500.0f, -500.0f);
    }
    if (money != nullptr) sprite = *money;
}

void GG_EFFECT_BONUS::AcquireResources() {
    sprite.AcquireTexture();
    particles.AcquireTexture();
}

void GG_EFFECT_BONUS::ReleaseResources() {
    sprite.ReleaseTexture();
    particles.ReleaseTexture();
}

void GG_EFFECT_BONUS::StartParticles() {
    gcMoveParticleArea(particles.system, sprite.transform->position.x, sprite.transform->position.y);
    particles.system.StartEmission(0.0f);
}

void GG_EFFECT_BONUS::ShowAmount(int32_t amount) {
    std::array<char16_t, kTextRoom> buffer{};
    QOR::FormatWide(buffer.data(), buffer.size(), format.c_str(), amount);
    text = buffer.data();
    textShown = 1;
}

void GG_EFFECT_BONUS::Update() {
    particles.system.Update();
    sprite.Update();
}

void GG_EFFECT_BONUS::Draw() {
    if (textShown != 0) {
        QCFont* font = textStyle.font;
        if (font == nullptr) return;
        QS_TRANSFORM3* previous = font->transform.parent;
        font->transform.parent = &textTransform;
        font->colour = textStyle.colour;
        font->alignment = textStyle.hotSpot;
        font->DrawFormat(0.0f, 0.0f, u"%s", text.c_str());
        font->transform.parent = previous;
        return;
    }
    gcMoveParticleArea(particles.system, sprite.transform->position.x, sprite.transform->position.y);
    particles.system.Draw();
    sprite.Draw();
}
