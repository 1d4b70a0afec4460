#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>

#include "game/gameplay/gcControlServices.h"
#include "game/gameplay/gcControl_ButtonHint.h"

class QCEventDispatcher;
class gcControl_Base;
class gcControl_ButtonPause;
class gcControl_ButtonResetSelection;
class gcControl_ButtonStore;
class gcControl_CheckMode;
class gcControl_Delegate;

// The five on-screen controls of a level, by id: 0 the tool switch, 1 the hint button, 2 the
// pause button, 3 the store button, 4 the reset-selection button. Every pass runs in id order;
// input and update passes stop at the first control that answers.
class gcControls {
public:
    enum Id : int32_t { kCheckMode = 0, kHint = 1, kPause = 2, kStore = 3, kResetSelection = 4 };

    // The hint button calls the hint function with the gameplay once it has slid away.
    gcControls(gcGameplay* gameplay, gcControl_ButtonHint::HintFunction hint, QCEventDispatcher& dispatcher);
    ~gcControls();
    gcControls(const gcControls&) = delete;
    gcControls& operator=(const gcControls&) = delete;

    // What the controls use of the game, for them all; set before LoadAll.
    void SetServices(const gcControlServices& shared) { services = shared; }
    void AddDelegate(gcControl_Delegate* delegate);
    // False at the first control that fails; those after it are not loaded.
    bool LoadAll();
    void Update();
    int32_t OnMouseDown(int32_t button);
    int32_t OnMouseUp(int32_t button);
    // Every control sees the move.
    void OnMouseMove();
    // The words after "control": "is_block", b blocks or frees them all; any other words go to
    // every control, and the one they name acts.
    void ExecuteCommand(std::span<const std::string> words);
    void AcquireResources();
    void ReleaseResources();
    // The level is unloaded: every control drops what it had under way and is as it loaded.
    void ReturnToStart();
    // In the order the level shows them: hint, store, reset selection, tool switch, pause.
    void Draw();

    // The tool switch's box is checked; true without one.
    bool IsSquareTool() const;
    // The hint button shows the count; the store button slides in at 0 and out otherwise.
    void SetHintCount(int32_t n);

    gcControl_CheckMode& CheckMode() const;
    gcControl_ButtonHint& Hint() const;
    gcControl_ButtonPause& Pause() const;
    gcControl_ButtonStore& Store() const;
    gcControl_ButtonResetSelection& ResetSelection() const;

    std::map<int32_t, std::unique_ptr<gcControl_Base>> controls;

private:
    gcControlServices services;
};
