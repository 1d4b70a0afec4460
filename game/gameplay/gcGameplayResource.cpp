/*
 * Turns a settings key into a resource name, loads that XML document and holds it until
 * destruction; if either step yields nothing, construction ends in the fatal load error.
 */
#include "game/gameplay/gcGameplayResource.h"

#include "engine/core/QCPropertyMap.h"
#include "engine/platform/QORFatalLoadError.h"
#include "engine/resources/QCResourceManager.h"

gcGameplayResource::gcGameplayResource(const QCPropertyMap* gameplaySettings, std::string_view key) {
    if (gameplaySettings != nullptr && gameplaySettings->Find(key) != nullptr) {
        name = gameplaySettings->GetString(key);
        document = QOR::GetXml(name);
    }
    if (document == nullptr) QOR::FatalLoadError("gameplay." + std::string(key));
}

gcGameplayResource::~gcGameplayResource() { QOR::ReleaseResource(document); }
