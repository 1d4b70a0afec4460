#pragma once
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/QIListenerRegistry.h"
#include "engine/core/gListener.h"

class QCProperty;

// Delivers integer events to the registered listeners, in registration order. Listeners that join
// or leave during a delivery wait until the outermost delivery has ended; a listener destroyed
// meanwhile is skipped at once.
class QCEventDispatcher : public QIListenerRegistry {
public:
    QCEventDispatcher() = default;
    QCEventDispatcher(const QCEventDispatcher&) = delete;
    QCEventDispatcher& operator=(const QCEventDispatcher&) = delete;
    ~QCEventDispatcher();

    void AddListener(gListener* listener);
    void RemoveListener(gListener* listener);

    // Queued events wait for DispatchQueued at the end of the game's update.
    void Dispatch(int32_t id, bool queued = false);
    void DispatchQueued();

    // Delivers an event with a payload at once to every callback of signature Args held for the
    // id. Args are named by the caller: they must match the listeners' closures exactly.
    template <typename... Args>
    void DispatchWith(int32_t id, std::type_identity_t<Args>... args) {
        BeginDelivery();
        for (size_t i = 0; i < listeners.size(); ++i) {
            if (listeners[i] != nullptr) listeners[i]->Call<Args...>(id, args...);
        }
        EndDelivery();
    }

    void DispatchPropertyChanged(const std::string& name, QCProperty* property);
    void DispatchString(const std::string& text);

    bool IsDispatching() const { return depth > 0; }
    const std::vector<gListener*>& Listeners() const { return listeners; }

private:
    void BeginDelivery() { ++depth; }
    void EndDelivery();
    void DeliverToAll(int32_t id);
    void ApplyPending();
    // A destroyed listener leaves at once; during a delivery its slot is emptied and skipped.
    void ForgetListener(gListener* listener) override;

    std::vector<int32_t> queuedIds;
    std::vector<gListener*> listeners;
    int32_t depth = 0;  // nested deliveries: only the outermost one applies pending changes
    bool drainingQueue = false;
    std::vector<gListener*> pendingAdditions;
    std::vector<gListener*> pendingRemovals;
};
