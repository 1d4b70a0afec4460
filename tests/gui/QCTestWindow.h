#pragma once
// A window class for the tests: it records the virtual operations it receives, in order.
#include <pugixml.hpp>

#include <string>
#include <vector>

#include "engine/gui/QCGuiContainer.h"
#include "engine/gui/QCWindow.h"
#include "engine/gui/QCWindowManager.h"
#include "engine/gui/QORWindowTypes.h"

class QCTestWindow : public QCWindow {
public:
    static constexpr const char* kType = "TEST_WINDOW";
    static QCWindow* Create() { return new QCTestWindow; }
    static void Register() { QOR::RegisterWindowType(kType, Create); }

    void OnButton(int32_t controlId) override {
        buttons.push_back(controlId);
        calls.push_back("button " + std::to_string(controlId));
        if (opensOnButton && manager) manager->Open(opensOnButton, false);
    }
    void OnOpenBegin() override { calls.push_back("OnOpenBegin"); }
    void OnOpenStarted() override { calls.push_back("OnOpenStarted"); }
    void OnOpened() override { calls.push_back("OnOpened"); }
    void OnCloseBegin() override { calls.push_back("OnCloseBegin"); }
    int32_t OnCloseStarted() override {
        calls.push_back("OnCloseStarted");
        return 7;
    }
    void OnClosed() override { calls.push_back("OnClosed"); }
    void OnFocusLost() override { calls.push_back("OnFocusLost"); }
    void OnFocusGained() override { calls.push_back("OnFocusGained"); }
    void OnResourcesLoaded() override { calls.push_back("OnResourcesLoaded"); }
    void OnResourcesReleased() override { calls.push_back("OnResourcesReleased"); }
    void OnSecond() override { ++seconds; }
    void OnUpdate() override { ++updates; }
    void LoadExtra(pugi::xml_node) override { calls.push_back("LoadExtra"); }
    void OnGuiLoaded(pugi::xml_node) override { calls.push_back("OnGuiLoaded"); }
    void LoadSettings(pugi::xml_node settings) override {
        calls.push_back("LoadSettings");
        settingsName = settings.name();
    }

    // Counts and clears one kind of call.
    int Count(const std::string& call) const {
        int n = 0;
        for (const std::string& c : calls) n += c == call;
        return n;
    }

    std::vector<std::string> calls;
    std::vector<int32_t> buttons;
    std::string settingsName;
    const char* opensOnButton = nullptr;
    int seconds = 0;
    int updates = 0;
};

// A widget that answers every press with 7 and every release with 8 while it is armed.
class QCTestWidget : public QC_GUI_OBJECT {
public:
    explicit QCTestWidget(int32_t id) : QC_GUI_OBJECT(id) {}
    QS_GUI_ANSWER* OnMouseDown() override { return armed ? Report(kPress) : nullptr; }
    QS_GUI_ANSWER* OnMouseUp() override { return armed ? Report(kClick) : nullptr; }
    bool armed = true;
};

// Gives the window's GUI one answering widget and returns it.
inline QCTestWidget* AddTestWidget(QCWindow* window, int32_t id) {
    QCTestWidget* widget = new QCTestWidget(id);
    window->gui->root->Attach(widget);
    window->gui->RebuildDepthLists();
    return widget;
}

// A window that appears and goes at once: it is open after one update and closed after one more.
inline QCTestWindow* MakeInstantWindow(const char* name, int32_t layer = 0, bool modal = false) {
    QCTestWindow* w = new QCTestWindow;
    w->name = name;
    w->layer = layer;
    w->modal = modal ? 1 : 0;
    w->openType = QCWindow::SH_MOMENTAL;
    w->closeType = QCWindow::SH_MOMENTAL;
    w->ComputePositions();
    return w;
}
