/*
 * Pairs a particle system with a named texture; the texture pointer itself tells whether a
 * reference is held.
 */
#include "engine/graphics/G_PARTICLES.h"

#include "engine/graphics/QORPictures.h"

G_PARTICLES::G_PARTICLES() : system(QOR::DefaultTexture()) {}

G_PARTICLES::G_PARTICLES(const G_PARTICLES& source) : textureName(source.textureName), system(source.system) {
    if (QOR::IsRealTexture(source.system.texture)) {
        // The copied pointer came without a reference of its own. Left in place, it would make
        // AcquireTexture return early and two destructors would release one reference.
        system.texture = QOR::DefaultTexture();
        AcquireTexture();
    }
}

G_PARTICLES::~G_PARTICLES() {
    ReleaseTexture();
}

void G_PARTICLES::LoadFromXml(pugi::xml_node element) {
    system.LoadFromXml(element);
    if (pugi::xml_attribute name = element.attribute("texture")) textureName = name.value();
}

void G_PARTICLES::AcquireTexture() {
    if (QOR::IsRealTexture(system.texture) || textureName.empty()) return;
    system.texture = QOR::AcquireNamedTexture(textureName);
}

void G_PARTICLES::ReleaseTexture() {
    if (!QOR::IsRealTexture(system.texture)) return;
    QOR::ReleaseHeldTexture(system.texture);
    // Back to the default, so a second release does nothing.
    system.texture = QOR::DefaultTexture();
}
