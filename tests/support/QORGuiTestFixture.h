#pragma once
// The real engine headless with a GUI container on screen: the fixtures' pictures mounted as the
// group "gui", the key and mouse hooks routed into the container's root as a window routes them,
// updates and drawing through the engine's own frame.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/QS_APP_HOOKS.h"
#include "engine/gui/QCGuiContainer.h"
#include "engine/gui/QC_GUI_OBJECT.h"
#include "engine/platform/QCRenderer.h"
#include "engine/platform/QS_IMAGE.h"
#include "engine/resources/QCResourceManager.h"
#include "engine/resources/QS_APP_PATHS.h"
#include "tests/support/QCHeadlessEngine.h"
#include "tests/support/QORDrawProbes.h"
#include "tests/support/QORInputInjection.h"

// Each channel of two A8R8G8B8 words within a tolerance.
inline testing::AssertionResult SameColour(uint32_t actual, uint32_t expected, int tolerance = 4) {
    return QOR::Test::NearARGB(actual, expected, tolerance);
}

class GuiScreen : public ::testing::Test {
protected:
    static constexpr uint32_t kBackground = 0xff444444;

    void SetUp() override {
        previous = std::filesystem::current_path();
        char name[] = "/tmp/qor-gui-XXXXXX";
        ASSERT_NE(::mkdtemp(name), nullptr);
        start = name;
        const std::filesystem::path group = start / "Resources" / "gui";
        std::filesystem::create_directories(group);
        const std::filesystem::path fixtures = QOR_FIXTURES_DIR;
        for (const auto& entry : std::filesystem::directory_iterator(fixtures / "gui"))
            if (entry.is_regular_file()) std::filesystem::copy_file(entry.path(), group / entry.path().filename());
        for (const char* font : {"fixture_font.xml", "fixture_font.png"})
            std::filesystem::copy_file(fixtures / "graphics" / font, group / font);
        std::filesystem::current_path(start);
        engine = std::make_unique<QCHeadlessEngine>("gui test");
        engine->Settings().drawCap = 0;  // every pass draws
        QOR::InitAppPaths();
        ASSERT_EQ(QOR::MountRepository("gui"), 1);
        current = this;
        down.function = [](intptr_t) { return current->Keep(current->container->root->DispatchMouseDown()); };
        up.function = [](intptr_t) { return current->Keep(current->container->root->DispatchMouseUp()); };
        move.function = [](intptr_t) { return current->Keep(current->container->root->DispatchMouseMove()); };
        QOR::gHooks.onKeyDown = &down;
        QOR::gHooks.onKeyUp = &up;
        QOR::gHooks.onMouseMove = &move;
        engine->onUpdate = [this] { container->root->DispatchUpdate(); };
        engine->onDraw = [this] {
            container->Draw();
            if (readBack) QOR::gRenderer->ReadBackBuffer(frame);
            readBack = false;
        };
        container = std::make_unique<QCGuiContainer>();
    }

    void TearDown() override {
        QOR::gHooks.onKeyDown = QOR::gHooks.onKeyUp = QOR::gHooks.onMouseMove = nullptr;
        if (container) container->ReleaseResources();
        container.reset();
        engine.reset();
        current = nullptr;
        std::filesystem::current_path(previous);
        std::filesystem::remove_all(start);
    }

    // Loads a GUI description of the fixtures into the container and acquires its pictures.
    void Load(const std::string& file) {
        pugi::xml_document document;
        ASSERT_TRUE(document.load_file((std::string(QOR_FIXTURES_DIR) + "/gui/" + file).c_str()));
        container->LoadFromXml(document.document_element());
        container->AcquireResources();
    }

    // Runs update-and-draw passes, so that injected events are pumped and answered.
    void Step(int frames = 1) { engine->StepFrames(frames); }

    // The frame as drawn by the next pass.
    const QS_IMAGE& Frame() {
        frame = QS_IMAGE{};
        readBack = true;
        for (int i = 0; i < 10 && frame.width == 0; ++i) Step();
        readBack = false;
        return frame;
    }

    void MoveTo(int x, int y) {
        QOR::InjectMouseMove(x, y);
        Step();
    }
    void Click(int x, int y) {
        QOR::InjectMouseButtonDown(SDL_BUTTON_LEFT, x, y);
        Step();
        QOR::InjectMouseButtonUp(SDL_BUTTON_LEFT, x, y);
        Step();
    }
    void Press(SDL_Scancode key) {
        QOR::InjectKeyDown(key);
        Step();
        QOR::InjectKeyUp(key);
        Step();
    }

    template <typename T>
    T* Find(int32_t id) {
        return dynamic_cast<T*>(container->root->FindById(id));
    }

    // The codes answered by the widget with that id since the last call, in order.
    std::vector<int32_t> CodesOf(int32_t id) {
        std::vector<int32_t> codes;
        for (const QS_GUI_ANSWER& answer : answers)
            if (answer.id == id) codes.push_back(answer.eventCode);
        answers.clear();
        return codes;
    }

    int32_t Keep(QS_GUI_ANSWER* answer) {
        if (answer) answers.push_back(*answer);
        container->lastAnswer = answer;
        return 0;
    }

    static inline GuiScreen* current = nullptr;
    std::unique_ptr<QCHeadlessEngine> engine;
    std::unique_ptr<QCGuiContainer> container;
    std::vector<QS_GUI_ANSWER> answers;
    QS_DELEGATE down, up, move;
    QS_IMAGE frame;
    bool readBack = false;
    std::filesystem::path start;
    std::filesystem::path previous;
};
