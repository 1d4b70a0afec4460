/*
 * Turns a window description into a placed window through a table of creator functions that runs
 * parallel to the list of type names. The type name gives an index, the index picks a slot, and
 * the slot's function makes the object, which then reads its own element. Two slots are filled at
 * static initialisation; the others stay null until gcSetWindowCreator fills them.
 */
#include "game/app/gcCreateWindow.h"

#include <string>

#include "engine/core/QORLog.h"
#include "engine/gui/QCWindow.h"
#include "engine/gui/QCWindowManager.h"
#include "engine/gui/QCWindow_Editbox.h"
#include "engine/gui/QCWindow_Simple.h"

namespace {
template <typename Window>
QCWindow* Make() {
    return new Window;
}

// The list's size stands for "not found", so a result must be compared with it before it indexes
// gSlots.
constexpr size_t IndexOf(std::string_view typeName) {
    for (size_t i = 0; i < kGameWindowTypes.size(); ++i)
        if (kGameWindowTypes[i] == typeName) return i;
    return kGameWindowTypes.size();
}

std::array<gcWindowCreator, kGameWindowTypes.size()> MakeSlots() {
    std::array<gcWindowCreator, kGameWindowTypes.size()> slots{};
    // Indexes without that comparison, so both engine type names must stay in kGameWindowTypes.
    slots[IndexOf(QCWindow_Editbox::kTypeName)] = &Make<QCWindow_Editbox>;
    slots[IndexOf(QCWindow_Simple::kTypeName)] = &Make<QCWindow_Simple>;
    return slots;
}

// Filled before any window is made: at start-up, before the loading worker runs.
std::array<gcWindowCreator, kGameWindowTypes.size()> gSlots = MakeSlots();
}  // namespace

bool gcSetWindowCreator(std::string_view typeName, gcWindowCreator creator) {
    const size_t index = IndexOf(typeName);
    if (index == kGameWindowTypes.size()) return false;
    gSlots[index] = creator;
    return true;
}

QCWindow* gcCreateWindow(const pugi::xml_document& description) {
    const pugi::xml_node element = description.document_element();
    const std::string_view type = element.attribute("_type").value();
    if (!element.attribute("_name")) {
        QOR::LogError(type, "a window description without \"_name\" makes no window");
        return nullptr;
    }
    const size_t index = IndexOf(type);
    // An unlisted type gives null without a log line, while an empty slot is logged.
    if (index == kGameWindowTypes.size()) return nullptr;
    if (!gSlots[index]) {
        QOR::LogError(type, "no window class fills this window type");
        return nullptr;
    }
    QCWindow* window = gSlots[index]();
    window->LoadFromXml(element);
    window->ComputePositions();
    return window;
}

void gcInstallWindowFactory(QCWindowManager& manager) {
    manager.SetFallbackCreator(&gcCreateWindow);
}
