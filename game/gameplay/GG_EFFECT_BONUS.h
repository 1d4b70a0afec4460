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

// One flight of a bonus coin: the coin picture plays over the cell, flies to the coin counter
// trailing particles, and turns into the amount, which drifts off and fades. The gameplay keeps
// a template read from the effects and copies it for every flight.
class GG_EFFECT_BONUS {
public:
    static constexpr size_t kTextRoom = 501;  // wide characters, the terminator included

    GG_EFFECT_BONUS() = default;
    GG_EFFECT_BONUS(const GG_EFFECT_BONUS& source) = default;
    GG_EFFECT_BONUS& operator=(const GG_EFFECT_BONUS&) = delete;

    // The "bonus_effect" element: the shared flight values, the text style with its motion and
    // format (a key of the string table), and the follow particles; the picture is a copy of the
    // money animation. A null element changes nothing.
    void Load(pugi::xml_node element, const G_ANIMATION* money, const QCFontManager* fonts,
              const QCStringTable* strings);
    void AcquireResources();
    // Back to the renderer's default texture.
    void ReleaseResources();
    // The particles follow the picture from where it stands, emitting from now on.
    void StartParticles();
    // The amount, formatted, is shown instead of the picture.
    void ShowAmount(int32_t amount);
    // Steps the particles and the picture.
    void Update();
    // The amount when it is shown; else the particles at the picture, then the picture.
    void Draw();

    QCTextStyle textStyle;
    G_ANIMATION sprite;
    G_PARTICLES particles;
    uint8_t textShown = 0;
    std::u16string format;
    std::u16string text;
    QS_TRANSFORM3 textTransform;

    // One set of flight values for every record, from the last load.
    static inline float speed = 1.0f;
    static inline int32_t deflection = 0;
    static inline QS_VECTOR2 endPosition;
    static inline float motionTime = 1.0f;
    static inline QS_VECTOR2 endOffset;
};
