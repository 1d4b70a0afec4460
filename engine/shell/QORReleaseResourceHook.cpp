/*
 * Looks the data pointer up in the resource manager to learn its kind and calls the matching
 * release function; unknown pointers and other kinds are left alone, and the result is 0
 * regardless.
 */
#include "engine/shell/QORReleaseResourceHook.h"

#include "engine/platform/QS_TEXTURE.h"
#include "engine/resources/QCResourceManager.h"
#include "engine/resources/QS_RESOURCE.h"

namespace QOR {
int32_t ReleaseResourceHook(intptr_t data) {
    if (!gResources) return 0;
    const QS_RESOURCE* entry = gResources->FindByData(reinterpret_cast<const void*>(data));
    if (!entry) return 0;
    if (entry->kind == QS_RESOURCE::kTexture)
        ReleaseTexture(reinterpret_cast<const QS_TEXTURE*>(data));
    else if (entry->kind == QS_RESOURCE::kXmlDocument)
        ReleaseData(reinterpret_cast<const void*>(data));
    return 0;
}
}  // namespace QOR
