#pragma once
#include <cstdint>
#include <string>
#include <vector>

class gcControl_Delegate;
class gcGameplay;

// The on-screen controls of a level: the tool switch (id 0), the hint button (1), the pause
// button (2), the store button (3) and the reset-selection button (4). The gameplay owns the set
// for the whole run, forwards its update, input and "control" commands to it and draws each
// control in its own order.
//
// For now the set keeps what the gameplay tells it (the hint count, the blocking) and draws
// nothing; the controls themselves fill these operations in.
class gcControls {
public:
    using HintFunction = void (*)(gcGameplay* gameplay);

    // The hint button calls the function with the gameplay once it has slid away.
    gcControls(gcGameplay* gameplay, HintFunction hint);
    gcControls(const gcControls&) = delete;
    gcControls& operator=(const gcControls&) = delete;

    // Every control tells the delegate when it is used; a delegate is added once.
    void AddDelegate(gcControl_Delegate* delegate);
    // Reads every control's look; once, at start-up.
    bool LoadAll();
    // The first non-zero answer of the controls, else 0.
    int32_t Update();
    // -109 when a control took the input, else 0.
    int32_t OnMouseDown(int32_t button);
    int32_t OnMouseUp(int32_t button);
    int32_t OnMouseMove();
    // The words after "control": "is_block" and a flag blocks or frees every control; any other
    // first word names the control the words are for.
    void ExecuteCommand(const std::vector<std::string>& words);
    void AcquireResources();
    void ReleaseResources();
    void DrawControl(int32_t controlId);
    // The tool switch stands on "square"; true when there is no switch.
    bool IsSquareTool() const;
    // The hint button shows the count; the store button takes its place at 0.
    void SetHintCount(int32_t count);

    gcGameplay* gameplay = nullptr;
    HintFunction hint = nullptr;
    std::vector<gcControl_Delegate*> delegates;
    int32_t hintCount = 0;
    uint8_t blocked = 0;
};
