#pragma once
// A start folder of its own for a test: a temporary folder whose Resources/ holds a copy of the
// pack fixtures (two ordinary packs, a tutorial pack with a tutorial folder, and the folders
// "extra" and "Pack3" that are no packs), made current, with a repository and a string table.
#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/resources/QCResourceManager.h"
#include "engine/resources/QCResourceManager.h"
#include "engine/resources/QCStringTable.h"
#include "engine/resources/QS_APP_PATHS.h"

class QCPackTestFolder {
public:
    QCPackTestFolder() {
        previous_ = std::filesystem::current_path();
        char name[] = "/tmp/qor-packs-XXXXXX";
        if (!::mkdtemp(name)) ADD_FAILURE() << "no temporary folder";
        start_ = name;
        resources = start_ / "Resources";
        std::filesystem::copy(std::filesystem::path(QOR_FIXTURES_DIR) / "services" / "packs", resources,
                              std::filesystem::copy_options::recursive);
        std::filesystem::current_path(start_);
        QOR::gResources = &repository;
        QOR::InitAppPaths();
        pugi::xml_document workbook;
        const std::string strings = std::string(QOR_FIXTURES_DIR) + "/gui/windows/strings.xml";
        if (!workbook.load_file(strings.c_str()) || !table.LoadDocument(workbook)) ADD_FAILURE() << strings;
    }
    ~QCPackTestFolder() {
        QOR::gResources = nullptr;
        std::filesystem::current_path(previous_);
        std::filesystem::remove_all(start_);
    }
    QCPackTestFolder(const QCPackTestFolder&) = delete;
    QCPackTestFolder& operator=(const QCPackTestFolder&) = delete;

    // Another pack folder made from a fixture folder.
    void CopyFolder(const std::string& from, const std::string& to) {
        std::filesystem::copy(resources / from, resources / to, std::filesystem::copy_options::recursive);
    }

    std::filesystem::path resources;
    QCResourceManager repository;
    QCStringTable table;

private:
    std::filesystem::path previous_;
    std::filesystem::path start_;
};
