#pragma once
#include <pugixml.hpp>

#include <cstdint>
#include <deque>
#include <list>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/gui/QCWindow.h"
#include "engine/gui/QIWindowLookup.h"

class QCStringTable;
class QCWindow_Confirm;

// Owns every window: creates them from a scene list, opens, queues and unloads them by name,
// keeps the open ones sorted by layer (index 0 in front), updates and draws them, routes input
// from the front and moves the focus when a modal window comes or goes.
//
// The loading worker fills the manager (LoadScenes) while the main thread may already update,
// draw and open windows: the lists are guarded by one lock. The lock is recursive, because
// windows open other windows from their hooks while the manager walks its lists.
class QCWindowManager : public QIWindowLookup {
public:
    using FallbackCreator = QCWindow* (*)(const pugi::xml_document& description);
    using Notifier = Callback<void(const std::string& text)>;

    explicit QCWindowManager(const QCStringTable* strings);
    QCWindowManager(const QCWindowManager&) = delete;
    QCWindowManager& operator=(const QCWindowManager&) = delete;
    ~QCWindowManager();

    // The engine never knows the game's window classes: the game installs its factory here.
    void SetFallbackCreator(FallbackCreator creator) { fallbackCreator = creator; }

    // False when no fallback creator is set; otherwise a window for every child with a "file"
    // attribute, in document order. A missing scene list or description ends the process.
    bool LoadScenes(std::string_view resourceName);
    // Null (and nothing added) when no creator knows the description's type.
    QCWindow* CreateWindowFromFile(std::string_view resourceName);

    QCWindow* Open(std::string_view name, bool immediately);
    // Null, and nothing opened, when the name carries no confirm dialog.
    QCWindow_Confirm* OpenConfirm(std::string_view name, Callback<void(int32_t result)> result);
    QCWindow* Enqueue(std::string_view name);
    QCWindow* UnloadWindow(std::string_view name);
    QCWindow* FindLoaded(std::string_view name);
    QCWindow* FindOpen(std::string_view name) override;

    void Update();
    void Draw();
    // True when the windows took it. The code is a mouse button's (1 left, 2 right, 4 middle) or
    // a key's virtual-key code: keys reach the widgets by the same road as buttons.
    bool OnKeyOrButtonDown(int32_t code);
    bool OnKeyOrButtonUp(int32_t code);
    bool OnMouseMove();

    void DeleteAll();

    // Copies under the lock, for observers on other threads.
    size_t LoadedCount();
    std::vector<QCWindow*> OpenWindows();

    const QCStringTable* strings = nullptr;
    std::vector<QCWindow*> open;
    std::vector<QCWindow*> loaded;
    std::deque<QCWindow*> queue;
    FallbackCreator fallbackCreator = nullptr;
    Notifier notifier;
    bool iterating = false;
    std::list<QCWindow*> deferredOpens;
    QCWindow::SoundHook soundHook;

private:
    void AddOpen(QCWindow* window);
    void UpdateFocus();
    void OpenNextQueued();
    void Notify(const std::string& text) const;
    // Ends a walk over the open list; the outermost walk adds the opens deferred meanwhile.
    void EndWalk(bool outerWalk);
    // Walks the open windows from the front until stopsHere(window) is true; answers whether it
    // stopped. Opens made meanwhile are deferred to the end of the outermost walk.
    template <typename Visit>
    bool WalkFromFront(Visit stopsHere);
    QCWindow* FindIn(const std::vector<QCWindow*>& windows, std::string_view name) const;

    std::recursive_mutex lock_;
};
