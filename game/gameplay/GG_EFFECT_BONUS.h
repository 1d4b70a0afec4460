#pragma once
#include <pugixml.hpp>

#include <cstdint>
#include <string>

#include "engine/core/QS_VECTOR2.h"
#include "engine/graphics/G_ANIMATION.h"
#include "engine/graphics/G_PARTICLES.h"
#include "engine/graphics/QCTextStyle.h"
#include "engine/graphics/QS_TRANSFORM3.h"

class QCFontManager;
class QCStringTable;

// The flight of a bonus coin to the coin counter: a coin animation trailing particles, then the
// amount it brought, which drifts off and fades. The gameplay reads one template from the
// effects resource and copies it for every flight.
class GG_EFFECT_BONUS {
public:
    // The longest amount text, in UTF-16 characters.
    static constexpr size_t kMaxText = 500;

    GG_EFFECT_BONUS() = default;
    // Everything of the template; the copy's particles start without particles and its pictures
    // take references of their own.
    GG_EFFECT_BONUS(const GG_EFFECT_BONUS& source) = default;
    GG_EFFECT_BONUS& operator=(const GG_EFFECT_BONUS&) = delete;

    // The "bonus_effect" element: the shared speed, bend and end point, the text style with its
    // motion and the string-table key of its format, and the follow particles, whose area is
    // parked off the screen. The sprite becomes a copy of the money animation (none: an empty
    // one). Items that are absent keep their values.
    void Load(pugi::xml_node node, const G_ANIMATION* money, const QCFontManager* fonts, const QCStringTable* strings);
    void AcquireResources();
    // Back to the renderer's default texture.
    void ReleaseResources();
    // The particle area goes to the sprite and emits at once and from then on.
    void StartParticles();
    // The particles and the coin step on.
    void Update();
    // The amount once shown; the coin and its particles before.
    void Draw();
    // The text becomes its format applied to the amount and is shown from now on.
    void ShowAmount(int32_t amount);

    QCTextStyle textStyle;
    G_ANIMATION sprite;
    G_PARTICLES particles;
    uint8_t textShown = 0;
    std::u16string text;  // the format until the amount is shown
    QS_TRANSFORM3 textTransform;

    // One set for every flight, from the last load.
    static float speed;
    static int32_t deflection;
    static QS_VECTOR2 endPosition;
    static float motionTime;
    static QS_VECTOR2 endOffset;
};
