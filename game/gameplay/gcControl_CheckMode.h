#pragma once
#include "engine/gui/QCGuiContainer.h"
#include "game/gameplay/gcControl_Base.h"

class QC_GUI_CHECKBOX_INTERFACE;

// The tool switch: a GUI tree whose check box (id 0) is checked for the "square" tool and clear
// for the "cross" tool. A press on the box tells the delegates; each level starts on "square".
class gcControl_CheckMode : public gcControl_Base {
public:
    static constexpr const char* kKey = "check_mode";

    gcControl_CheckMode(QCEventDispatcher& dispatcher, const gcControlServices& services);

    // Once only: the tree of the resource's first element, its texts localised, and the check box
    // when the object of id 0 is one.
    bool Load() override;
    void Draw() override;
    void Update() override;
    int32_t OnMouseDown(int32_t button) override;
    void AcquireResources() override;
    void ReleaseResources() override;
    // "check_mode", "tool", b sets the box without its movement.
    void ExecuteCommand(std::span<const std::string> words) override;
    void ExecuteCommandText(std::string_view) override {}
    // Checked at once.
    void Reset() override;

    void SetTool(bool checked, bool immediately);
    // True without a check box.
    bool IsSquareTool() const;

    uint8_t loaded = 0;
    QCGuiContainer gui;
    QS_GUI_ANSWER* lastEvent = nullptr;
    QC_GUI_CHECKBOX_INTERFACE* checkBox = nullptr;  // in the tree
};
