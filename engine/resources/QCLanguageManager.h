#pragma once
#include <pugixml.hpp>

#include <string>
#include <string_view>

#include "engine/resources/QCXmlHandle.h"

// Chooses the language folder (base folder + language name, a folder or zip pack under the
// Resources folder): the one asked for, else the default, else the fallback. It mounts that
// folder as a repository group and holds its strings.xml.
class QCLanguageManager {
public:
    QCLanguageManager() = default;
    QCLanguageManager(const QCLanguageManager&) = delete;
    QCLanguageManager& operator=(const QCLanguageManager&) = delete;
    ~QCLanguageManager() { Unmount(); }

    // The empty language means the default one. Mounts the language unless it is the current
    // one, then answers the held strings.xml: the language folder's own, else the first one the
    // repository knows; none when there is none or it does not parse.
    pugi::xml_document* Select(std::string_view language);
    // The language, else the default, else the fallback; nothing mounted when none exists.
    void MountFirstAvailable(std::string_view language);
    // True when the language's folder exists and was mounted; it becomes the current language.
    bool TryMount(std::string_view language);
    std::string MakePath(std::string_view language) const;
    // Lets go of strings.xml, purges the repository and unmounts the current language's folder.
    void Unmount();

    const std::string& GetCurrentLanguage() const { return currentLanguage; }
    pugi::xml_document* GetDocument() const { return document.get(); }

    std::string defaultLanguage;
    std::string fallbackLanguage;
    std::string baseFolder;  // the game sets "data/"
    std::string productIdentifier;

private:
    std::string currentLanguage;  // empty while no language folder is mounted
    QCXmlHandle document;
};
