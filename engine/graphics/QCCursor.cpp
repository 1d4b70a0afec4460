/*
 * Loads the pointer's sprite from a small XML resource and draws it at the mouse position.
 */
#include "engine/graphics/QCCursor.h"

#include <string>

#include "engine/platform/QCInput.h"
#include "engine/resources/QCResourceManager.h"
#include "engine/resources/QCXmlHandle.h"

bool QCCursor::Load(std::string_view resourceName) {
    if (!QOR::gResources) return false;
    // Held until Load returns, so the lookup and the reading of the document happen under one
    // lock.
    auto lock = QOR::gResources->Lock();
    if (!QOR::gResources->Find(resourceName)) return false;
    const QCXmlHandle document(resourceName);
    if (!document) return false;
    const std::string file = document->first_child().child("file").child_value();
    if (sprite) {
        sprite->SetTextureName(file);
    } else {
        sprite = std::make_unique<G_SPRITE>(file);
    }
    // A new sprite starts with hot spot 4; spot 0 puts its upper-left corner at the mouse.
    sprite->SetHotSpot(0, 0, 0);
    return true;
}

void QCCursor::Draw() {
    if (!drawn || !sprite || !QOR::gMouse) return;
    sprite->DrawAt(static_cast<float>(QOR::gMouse[0]), static_cast<float>(QOR::gMouse[1]), 0.0f, 1.0f,
                    1.0f);
}
