#pragma once
#include <pugixml.hpp>

#include <string>

#include "engine/graphics/QC_PARTICLE_SYSTEM_EX.h"

// A particle system described in XML whose point-sprite texture is named: it holds one
// repository reference while its texture is acquired; a copy takes its own.
class G_PARTICLES {
public:
    G_PARTICLES();
    G_PARTICLES(const G_PARTICLES& source);
    G_PARTICLES& operator=(const G_PARTICLES&) = delete;
    virtual ~G_PARTICLES();

    // The description, then the texture name from "texture".
    void LoadFromXml(pugi::xml_node element);
    void AcquireTexture();
    void ReleaseTexture();

    std::string textureName;
    QC_PARTICLE_SYSTEM_EX system;
};
