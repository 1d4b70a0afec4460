#pragma once
#include <any>
#include <cstdint>
#include <map>
#include <string>

#include "engine/core/Closure.h"
#include "engine/core/QIListenerRegistry.h"
#include "engine/core/QORLog.h"

class QCProperty;

// Base of every object that hears events: one callback per event id, stored type-erased. The
// dispatcher that registered the listener is remembered so that a dying listener is never called.
class gListener {
public:
    // The events of the engine's typed deliveries: a text, and a name with its property.
    static constexpr int32_t kString = 11;
    static constexpr int32_t kPropertyChanged = 28;

    gListener() = default;
    gListener(const gListener&) = delete;
    gListener& operator=(const gListener&) = delete;
    ~gListener();

    // Replaces any callback held for the id.
    template <typename... Args>
    void Listen(int32_t id, Closure<Args...> closure) {
        callbacks[id] = closure;
    }
    bool Hears(int32_t id) const { return callbacks.contains(id); }

    // Calls the callback held for the id when it has the payload signature Args. A callback of
    // another signature is reported and skipped.
    template <typename... Args>
    void Call(int32_t id, Args... args) const {
        auto found = callbacks.find(id);
        if (found == callbacks.end()) return;
        const auto* closure = std::any_cast<Closure<Args...>>(&found->second);
        if (closure == nullptr) {
            QOR::LogError("listener", "event " + std::to_string(id) + " holds a callback of another payload type");
            return;
        }
        (*closure)(args...);
    }

    void CallPropertyChanged(const std::string& name, QCProperty* property) const;
    void CallString(const std::string& text) const;

private:
    friend class QCEventDispatcher;

    std::map<int32_t, std::any> callbacks;
    QIListenerRegistry* dispatcher = nullptr;
};
