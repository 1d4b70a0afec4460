/*
 * Turns resource names into textures, taking a reference that ReleaseHeldTexture later gives back;
 * the default texture passes through both uncounted.
 */
#include "engine/graphics/QORPictures.h"

#include "engine/platform/QCRenderer.h"
#include "engine/resources/QCResourceManager.h"

namespace QOR {
QS_TEXTURE* DefaultTexture() {
    return gRenderer ? gRenderer->defaultTexture : nullptr;
}

bool IsRealTexture(const QS_TEXTURE* texture) {
    return texture && texture != DefaultTexture();
}

QS_TEXTURE* AcquireNamedTexture(std::string_view resourceName) {
    if (resourceName.empty() || !gResources) return DefaultTexture();
    // Held until return, so the entry is found and its reference taken under one lock.
    auto lock = gResources->Lock();
    QS_RESOURCE* entry = gResources->Find(resourceName);
    if (!entry) return DefaultTexture();
    QS_TEXTURE* texture = GetTexture(entry);
    if (!IsRealTexture(texture)) return DefaultTexture();
    // Reached only for a real texture, matching the test that ReleaseHeldTexture makes.
    gResources->AddReference(entry);
    return texture;
}

void ReleaseHeldTexture(const QS_TEXTURE* texture) {
    if (IsRealTexture(texture)) ReleaseTexture(texture);
}
}  // namespace QOR
