/*
 * Delivers ids, property changes and texts to a list of listeners that callbacks may change while
 * it is being walked. Every delivery runs between BeginDelivery and EndDelivery, which nest
 * through a depth count. Joins and leaves made meanwhile wait in two pending lists and are applied
 * when the outermost delivery ends. Ids can also be queued, to go out together in DispatchQueued.
 */
#include "engine/core/QCEventDispatcher.h"

#include <algorithm>

namespace {
bool Contains(const std::vector<gListener*>& list, const gListener* listener) {
    return std::find(list.begin(), list.end(), listener) != list.end();
}

void EraseFirst(std::vector<gListener*>& list, const gListener* listener) {
    auto found = std::find(list.begin(), list.end(), listener);
    if (found != list.end()) list.erase(found);
}
}  // namespace

QCEventDispatcher::~QCEventDispatcher() {
    for (gListener* listener : listeners) {
        // Slots can be null after ForgetListener. Clearing the back pointer keeps a listener that
        // outlives the dispatcher from reaching it.
        if (listener != nullptr) listener->dispatcher = nullptr;
    }
    for (gListener* listener : pendingAdditions) listener->dispatcher = nullptr;
}

void QCEventDispatcher::AddListener(gListener* listener) {
    if (listener == nullptr) return;
    if (Contains(listeners, listener)) {
        // Leaving and joining again within one delivery keeps the listener.
        EraseFirst(pendingRemovals, listener);
        return;
    }
    listener->dispatcher = this;
    if (IsDispatching()) {
        // A listener joining during a delivery hears nothing of it, nor of deliveries nested
        // inside it.
        if (!Contains(pendingAdditions, listener)) pendingAdditions.push_back(listener);
    } else {
        listeners.push_back(listener);
    }
}

void QCEventDispatcher::RemoveListener(gListener* listener) {
    if (listener == nullptr) return;
    // A listener that joined and leaves within one delivery never joins.
    EraseFirst(pendingAdditions, listener);
    if (!Contains(listeners, listener)) return;
    if (IsDispatching()) {
        // The listener keeps its slot and its dispatcher pointer until ApplyPending runs.
        if (!Contains(pendingRemovals, listener)) pendingRemovals.push_back(listener);
    } else {
        EraseFirst(listeners, listener);
        listener->dispatcher = nullptr;
    }
}

// Unlike RemoveListener, this takes effect at once even during a delivery and never dereferences
// the listener. Dropping the pending entries keeps ApplyPending from touching it later.
void QCEventDispatcher::ForgetListener(gListener* listener) {
    EraseFirst(pendingAdditions, listener);
    EraseFirst(pendingRemovals, listener);
    auto found = std::find(listeners.begin(), listeners.end(), listener);
    if (found == listeners.end()) return;
    if (IsDispatching()) {
        *found = nullptr;  // positions must not move under the running deliveries
    } else {
        listeners.erase(found);
    }
}

void QCEventDispatcher::Dispatch(int32_t id, bool queued) {
    if (queued) {
        queuedIds.push_back(id);
        return;
    }
    BeginDelivery();
    DeliverToAll(id);
    EndDelivery();
}

void QCEventDispatcher::DispatchQueued() {
    // A drain started from inside a drain is left to the running one, which reaches every id.
    if (queuedIds.empty() || drainingQueue) return;
    drainingQueue = true;
    // The whole queue is one delivery: with 5 and 7 queued, an id 9 queued by a callback for 5
    // still goes out after 7, while a listener added there misses all three.
    BeginDelivery();
    // Callbacks may queue more ids: the size is read anew on every step.
    for (size_t i = 0; i < queuedIds.size(); ++i) DeliverToAll(queuedIds[i]);
    queuedIds.clear();
    drainingQueue = false;
    EndDelivery();
}

void QCEventDispatcher::DispatchPropertyChanged(const std::string& name, QCProperty* property) {
    BeginDelivery();
    for (size_t i = 0; i < listeners.size(); ++i) {
        if (listeners[i] != nullptr) listeners[i]->CallPropertyChanged(name, property);
    }
    EndDelivery();
}

void QCEventDispatcher::DispatchString(const std::string& text) {
    BeginDelivery();
    for (size_t i = 0; i < listeners.size(); ++i) {
        if (listeners[i] != nullptr) listeners[i]->CallString(text);
    }
    EndDelivery();
}

void QCEventDispatcher::DeliverToAll(int32_t id) {
    for (size_t i = 0; i < listeners.size(); ++i) {
        if (listeners[i] != nullptr) listeners[i]->Call<>(id);
    }
}

void QCEventDispatcher::EndDelivery() {
    // A nested delivery brings depth from 2 to 1 and leaves the pending lists alone, since the
    // outer loop is still indexing listeners.
    if (--depth == 0) ApplyPending();
}

void QCEventDispatcher::ApplyPending() {
    // No listener is in both pending lists, because AddListener and RemoveListener each cancel the
    // opposite request.
    listeners.insert(listeners.end(), pendingAdditions.begin(), pendingAdditions.end());
    for (gListener* listener : pendingRemovals) {
        EraseFirst(listeners, listener);
        listener->dispatcher = nullptr;
    }
    pendingAdditions.clear();
    pendingRemovals.clear();
    std::erase(listeners, nullptr);
}
