/*
 * Windows come from XML through the type registry or the fallback creator and live in loaded,
 * which owns them; open, queue and deferredOpens only point to them. Input and updates walk open
 * from index 0, drawing runs the other way. A window opened during a walk starts its transition at
 * once but is listed when the outermost walk ends. Focus hooks and notifications run with the
 * recursive lock held.
 */
#include "engine/gui/QCWindowManager.h"

#include <algorithm>

#include "engine/core/QORLog.h"
#include "engine/core/QORString.h"
#include "engine/gui/QCGuiContainer.h"
#include "engine/gui/QORGuiFactory.h"
#include "engine/gui/QCWindow.h"
#include "engine/gui/QCWindow_Confirm.h"
#include "engine/gui/QORWindowTypes.h"
#include "engine/resources/QCXmlHandle.h"

using Guard = std::lock_guard<std::recursive_mutex>;

QCWindowManager::QCWindowManager(const QCStringTable* stringTable) : strings(stringTable) {
    // The engine's own dialog type, whatever the linker kept of its static initialiser.
    QCWindow_Confirm::Register();
}

QCWindowManager::~QCWindowManager() {
    DeleteAll();
}

// Without a fallback creator nothing is read, even for types the registry knows. A description
// that makes no window is skipped and the answer stays true.
bool QCWindowManager::LoadScenes(std::string_view resourceName) {
    if (!fallbackCreator) return false;
    const QCXmlHandle scenes = QCXmlHandle::Required(resourceName);
    for (pugi::xml_node child : scenes.Root().children()) {
        if (child.type() != pugi::node_element) continue;
        if (pugi::xml_attribute file = child.attribute("file")) CreateWindowFromFile(file.value());
    }
    return true;
}

QCWindow* QCWindowManager::CreateWindowFromFile(std::string_view resourceName) {
    const QCXmlHandle description = QCXmlHandle::Required(resourceName);
    // The registry is asked first; the fallback sees only what it could not make. Reading and
    // building run outside this function's lock, which covers just the push_back.
    QCWindow* window = QOR::CreateWindowFromXml(*description);
    if (!window && fallbackCreator) window = fallbackCreator(*description);
    if (!window) {
        QOR::LogError(resourceName, std::string("makes no window of type \"") +
                                        description->document_element().attribute("_type").value() +
                                        "\"; the description is skipped");
        return nullptr;
    }
    window->manager = this;
    window->onSound = soundHook;
    if (strings) QOR::LocaliseGuiTexts(window->gui->root.get(), *strings);
    {
        Guard guard(lock_);
        loaded.push_back(window);
    }
    return window;
}

QCWindow* QCWindowManager::FindIn(const std::vector<QCWindow*>& windows, std::string_view name) const {
    for (QCWindow* window : windows)
        if (window->name == name) return window;
    return nullptr;
}

QCWindow* QCWindowManager::FindLoaded(std::string_view name) {
    Guard guard(lock_);
    return FindIn(loaded, name);
}

QCWindow* QCWindowManager::FindOpen(std::string_view name) {
    Guard guard(lock_);
    return FindIn(open, name);
}

size_t QCWindowManager::LoadedCount() {
    Guard guard(lock_);
    return loaded.size();
}

std::vector<QCWindow*> QCWindowManager::OpenWindows() {
    Guard guard(lock_);
    return open;
}

QCWindow* QCWindowManager::Open(std::string_view name, bool immediately) {
    Guard guard(lock_);
    QCWindow* window = FindIn(loaded, name);
    if (!window) return nullptr;
    if (window->open) return window;
    if (!window->resourcesLoaded) window->LoadResources();
    window->Open(immediately);
    if (iterating)
        deferredOpens.push_back(window);
    else
        AddOpen(window);
    return window;
}

QCWindow_Confirm* QCWindowManager::OpenConfirm(std::string_view name, Callback<void(int32_t result)> result) {
    Guard guard(lock_);
    QCWindow_Confirm* confirm = dynamic_cast<QCWindow_Confirm*>(FindIn(loaded, name));
    if (!confirm) {
        QOR::LogError(name, "is not a loaded confirm dialog; it is not opened");
        return nullptr;
    }
    Open(name, false);
    confirm->result = result;
    return confirm;
}

void QCWindowManager::AddOpen(QCWindow* window) {
    // A window that closed and was reopened from its own hook within one walk is still listed.
    open.erase(std::remove(open.begin(), open.end(), window), open.end());
    // In front first, then sorted with the highest layer leading: if A on layer 5 and B on 0 are
    // listed, a new C on 0 gives C, A, B and after the sort A, C, B.
    open.insert(open.begin(), window);
    if (window->modal) UpdateFocus();
    // Equal layers keep their order, so the newest of a layer stands in front.
    std::stable_sort(open.begin(), open.end(), [](const QCWindow* a, const QCWindow* b) { return a->layer > b->layer; });
    Notify("open." + window->name);
}

