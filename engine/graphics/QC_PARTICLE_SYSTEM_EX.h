#pragma once
#include <pugixml.hpp>

#include "engine/graphics/QC_PARTICLE_SYSTEM.h"

// A particle system whose particles also change size over their lifetime and feel radial and
// tangential acceleration; it reads its parameters from a particle description.
class QC_PARTICLE_SYSTEM_EX : public QC_PARTICLE_SYSTEM {
public:
    // Lifetimes and counts beyond these are refused as malformed.
    static constexpr int32_t kLargestMaxCount = 65536;

    // Start and end size begin as the template's size (the texture's height).
    explicit QC_PARTICLE_SYSTEM_EX(QS_TEXTURE* texture);
    QC_PARTICLE_SYSTEM_EX(const QC_PARTICLE_SYSTEM_EX& source) = default;

    void OnParticleSpawn(QS_PARTICLE& particle) override;
    void OnParticleUpdate(QS_PARTICLE& particle) override;

    // Reads the description only when it has the attribute "texture"; missing items keep their
    // values, unusable ones are reported and keep them too. The subject names the description.
    void LoadFromXml(pugi::xml_node element);

    float startSize = 0.0f;
    float endSize = 0.0f;
    float tangential = 0.0f;
    float radial = 0.0f;
};
