#pragma once
#include "engine/gui/QIWindowLookup.h"

class QCWindowManager;

// A window's manager. The windows of this floor cannot include QCWindowManager (it knows some of
// them), so the handle keeps the manager a second time as its open list, converted where the
// manager is assigned and its type is known.
struct QS_MANAGER_REF {
    template <typename Manager>
    QS_MANAGER_REF& operator=(Manager* assigned) {
        manager = assigned;
        lookup = assigned;
        return *this;
    }
    QCWindowManager* operator->() const { return manager; }
    operator QCWindowManager*() const { return manager; }

    QCWindowManager* manager = nullptr;
    QIWindowLookup* lookup = nullptr;
};
