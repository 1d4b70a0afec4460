#pragma once
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/QCEventDispatcher.h"
#include "engine/core/QCPropertyMap.h"
#include "engine/core/QS_APP_HOOKS.h"
#include "engine/core/gListener.h"
#include "engine/graphics/QCFontManager.h"
#include "engine/platform/QCRecordingDevice.h"
#include "engine/platform/QCRenderer.h"
#include "engine/resources/QCResourceManager.h"
#include "engine/resources/QS_APP_PATHS.h"
#include "game/gameplay/gcElement.h"
#include "game/gameplay/gcGameEvents.h"
#include "game/gameplay/gcLevelSettings.h"
#include "game/gameplay/gcProcess.h"

inline std::string GameplayFixture(const std::string& name) { return std::string(QOR_FIXTURES_DIR) + "/gameplay/" + name; }

inline std::string CellName(const gcElement* cell) {
    return cell == nullptr ? "null" : std::to_string(cell->column) + "," + std::to_string(cell->row);
}

// Hears the given ids with the payload the event table gives them and writes each delivery as
// "id", "id c,r" (a cell) or "id [c,r c,r]" (the cells of a move).
class EventLog : public gListener {
public:
    EventLog(QCEventDispatcher& dispatcher, std::initializer_list<int32_t> ids) {
        for (int32_t id : ids) {
            taps.push_back(std::make_unique<Tap>(Tap{this, id}));
            Tap* tap = taps.back().get();
            switch (GEEvent::Find(id).payload) {
                case GEEvent::kCell:
                    Listen(id, Closure<gcElement*>{tap, [](void* t, gcElement* cell) { Hit(t, " " + CellName(cell)); }});
                    break;
                case GEEvent::kCellTool:
                    Listen(id, Closure<gcElement*, GEElement::Type>{tap, [](void* t, gcElement* cell, GEElement::Type tool) {
                               Hit(t, " " + CellName(cell) + (tool == GEElement::kCross ? " cross" : " square"));
                           }});
                    break;
                case GEEvent::kCells:
                    Listen(id, Closure<const gcCells*>{tap, [](void* t, const gcCells* cells) {
                               std::string text = " [";
                               for (const gcElement* cell : *cells) text += (text.size() > 2 ? " " : "") + CellName(cell);
                               Hit(t, text + "]");
                           }});
                    break;
                default:
                    Listen(id, Closure<>{tap, [](void* t) { Hit(t, ""); }});
                    break;
            }
        }
        dispatcher.AddListener(this);
    }

    std::vector<std::string> entries;
    // Runs at each delivery, for what a test wants to see at that moment.
    std::function<void(const std::string&)> onEntry;

private:
    struct Tap {
        EventLog* log;
        int32_t id;
    };

    static void Hit(void* t, const std::string& payload) {
        Tap* tap = static_cast<Tap*>(t);
        tap->log->entries.push_back(std::to_string(tap->id) + payload);
        if (tap->log->onEntry) tap->log->onEntry(tap->log->entries.back());
    }

    std::vector<std::unique_ptr<Tap>> taps;
};

// A dispatcher, level settings and a process with a level from the fixtures loaded into them.
struct TestLevel {
    QCEventDispatcher dispatcher;
    gcLevelSettings settings;
    gcProcess process{settings, dispatcher};
    pugi::xml_document level;
    pugi::xml_document numbers;

    bool Load(const std::string& file, const std::string& numbersFile = "numbers.xml") {
        if (!level.load_file(GameplayFixture(file).c_str())) return false;
        if (!numbers.load_file(GameplayFixture(numbersFile).c_str())) return false;
        pugi::xml_node root = level.first_child();
        return settings.Load(root.child("settings"), file) &&
               process.LoadLevel(root.child("gElements"), numbers.first_child(), file);
    }

    // One gameplay update with the given frame time.
    void Step(float dt) {
        QOR::gHooks.frameTime = dt;
        process.Update();
    }

    gcElement* Cell(int32_t column, int32_t row) const { return process.FindCell(column, row); }
};

