#pragma once
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/QCEventDispatcher.h"
#include "engine/core/QS_APP_HOOKS.h"
#include "engine/core/gListener.h"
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
