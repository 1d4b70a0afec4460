#pragma once
#include <pugixml.hpp>

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/gListener.h"
#include "engine/graphics/G_SPRITE.h"
#include "engine/graphics/QS_TRANSFORM3_AUTO.h"

class QCEventDispatcher;
class gcControl_Delegate;
struct gcControlServices;

// The base of the on-screen controls beside the board. Each reads its look from a resource named
// by a key of the gameplay settings, hangs its pictures under its own transform, answers input
// with kTaken (-109) when it took it, and acts on the command words that start with its name.
// Every level load resets it and unblocks it.
class gcControl_Base : public gListener {
public:
    static constexpr int32_t kTaken = -109;
    static constexpr int32_t kLeftButton = 1;

    // Registers the control's listener with the dispatcher.
    gcControl_Base(std::string controlName, QCEventDispatcher& dispatcher, const gcControlServices& services);
    virtual ~gcControl_Base();

    // Reads the control's resource; false when it cannot do without something it lacks.
    virtual bool Load() = 0;
    virtual void SetBlock(bool flag);
    // The background, when there is one.
    virtual void Draw();
    virtual void Update();
    virtual void OnMouseMove();
    virtual int32_t OnMouseUp(int32_t button);
    virtual int32_t OnMouseDown(int32_t button);
    // The position from the automatic fractions of the logical screen.
    virtual void ApplyAutoPosition();
    virtual void AcquireResources();
    virtual void ReleaseResources();
    // name, "is_block", b and name, "visible", b; other words and other names do nothing.
    virtual void ExecuteCommand(std::span<const std::string> words);
    // The words of a text joined by "::".
    virtual void ExecuteCommandText(std::string_view text);
    virtual void Reset();
    // The level is unloaded: pending moves and fades end without their completions, and the
    // control is back as it loaded, unblocked and visible.
    virtual void ReturnToStart();

    void AddDelegate(gcControl_Delegate* delegate);

    std::string name;
    uint8_t blocked = 0;
    QS_TRANSFORM3_AUTO transform;
    std::unique_ptr<G_SPRITE> background;
    uint8_t acquired = 0;
    uint8_t visible = 1;
    std::vector<gcControl_Delegate*> delegates;

protected:
    // "background" (under the control's transform; none without the child) and "TRANSFORM".
    void ReadCommon(pugi::xml_node element);
    void TellDelegates(int32_t controlId);
    void PlaySound(std::string_view sound) const;
    static float ReadFloat(pugi::xml_node element, const char* attribute, float value);

    const gcControlServices& services;

private:
    void OnLevelLoaded();
};
