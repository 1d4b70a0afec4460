/*
 * Keeps, for each level name, the ordered window names of its tutorial and shows one step at a
 * time. Init must come first: it creates the windows from the levels' files and fills the table.
 * ShowStep then looks a step up, replaces the current window and remembers the position from which
 * NextStep goes on.
 */
#include "game/app/gcTutorialManager.h"

#include "engine/core/QORLog.h"
#include "engine/gui/QCWindow.h"
#include "engine/gui/QCWindowManager.h"
#include "engine/services/QCLevel.h"
#include "engine/services/QCPackManager.h"
#include "game/app/gcTutorialStep.h"

gcTutorialManager& gcTutorialManager::Get() {
    static gcTutorialManager manager;
    return manager;
}

// Compares the part from the first underscore up to the next dot. With the postfix "_pc",
// "step_pc.xml" is kept and "step_ios.xml" dropped, while "my_step_pc.xml" yields "_step_pc" and
// is dropped too. A name without an underscore suits every postfix.
bool gcTutorialManager::KeepsFile(std::string_view resourceName, std::string_view postfix) {
    const size_t underscore = resourceName.find('_');
    if (underscore == std::string_view::npos) return true;
    const size_t dot = resourceName.find('.', underscore);
    const size_t end = dot == std::string_view::npos ? resourceName.size() : dot;
    return resourceName.substr(underscore, end - underscore) == postfix;
}

void gcTutorialManager::Clear() {
    windows = nullptr;
    current = nullptr;
    steps.clear();
    currentName.clear();
    currentIndex = 0;
}

void gcTutorialManager::Init(const QCPackManager& packs, QCWindowManager& manager, std::string_view postfix) {
    Clear();
    windows = &manager;
    for (const QCPack& pack : packs.GetGroup(QCPackManager::kTutorialGroup)) {
        for (size_t i = 0; i < pack.levels.LevelCount(); ++i) {
            const QCLevel* level = pack.levels.LevelAt(i);
            std::deque<std::string> names;
            for (const std::string& file : level->tutorialFiles) {
                if (!KeepsFile(file, postfix)) continue;
                QCWindow* window = manager.CreateWindowFromFile(file);
                // The cast also gives null for a null window, so the error is logged only for a
                // window of the wrong kind.
                auto* step = dynamic_cast<gcTutorialStep*>(window);
                if (!step) {
                    if (window) QOR::LogError(file, "describes no tutorial step; it is not one of the level's steps");
                    continue;
                }
                step->SetManager(this);
                names.push_back(window->name);
            }
            // The first level with a given name wins; try_emplace ignores a later one. Levels
            // without steps get no entry.
            if (!names.empty()) steps.try_emplace(level->properties.GetString("name"), std::move(names));
        }
    }
}

void gcTutorialManager::CloseCurrent() {
    if (current && current->open) current->Close(true);
    current = nullptr;
}

// A step number past the end closes the tutorial, which is how NextStep finishes it: with three
// steps, 0 to 2 show a window and 3 closes the last.
void gcTutorialManager::ShowStep(std::string_view name, int32_t n) {
    const auto found = steps.find(name);
    if (found == steps.end() || n < 0 || static_cast<size_t>(n) >= found->second.size() || !windows) {
        CloseCurrent();
        return;
    }
    QCWindow* window = windows->FindLoaded(found->second[static_cast<size_t>(n)]);
    auto* step = dynamic_cast<gcTutorialStep*>(window);
    if (!step) {
        CloseCurrent();
        return;
    }
    // A step already on screen starts over in place instead of being closed and opened again.
    if (window == current && window->open) {
        step->Restart();
    } else {
        CloseCurrent();
        if (step->IsInStack())
            windows->Enqueue(window->name);
        else
            windows->Open(window->name, false);
    }
    current = window;
    // Taken from the table's key, because the name passed by NextStep is a view of currentName
    // itself.
    currentName = found->first;
    currentIndex = n;
}

void gcTutorialManager::NextStep() { ShowStep(currentName, currentIndex + 1); }

void gcTutorialManager::Leave() {
    CloseCurrent();
    currentName.clear();
}