// The fixture pictures in a repository folder of their own, mounted as the group "gameplay" of
// the repository in QOR::gResources, and the font "clue" (the graphics tests' small font) in a
// font manager. Further files of the group are given by name and text. Without an engine, a
// repository and a renderer on the recording device are made and installed for the test.
class FixturePictures {
public:
    static constexpr const char* kPictures[] = {
        "block.png",        "selection_yes.png", "selection_no.png", "square.png",       "cross.png",
        "clue_mark.png",    "frame_corner.png",  "frame_edge_h.png", "frame_edge_v.png", "panel.png",
        "sticks.png",       "highlight.png",     "error_mark.png",   "error_lock.png",   "hint_strip.png",
        "hint_glow.png",    "pause_button.png",  "store_button.png", "reset_button.png", "switch_panel.png",
        "switch_knob.png",  "coin.png",          "particle.png"};
    // The gameplay resources of the fixtures, by the keys of the gameplay settings.
    static constexpr const char* kResources[][2] = {
        {"ambient", "ambient.xml"},         {"effects", "effects.xml"},           {"check_mode", "check_mode.xml"},
        {"hint_button", "hint_button.xml"}, {"pause_button", "pause_button.xml"}, {"store_button", "store_button.xml"},
        {"reset_selection", "reset_selection.xml"}, {"numbers", "numbers.xml"},   {"settings", "gameplay_settings.xml"}};

    explicit FixturePictures(bool useEngine = false, const std::map<std::string, std::string>& files = {}) {
        previous = std::filesystem::current_path();
        char name[] = "/tmp/qor-gameplay-XXXXXX";
        if (::mkdtemp(name) == nullptr) ADD_FAILURE() << "no temporary folder";
        start = name;
        const std::filesystem::path folder = start / "Resources/gameplay";
        std::filesystem::create_directories(folder);
        for (const char* file : kPictures) std::filesystem::copy_file(GameplayFixture(file), folder / file);
        for (const char* file : {"fixture_font.png", "fixture_font.xml"})
            std::filesystem::copy_file(std::string(QOR_FIXTURES_DIR) + "/graphics/" + file, folder / file);
        for (const auto& [key, file] : kResources) {
            std::filesystem::copy_file(GameplayFixture(file), folder / file);
            gameplay.SetString(key, std::string("gameplay ") + file);
        }
        // A file of the same name replaces the fixture's.
        for (const auto& [file, text] : files) std::ofstream(folder / file, std::ios::trunc) << text;
        std::filesystem::current_path(start);
        QOR::InitAppPaths();
        if (!useEngine) {
            ownManager = std::make_unique<QCResourceManager>();
            QOR::gResources = ownManager.get();
            renderer = std::make_unique<QCRenderer>();
            auto recording = std::make_unique<QCRecordingDevice>();
            device = recording.get();
            EXPECT_EQ(renderer->InitDevice(0.1f, 0.0f, std::move(recording)), 1);
            QOR::gRenderer = renderer.get();
        }
        EXPECT_EQ(QOR::gResources->MountGroup("gameplay"), 1);
        pugi::xml_document list;
        list.load_string(R"(<fonts><font name="clue" texture="gameplay fixture_font.png" xml="gameplay fixture_font.xml"/></fonts>)");
        fonts.LoadFonts(list.first_child());
    }

    ~FixturePictures() {
        fonts.ReleaseTextures();
        QOR::PurgeResources();
        if (ownManager) {
            QOR::gRenderer = nullptr;
            renderer.reset();
            QOR::gResources = nullptr;
        }
        std::filesystem::current_path(previous);
        std::filesystem::remove_all(start);
    }

    // References held on the picture's entry ("square.png"); -1000 when it is unknown.
    int32_t References(const std::string& picture) const {
        QS_RESOURCE* entry = QOR::gResources->Find("gameplay " + picture);
        return entry ? entry->references : -1000;
    }

    // The device's handle of the picture's texture, made on first use.
    uint32_t Handle(const std::string& picture) const {
        QS_TEXTURE* texture = QOR::GetTexture(QOR::gResources->Find("gameplay " + picture));
        return texture ? texture->handle : 0;
    }

    // The effect animations of cell_looks.xml in the settings, each holding its texture.
    static void LoadCellLooks(gcLevelSettings& settings) {
        pugi::xml_document looks;
        ASSERT_TRUE(looks.load_file(GameplayFixture("cell_looks.xml").c_str()));
        for (pugi::xml_node node : looks.first_child().children()) {
            G_ANIMATION& animation = settings.animations[node.name()];
            ASSERT_TRUE(animation.LoadFromXml(node));
            animation.AcquireTexture();
        }
    }

    std::unique_ptr<QCRenderer> renderer;
    QCRecordingDevice* device = nullptr;
    QCFontManager fonts;
    QCPropertyMap gameplay;  // the gameplay settings naming the fixture resources

private:
    std::filesystem::path previous;
    std::filesystem::path start;
    std::unique_ptr<QCResourceManager> ownManager;
};