void QCWindowManager::Notify(const std::string& text) const {
    notifier(text);
}

// Windows from the front up to and including the first modal one gain the focus, those behind lose
// it: A, modal B, C end as 1, 1, 0. The hooks run on each pass, even for a window whose state
// stays the same, so they must bear repeated calls.
void QCWindowManager::UpdateFocus() {
    bool active = true;
    for (size_t i = 0; i < open.size(); ++i) {
        QCWindow* window = open[i];
        if (active) {
            window->focused = 1;
            window->OnMouseMove();
            window->OnFocusGained();
            window->onFocusGained();
        } else {
            window->focused = 0;
            window->OnFocusLost();
            window->onFocusLost();
        }
        if (window->modal) active = false;
    }
}

// Needs a queue that is not empty, with the window that has just closed at its front. Update calls
// this inside its walk, so the next window's listing is deferred.
void QCWindowManager::OpenNextQueued() {
    queue.pop_front();
    if (!queue.empty()) Open(queue.front()->name, false);
}

QCWindow* QCWindowManager::Enqueue(std::string_view name) {
    Guard guard(lock_);
    QCWindow* window = FindIn(loaded, name);
    if (!window) return nullptr;
    // The window being shown stays at the front until it closes. After Enqueue of A and then B, A
    // is open, the queue holds A, B, and B opens once A has closed.
    if (queue.empty()) Open(name, false);
    queue.push_back(window);
    return window;
}

QCWindow* QCWindowManager::UnloadWindow(std::string_view name) {
    Guard guard(lock_);
    QCWindow* window = FindIn(loaded, name);
    if (!window) return nullptr;
    if (window->resourcesLoaded) {
        // During a transition the release is only marked as pending. Either way the window stays
        // in loaded, and Open fetches its pictures again if they are gone.
        if (window->inTransition)
            window->unloadPending = 1;
        else
            window->ReleaseResources();
    }
    return window;
}

void QCWindowManager::EndWalk(bool outerWalk) {
    iterating = outerWalk;
    // A walk started inside another leaves the opens to the outer one.
    if (outerWalk) return;
    while (!deferredOpens.empty()) {
        QCWindow* window = deferredOpens.front();
        // Taken off before AddOpen, because a focus hook run there can start a walk that empties
        // this same list.
        deferredOpens.pop_front();
        AddOpen(window);
    }
}

template <typename Visit>
bool QCWindowManager::WalkFromFront(Visit stopsHere) {
    Guard guard(lock_);
    const bool outer = iterating;
    iterating = true;
    bool stopped = false;
    // Deferred opens keep the indices steady: an insert at the front while index 0 is visited
    // would move that window to 1 and visit it twice.
    for (size_t i = 0; i < open.size(); ++i) {
        if (stopsHere(open[i])) {
            stopped = true;
            break;
        }
    }
    EndWalk(outer);
    return stopped;
}

void QCWindowManager::Update() {
    WalkFromFront([this](QCWindow* window) {
        if (window->Update() != QCWindow::kClosedNow) return false;
        // Erasing inside the walk works because the visit then returns true and ends it. It comes
        // before UpdateFocus so that a closed modal window no longer keeps the focus from those
        // behind.
        open.erase(std::remove(open.begin(), open.end(), window), open.end());
        Notify("close." + window->name);
        if (window->modal) UpdateFocus();
        if (!queue.empty() && queue.front() == window) OpenNextQueued();
        // The windows behind one that has just closed wait for the next frame.
        return true;
    });
}

void QCWindowManager::Draw() {
    Guard guard(lock_);
    // The front window is painted last, over the others.
    for (size_t i = open.size(); i-- > 0;) open[i]->Draw();
}

bool QCWindowManager::OnKeyOrButtonDown(int32_t code) {
    // The base window answers -109 during a transition, which is not 0, so the press stops there;
    // a modal window stops it even when its answer is 0.
    return WalkFromFront([code](QCWindow* window) { return window->OnMouseDown(code) != 0 || window->modal; });
}

bool QCWindowManager::OnKeyOrButtonUp(int32_t code) {
    return WalkFromFront([this, code](QCWindow* window) {
        if (const QS_GUI_ANSWER* answer = window->OnMouseUp(code)) {
            Notify("click." + window->name + "." + QOR::IntToString(answer->id));
            return true;
        }
        return window->modal != 0;
    });
}

bool QCWindowManager::OnMouseMove() {
    return WalkFromFront([](QCWindow* window) { return window->OnMouseMove() || window->modal; });
}

void QCWindowManager::DeleteAll() {
    std::vector<QCWindow*> doomed;
    {
        Guard guard(lock_);
        // The lists are emptied under the lock before the windows are deleted, so a lookup made
        // from a destructor finds nothing.
        doomed.swap(loaded);
        open.clear();
        queue.clear();
        // Deferred opens would point at deleted windows.
        deferredOpens.clear();
    }
    for (QCWindow* window : doomed) delete window;
}
