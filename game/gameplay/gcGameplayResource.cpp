/*
 * Looks up a settings key and loads the XML it names; a missing key leaves the handle empty for
 * Require.
 */
#include "game/gameplay/gcGameplayResource.h"

#include "engine/core/QCPropertyMap.h"

gcGameplayResource::gcGameplayResource(const QCPropertyMap* gameplaySettings, std::string_view key) {
    if (gameplaySettings != nullptr && gameplaySettings->Find(key) != nullptr) {
        name = gameplaySettings->GetString(key);
        document = QCXmlHandle(name);
    }
    document.Require("gameplay." + std::string(key));
}
