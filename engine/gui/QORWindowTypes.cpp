/*
 * Maps window type names to creator functions and builds windows from XML through that map. One
 * mutex guards the registry for both registering and lookup.
 */
#include "engine/gui/QORWindowTypes.h"

#include <map>
#include <mutex>
#include <string>

#include "engine/gui/QCWindow.h"

namespace {
// The transparent comparison std::less<> lets find take a string_view without building a string.
struct Registry {
    std::mutex lock;
    std::map<std::string, QOR::WindowCreator, std::less<>> creators;
};

// Created on first use, so that registrations from static initialisers of any translation unit
// find it ready.
Registry& TheRegistry() {
    static Registry registry;
    return registry;
}
}  // namespace

namespace QOR {
WindowCreator RegisterWindowType(std::string_view typeName, WindowCreator creator) {
    Registry& registry = TheRegistry();
    std::lock_guard<std::mutex> guard(registry.lock);
    registry.creators.insert_or_assign(std::string(typeName), creator);
    return creator;
}

QCWindow* CreateWindowByType(std::string_view typeName) {
    // The creator is copied out under the lock and called after it is released, so a creator may
    // itself register or create windows without deadlocking on the mutex.
    WindowCreator creator = nullptr;
    {
        Registry& registry = TheRegistry();
        std::lock_guard<std::mutex> guard(registry.lock);
        const auto found = registry.creators.find(typeName);
        if (found == registry.creators.end()) return nullptr;
        creator = found->second;
    }
    return creator ? creator() : nullptr;
}

QCWindow* CreateWindowFromXml(const pugi::xml_document& description) {
    const pugi::xml_node element = description.document_element();
    QCWindow* window = CreateWindowByType(element.attribute("_type").value());
    if (!window) return nullptr;
    // Loading comes first, so that positions are computed from the loaded description.
    window->LoadFromXml(element);
    window->ComputePositions();
    return window;
}
}  // namespace QOR
