/*
 * Adds size change and two velocity-based forces to the base particle system, and reads a system's
 * parameters from an XML element. Loading writes the fields and the particle template that the
 * base class's Emit and Update work from; the spawn and update hooks then apply the size and
 * forces to each particle. Attributes and child elements that are absent leave the current values
 * in place.
 */
#include "engine/graphics/QC_PARTICLE_SYSTEM_EX.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/QORLog.h"
#include "engine/core/QORNumber.h"
#include "engine/core/QORParse.h"
#include "engine/core/QORString.h"
#include "engine/core/QS_APP_HOOKS.h"
#include "engine/core/QS_VECTOR2.h"
#include "engine/platform/QS_APP_SETTINGS.h"

namespace {
// Decides by the first character alone: "1", "true" and "Yes" are true, and an empty text is
// false.
bool ReadFlag(const char* text) {
    const char c = text[0];
    return c == '1' || c == 't' || c == 'T' || c == 'y' || c == 'Y';
}

// The top byte is alpha: 0x80FF0000 gives red 1, green and blue 0 and alpha 128/255, about 0.5. A
// value with an empty top byte is fully transparent.
QS_COLORf ReadHexColour(const char* text) {
    const uint32_t argb = QOR::HexStringToInt(text);
    return {static_cast<float>((argb >> 16) & 0xFF) / 255.0f, static_cast<float>((argb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(argb & 0xFF) / 255.0f, static_cast<float>(argb >> 24) / 255.0f};
}

void ReadNumber(pugi::xml_node element, const char* child, float& value) {
    if (pugi::xml_node node = element.child(child)) QOR::ParseFloat(value, node.child_value());
}
}  // namespace

// The base constructor has already set the template's size from the texture height, or 0 without a
// texture. Equal start and end sizes mean no size change until one of them is set.
QC_PARTICLE_SYSTEM_EX::QC_PARTICLE_SYSTEM_EX(QS_TEXTURE* handle)
    : QC_PARTICLE_SYSTEM(handle), startSize(particleTemplate.point.size), endSize(particleTemplate.point.size) {}

void QC_PARTICLE_SYSTEM_EX::OnParticleSpawn(QS_PARTICLE& particle) {
    particle.point.size = startSize;
}

void QC_PARTICLE_SYSTEM_EX::OnParticleUpdate(QS_PARTICLE& particle) {
    const float dt = QOR::gHooks.frameTime.load();
    // Spreads the size change evenly over the lifetime: from 10 to 30 in 2 s, a 0.1 s frame adds
    // 1. The test avoids dividing by a lifetime of 0.
    if (particle.lifetime > 0.0f) particle.point.size += (endSize - startSize) * dt / particle.lifetime;
    float ux = particle.velocityX, uy = particle.velocityY, uz = particle.velocityZ;
    const float length = std::sqrt(ux * ux + uy * uy + uz * uz);
    // A particle at rest has no heading; its components stay 0, so neither force moves it.
    if (length != 0.0f) {
        ux /= length;
        uy /= length;
        uz /= length;
    }
    // Acts along the particle's own heading, not away from the emitter: a positive value speeds it
    // up, a negative one brakes it.
    particle.velocityX += radial * ux * dt;
    particle.velocityY += radial * uy * dt;
    particle.velocityZ += radial * uz * dt;
    // In the plane, (-uy, ux) is the heading turned by 90 degrees. For heading (1, 0), a
    // tangential of 50 and a 0.1 s frame, velocityY gains 5.
    particle.velocityX += -uy * tangential * dt;
    particle.velocityY += ux * tangential * dt;
    particle.velocityZ += tangential * uz * dt;
}

// Without a texture attribute nothing is read at all. The name serves only the warnings here; the
// texture pointer is not changed.
void QC_PARTICLE_SYSTEM_EX::LoadFromXml(pugi::xml_node element) {
    pugi::xml_attribute textureName = element.attribute("texture");
    if (!textureName) return;
    const std::string subject = std::string("particles ") + element.name() + " (" + textureName.value() + ")";

    if (pugi::xml_attribute multiply = element.attribute("multiply")) {
        // The default state already contains the additive bit, so a false flag has an effect:
        // 0x3416 becomes 0x3412.
        state = ReadFlag(multiply.value()) ? (state | kAdditive) : (state & ~kAdditive);
    }
    if (pugi::xml_attribute count = element.attribute("maxCount")) {
        // Parsed into a local so that a rejected number never reaches maxCount. 0 is accepted and
        // keeps Emit from spawning.
        int32_t value = maxCount;
        QOR::ParseInt(value, count.value());
        if (value < 0 || value > kLargestMaxCount) {
            QOR::LogWarning(subject, std::string("maxCount \"") + count.value() + "\" is out of range; kept " +
                                         std::to_string(maxCount));
        } else {
            maxCount = value;
        }
    }
    if (pugi::xml_attribute spread = element.attribute("spreadAngle")) QOR::ParseFloat(spreadAngle, spread.value());
    if (pugi::xml_attribute rate = element.attribute("frequency")) {
        float value = frequency;
        QOR::ParseFloat(value, rate.value());
        // Goes through the setter because Emit tests spawnInterval, not the frequency.
        SetFrequency(value);
    }
    if (pugi::xml_attribute gravity = element.attribute("gravity")) {
        QS_VECTOR2 g{gravityX, gravityY};
        g.Parse(gravity.value());
        gravityX = g.x;
        gravityY = g.y;
        gravityZ = 0.0f;
    }
    if (pugi::xml_attribute area = element.attribute("area")) {
        std::vector<std::string> pieces;
        QOR::SplitString(true, area.value(), pieces, ' ');
        const int32_t width = QOR::gSettings ? QOR::gSettings->width : 1024;
        const int32_t height = QOR::gSettings ? QOR::gSettings->height : 768;
        // The area is centred on the screen, in whole pixels. For 1024 by 768, "200 100" gives x
        // 412 to 612 and y 334 to 434.
        const float cx = static_cast<float>(width / 2);
        const float cy = static_cast<float>(height / 2);
        if (pieces.size() == 1) {
            areaX0 = cx;
            areaY0 = cy;
            // An x1 of 0 is what makes Emit choose the circle.
            areaX1 = 0.0f;
            areaY1 = 0.0f;
            areaRadius = QOR::ToFloat(pieces[0]);
        } else if (pieces.size() >= 2) {
            const float w = QOR::ToFloat(pieces[0]);
            const float h = QOR::ToFloat(pieces[1]);
            areaX0 = cx - w / 2.0f;
            areaX1 = cx + w / 2.0f;
            areaY0 = cy - h / 2.0f;
            areaY1 = cy + h / 2.0f;
        }
    }
    if (pugi::xml_node life = element.child("lifetime")) {
        float value = particleTemplate.lifetime;
        QOR::ParseFloat(value, life.child_value());
        // Written as a negation so that NaN is refused too. A lifetime of 0 would end each
        // particle at its first update.
        if (!(value > 0.0f)) {
            QOR::LogWarning(subject, std::string("lifetime \"") + life.child_value() + "\" is not a duration; kept " +
                                         std::to_string(particleTemplate.lifetime));
        } else {
            particleTemplate.lifetime = value;
        }
    }
    if (pugi::xml_node velocity = element.child("velocity")) {
        QS_VECTOR2 v{velocityX, velocityY};
        v.Parse(velocity.child_value());
        velocityX = v.x;
        velocityY = v.y;
        velocityZ = 0.0f;
        // Emit computes x and y from the system's velocity but leaves z as the template has it, so
        // both copies are set together.
        particleTemplate.velocityX = velocityX;
        particleTemplate.velocityY = velocityY;
        particleTemplate.velocityZ = 0.0f;
    }
    ReadNumber(element, "tangent", tangential);
    ReadNumber(element, "radial", radial);
    ReadNumber(element, "startSize", startSize);
    ReadNumber(element, "endSize", endSize);
    if (pugi::xml_node colour = element.child("startColor")) startColor = ReadHexColour(colour.child_value());
    if (pugi::xml_node colour = element.child("averColor")) middleColor = ReadHexColour(colour.child_value());
    if (pugi::xml_node colour = element.child("endColor")) endColor = ReadHexColour(colour.child_value());
    particleTemplate.point.colour = startColor.ToARGB();
}
