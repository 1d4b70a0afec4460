#pragma once
#include <pugixml.hpp>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/core/QCPropertyMap.h"
#include "engine/core/QS_DELEGATE.h"
#include "engine/graphics/QCBotList.h"
#include "engine/graphics/QS_TRANSFORM3_AUTO.h"
#include "engine/gui/QC_GUI_OBJECT.h"
#include "engine/gui/QS_MANAGER_REF.h"

class G_SPRITE;
class QCGuiContainer;

// The base of every screen, dialog and overlay: a GUI tree read from the window description, an
// optional background, bot lists for its description, its transitions and its owner's use, click
// sounds and hooks. It shows and hides itself with a transition; the manager layers it and feeds
// it input.
class QCWindow {
public:
    // Transition types.
    static constexpr int32_t SH_MOMENTAL = 0;
    static constexpr int32_t SH_FADE = 1;
    static constexpr int32_t SH_MOVE_UP = 2;
    static constexpr int32_t SH_MOVE_DOWN = 3;
    static constexpr int32_t SH_MOVE_LEFT = 4;
    static constexpr int32_t SH_MOVE_RIGHT = 5;
    static constexpr int32_t SH_UNKNOWN = 6;
    // Position types.
    static constexpr int32_t POS_MIDDLE_SCREEN = 0;
    static constexpr int32_t POS_IN_PIX = 1;
    static constexpr int32_t POS_FRACTIONS = 2;
    // What Update answers.
    static constexpr int32_t kClosedNow = 0;
    static constexpr int32_t kRunning = 2;
    // What the base OnCloseStarted answers; nothing reads it.
    static constexpr int32_t kCloseStarted = 1;

    using Hook = Callback<void()>;
    using ButtonHook = Callback<void(int32_t controlId)>;
    using CloseStartedHook = Callback<int32_t()>;
    using SoundHook = Callback<void(const std::string& soundName)>;

    QCWindow();
    QCWindow(const QCWindow&) = delete;
    QCWindow& operator=(const QCWindow&) = delete;

    // The twenty-five operations derived windows override, in their slot order. The first, Delete,
    // is the virtual destructor: it frees the GUI, the background, the current transform and
    // every bot.
    virtual ~QCWindow();
    virtual void Draw();
    // -109 while a transition runs, 1 when the GUI answered, else 0.
    virtual int32_t OnMouseDown(int32_t button);
    virtual QS_GUI_ANSWER* OnMouseUp(int32_t button);
    virtual QS_GUI_ANSWER* OnMouseMove();
    virtual void LoadExtra(pugi::xml_node window);
    virtual void OnGuiLoaded(pugi::xml_node gui);
    virtual void LoadSettings(pugi::xml_node settings);
    virtual void OnOpenBegin();
    virtual void OnOpenStarted();
    virtual void OnOpened();
    virtual void OnCloseBegin();
    virtual int32_t OnCloseStarted();
    virtual void OnClosed();
    virtual void OnFocusLost();
    virtual void OnFocusGained();
    virtual void Refresh();
    virtual void OnResourcesLoaded();
    virtual void OnResourcesReleased();
    virtual void OnDrawn();
    virtual void OnUpdate();
    virtual void OnSecond();
    virtual void ReservedHook(intptr_t a, intptr_t b);
    virtual void OnButton(int32_t controlId) = 0;
    // 0 once the window has closed, 2 otherwise.
    virtual int32_t Update();

    // Reads the description (its first element); "_type" is the manager's.
    void LoadFromXml(pugi::xml_node window);
    // Rest, start, end and current transforms from the position and transition types.
    void ComputePositions();
    // Acquires the pictures of the GUI and the background once.
    void LoadResources();
    // Gives the pictures back now, with message 51 to guiBots and a purge of the repository.
    void ReleaseResources();

    int32_t Open(bool immediately);
    int32_t Close(bool immediately);
    // A dialog's close after its answer: the window of its name in the manager's open list closes.
    void CloseOwnListing();

    // The sound of a control; empty when the id has none.
    const std::string& GetControlSound(int32_t controlId) const;

    // Writes the alpha into the GUI tree and the GUI bots (the fade transitions' step).
    void OnFadeAlpha(float value);

    QS_MANAGER_REF manager;
    QCGuiContainer* gui = nullptr;
    QS_GUI_ANSWER* lastEvent = nullptr;
    G_SPRITE* background = nullptr;
    std::string name = "gWidnow";
    QS_TRANSFORM3_AUTO* current = nullptr;
    QS_TRANSFORM3_AUTO start;
    QS_TRANSFORM3_AUTO rest;
    QS_TRANSFORM3_AUTO end;
    QCBotList descriptionBots;
    QCBotList guiBots;
    int32_t openType = SH_MOVE_DOWN;
    int32_t closeType = SH_MOVE_DOWN;
    int32_t positionType = POS_MIDDLE_SCREEN;
    uint8_t closed = 0;
    uint8_t modal = 0;
    uint8_t open = 0;
    uint8_t resourcesLoaded = 0;
    uint8_t focused = 0;
    uint8_t inTransition = 0;
    uint8_t unloadPending = 0;
    int32_t layer = 0;
    float showTime = 0.5f;
    float hideTime = 0.5f;
    float showDelay = 0.0f;
    float hideDelay = 0.0f;
    uint32_t startColour = 0xFFFFFFFFu;
    uint32_t endColour = 0xFFFFFFFFu;
    std::vector<QCPropertyMap> botDescriptions;
    QCBotList transitionBots;
    QS_DELEGATE closedRecord;
    QS_DELEGATE openedRecord;
    std::map<int32_t, std::string> sounds;
    float secondClock = 0.0f;

    ButtonHook onButton;
    Hook onOpenBegin;
    Hook onOpenStarted;
    Hook onOpened;
    Hook onCloseBegin;
    CloseStartedHook onCloseStarted;
    Hook onClosed;
    Hook onFocusLost;
    Hook onFocusGained;
    SoundHook onSound;

private:
    static int32_t OnOpenFinished(intptr_t window);
    static int32_t OnCloseFinished(intptr_t window);
    // The fade transitions' step: OnFadeAlpha.
    Callback<void(const float&)> FadeStep();

    void LoadBackground(pugi::xml_node element);
    void LoadSounds(pugi::xml_node element);
    // The description bots, made afresh at every opening.
    void StartBots();
    void PlaySound(int32_t controlId) const;
    // Empties the transition list; while that list is being ticked, its bots are only taken
    // out here and deleted when the tick is over.
    void ClearTransitionBots();
    void TickTransitionBots();

    bool closePending_ = false;
    bool tickingTransitions_ = false;
    std::vector<QC_BASE*> retiredBots_;
};
