#include "engine/resources/QCLanguageManager.h"

#include "engine/core/QORLog.h"
#include "engine/core/QORResult.h"
#include "engine/platform/QORFileSystem.h"
#include "engine/resources/QCResourceManager.h"

pugi::xml_document* QCLanguageManager::Select(std::string_view language) {
    if (language.empty()) language = defaultLanguage;
    if (language != currentLanguage) {
        Unmount();
        MountFirstAvailable(language);
    }
    if (!document) {
        // The language's own file when it has one: a strings.xml in a folder mounted earlier
        // (the Resources folder, "data", a share folder) must not stand in for it.
        const std::string own = MakePath(currentLanguage) + " strings.xml";
        const bool hasOwn = !currentLanguage.empty() && QOR::gResources != nullptr && QOR::gResources->Find(own);
        document = QCXmlHandle(hasOwn ? std::string_view(own) : std::string_view("strings.xml"));
    }
    return document.get();
}

void QCLanguageManager::MountFirstAvailable(std::string_view language) {
    if (TryMount(language)) return;
    if (TryMount(defaultLanguage)) return;
    TryMount(fallbackLanguage);
}

bool QCLanguageManager::TryMount(std::string_view language) {
    // No name would mount the base folder itself, which is no language.
    if (language.empty()) return false;
    const std::string path = MakePath(language);
    if (!QOR::PathExists(path)) return false;
    if (QOR::MountRepository(path.c_str()) == QOR::kFailed) {
        QOR::LogWarning(path, "cannot be mounted; the language is passed over");
        return false;
    }
    currentLanguage = language;
    return true;
}

std::string QCLanguageManager::MakePath(std::string_view language) const {
    std::string path = baseFolder;
    path += language;
    return path;
}

void QCLanguageManager::Unmount() {
    // A strings.xml found while no language was mounted is let go too, so that the next
    // language's own file is looked for.
    document.Release();
    if (currentLanguage.empty()) return;
    QOR::PurgeResources();
    QOR::UnmountRepository(MakePath(currentLanguage).c_str());
    currentLanguage.clear();
}
