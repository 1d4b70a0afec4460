#pragma once
// A start folder of its own for each test: an empty temporary folder holding Resources/, made the
// current directory and given to the application paths, and a repository in QOR::gResources.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "engine/resources/QCResourceManager.h"
#include "engine/resources/QS_APP_PATHS.h"

using QS_BYTES = std::vector<unsigned char>;

inline QS_BYTES TextBytes(const std::string& text) { return QS_BYTES(text.begin(), text.end()); }

inline QS_BYTES RandomBytes(size_t count, uint32_t seed) {
    std::mt19937 random(seed);
    QS_BYTES bytes(count);
    for (auto& byte : bytes) byte = static_cast<unsigned char>(random());
    return bytes;
}

// Text that compresses the way game data does: repeated words with numbers in between.
inline QS_BYTES CompressibleBytes(size_t count, uint32_t seed) {
    static const char* const words[] = {"<cell ", "type=\"100\" ", "x=\"", "\"/>\n", "<row>", "</row>\n"};
    std::mt19937 random(seed);
    std::string text;
    while (text.size() < count) {
        text += words[random() % 6];
        text += std::to_string(random() % 50);
    }
    text.resize(count);
    return TextBytes(text);
}

inline void WriteBytes(const std::filesystem::path& path, const QS_BYTES& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

inline QS_BYTES ReadBytes(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return QS_BYTES((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// The bytes the entry holds, without the spare 0 that follows every entry's content.
inline QS_BYTES EntryBytes(const QS_RESOURCE& entry, bool zeroCounted) {
    const auto* bytes = static_cast<const unsigned char*>(entry.data);
    size_t size = size_t(entry.size) - (zeroCounted ? 1 : 0);
    return QS_BYTES(bytes, bytes + size);
}

class QCResourceTest : public ::testing::Test {
protected:
    std::filesystem::path start;
    std::filesystem::path resources;
    QCResourceManager manager;

    void SetUp() override {
        previous = std::filesystem::current_path();
        char name[] = "/tmp/qor-resources-XXXXXX";
        ASSERT_NE(::mkdtemp(name), nullptr);
        start = name;
        resources = start / "Resources";
        std::filesystem::create_directories(resources);
        std::filesystem::current_path(start);
        QOR::InitAppPaths();
        QOR::gResources = &manager;
    }

    void TearDown() override {
        QOR::gResources = nullptr;
        std::filesystem::current_path(previous);
        std::filesystem::remove_all(start);
    }

    // Runs a shell command inside the Resources folder (zip builds the fixture packs).
    void RunInResources(const std::string& command) {
        std::string line = "cd '" + resources.string() + "' && " + command;
        ASSERT_EQ(std::system(line.c_str()), 0) << line;
    }

private:
    std::filesystem::path previous;
};
