/*
 * Gives a level tile its starting properties and manages the mount of its optional tutorial
 * folder. LoadTutorial lists and mounts the folder, and UnmountData releases it.
 */
#include "engine/services/QCLevel.h"

#include <vector>

#include "engine/platform/QORFileSystem.h"
#include "engine/resources/QCResourceManager.h"
#include "engine/resources/QORDirectory.h"
#include "engine/resources/QS_APP_PATHS.h"

QCLevel& QCLevel::Default() {
    static QCLevel level;
    return level;
}

QCLevel::QCLevel() {
    SetDefaults();
}

QCLevel::QCLevel(pugi::xml_node node, int32_t index) : QCPagesItem(node, index, nullptr) {
    // The base constructor has already read the node, so these defaults replace values it set
    // under the same keys.
    SetDefaults();
}

QCLevel::~QCLevel() = default;

void QCLevel::SetDefaults() {
    properties.SetString("name", "empty");
    properties.SetString("path", "");
    properties.SetBool("is_open", false);
    properties.SetUInt("score");
    properties.SetUInt("stars");
    properties.SetUInt("number");
    properties.SetFloat("time", kNoBestTime);
    properties.SetUInt("play_count");
}

void QCLevel::LoadTutorial(const std::string& folder) {
    const std::string path = QOR::AppPaths().resourcesFolder + folder;
    if (!QOR::IsFolder(path)) return;
    std::vector<std::string> files;
    QOR::ListDirectory(path, files, QOR::kListFiles, "*");
    // Entries have the form of resource names, group then space then file: "pack1/tutorial/01"
    // with "a.xml" gives "pack1/tutorial/01 a.xml".
    for (const std::string& file : files) tutorialFiles.push_back(folder + " " + file);
    if (files.empty()) return;
    QOR::MountRepository(folder.c_str());
    // Set only after mounting, so a non-empty value tells UnmountData that there is a folder to
    // release.
    tutorialFolder = folder;
}

void QCLevel::UnmountData() {
    if (!tutorialFolder.empty()) QOR::UnmountRepository(tutorialFolder.c_str());
}
