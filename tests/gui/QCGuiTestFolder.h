#pragma once
// A start folder of its own for a test: a temporary folder whose Resources/ holds copies of the
// GUI fixtures (and whatever the test writes), made current and mounted as the main table.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/resources/QCResourceManager.h"
#include "engine/resources/QS_APP_PATHS.h"

class QCGuiTestFolder {
public:
    // With a repository of its own unless the engine already made one.
    QCGuiTestFolder() {
        previous_ = std::filesystem::current_path();
        char name[] = "/tmp/qor-gui-XXXXXX";
        if (!::mkdtemp(name)) ADD_FAILURE() << "no temporary folder";
        start_ = name;
        resources_ = start_ / "Resources";
        std::filesystem::create_directories(resources_);
        std::filesystem::copy(std::filesystem::path(QOR_FIXTURES_DIR) / "gui" / "windows", resources_,
                              std::filesystem::copy_options::recursive);
        std::filesystem::current_path(start_);
        if (!QOR::gResources) {
            ownRepository_ = new QCResourceManager;
            QOR::gResources = ownRepository_;
        }
        QOR::InitAppPaths();
    }
    ~QCGuiTestFolder() {
        if (ownRepository_) {
            QOR::gResources = nullptr;
            delete ownRepository_;
        }
        std::filesystem::current_path(previous_);
        std::filesystem::remove_all(start_);
    }
    QCGuiTestFolder(const QCGuiTestFolder&) = delete;
    QCGuiTestFolder& operator=(const QCGuiTestFolder&) = delete;

    void Write(const std::string& file, const std::string& text) {
        std::ofstream(resources_ / file, std::ios::trunc) << text;
    }
    // Copies a file of the fixtures (a path under the fixtures folder) into Resources/.
    void Copy(const std::string& fixture) {
        const std::filesystem::path source = std::filesystem::path(QOR_FIXTURES_DIR) / fixture;
        std::filesystem::copy_file(source, resources_ / source.filename(), std::filesystem::copy_options::overwrite_existing);
    }
    // Mounts what lies in Resources/ now.
    void Mount() { QOR::MountRepository(""); }

private:
    std::filesystem::path previous_;
    std::filesystem::path start_;
    std::filesystem::path resources_;
    QCResourceManager* ownRepository_ = nullptr;
};
