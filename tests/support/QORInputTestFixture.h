#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/QS_APP_HOOKS.h"
#include "engine/platform/QCAppWindow.h"
#include "engine/platform/QCInput.h"
#include "engine/platform/QORMessagePump.h"
#include "tests/support/QORInputInjection.h"

// One hook as the pump raised it.
struct HookCall {
    std::string hook;
    intptr_t value = 0;
    bool operator==(const HookCall&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const HookCall& call) {
    return out << call.hook << "(" << call.value << ")";
}

// A headless engine window and input state whose input, focus and close hooks all record into
// calls; Step() is the input half of an update step.
class InputTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { window = QOR::OpenInputWindow("input test"); }
    static void TearDownTestSuite() { QOR::CloseInputWindow(window); }

    void SetUp() override {
        QOR::gInput = nullptr;
        QOR::PumpMessages();  // whatever SDL queued on its own (the window being shown)
        window->hasFocus = false;
        calls.clear();
        QOR::gInput = &input;
        Install(QOR::gHooks.onKeyDown, keyDown, [](intptr_t v) { return Record("onKeyDown", v); });
        Install(QOR::gHooks.onKeyUp, keyUp, [](intptr_t v) { return Record("onKeyUp", v); });
        Install(QOR::gHooks.onMouseMove, mouseMove, [](intptr_t v) { return Record("onMouseMove", v); });
        Install(QOR::gHooks.onClose, close, [](intptr_t v) { return Record("onClose", v); });
        Install(QOR::gHooks.onActivate, activate, [](intptr_t v) { return Record("onActivate", v); });
        Install(QOR::gHooks.onDeactivate, deactivate, [](intptr_t v) { return Record("onDeactivate", v); });
    }

    void TearDown() override {
        QOR::gHooks.onKeyDown = QOR::gHooks.onKeyUp = QOR::gHooks.onMouseMove = nullptr;
        QOR::gHooks.onClose = QOR::gHooks.onActivate = QOR::gHooks.onDeactivate = nullptr;
        QOR::gInput = nullptr;
    }

    // Ageing, then the pump, as the update step runs them.
    void Step() {
        input.AgeKeys();
        QOR::PumpMessages();
    }

    std::u16string Text() const { return std::u16string(input.text); }

    static int32_t Record(const char* hook, intptr_t value) {
        calls.push_back({hook, value});
        return 0;
    }

    static inline QCAppWindow* window = nullptr;
    static inline std::vector<HookCall> calls;
    QCInput input;

private:
    static void Install(QS_DELEGATE*& slot, QS_DELEGATE& record, QS_DELEGATE::Function function) {
        record.function = function;
        slot = &record;
    }

    QS_DELEGATE keyDown, keyUp, mouseMove, close, activate, deactivate;
};
