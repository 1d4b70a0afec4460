#pragma once
#include <pugixml.hpp>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/QCPropertyMap.h"
#include "engine/core/QORParse.h"
#include "engine/core/QS_COLORf.h"
#include "engine/core/gListener.h"
#include "engine/graphics/QCBotList.h"
#include "engine/gui/QCWindow.h"
#include "game/app/gcTutorialStep.h"
#include "game/gameplay/gcGameEvents.h"

class QC_GUI_IMAGE;

// One step of a tutorial level: instructions over the board, command texts sent as it opens and
// closes, and the condition that shows the next step: demanded cells opened correctly, an action
// of the player, or a button. A wrong move while it waits is taken back and its error picture
// flashes. It hears the game's events only while it is the step on show.
class gcWindow_TutorialStep : public QCWindow, public gListener, public gcTutorialStep {
public:
    static constexpr const char* kTypeName = "TWindow_TutorialStep";

    struct Message {
        std::string command;
        float delay = 0.0f;
    };

    gcWindow_TutorialStep();
    ~gcWindow_TutorialStep() override;
    static QCWindow* Create();

    // "messages_start", "messages_end" and "finish".
    void LoadExtra(pugi::xml_node window) override;
    // The settings, the error flash and its picture (hidden at once).
    void LoadSettings(pugi::xml_node settings) override;
    void OnOpenBegin() override;
    void OnCloseBegin() override;
    void OnClosed() override;
    void OnUpdate() override;
    void OnButton(int32_t controlId) override;

    void SetManager(gcTutorialManager* value) override { tutorial = value; }
    bool IsInStack() const override { return settings.GetInt("is_in_stack") != 0; }
    void Restart() override;

    bool HasAction(std::string_view action) const;

    QCPropertyMap settings;
    QCBotList ownBots;
    std::vector<Message> startMessages;
    std::vector<Message> endMessages;
    uint8_t elementsRequired = 0;
    std::vector<QOR::IntPair> requiredCells;
    std::vector<QOR::IntPair> remainingCells;
    std::vector<std::string> actions;
    float errorTime = 0.0f;
    QS_COLORf errorStart;
    QS_COLORf errorEnd;
    QC_GUI_IMAGE* errorImage = nullptr;
    gcTutorialManager* tutorial = nullptr;

private:
    void Send(const std::string& command);
    static void ReadMessages(pugi::xml_node list, std::vector<Message>& messages);
    // The error flash's colour step: PaintError.
    Callback<void(const QS_COLORf&)> FadeStep();
    int32_t OnFlashHalfDone();

    void SendStartMessages();
    void SendEndMessages();
    void StopListening();
    void NextStep();
    // Behind the fade: the first level of the first ordinary pack, and the tutorial is left.
    void StartGame();
    void ErrorFlash();
    void RetireFlash();
    void PaintError(const QS_COLORf& colour);
    // Empties the own list; while the list is being ticked its bots are only taken out here and
    // deleted when the tick is over.
    void ClearOwnBots();

    void OnMoveRight(const gcCells* cells);
    void OnMoveWrong(const gcCells* cells);
    void OnSelectionReset();
    void OnHintArrived();
    void OnShopOpening();
    void OnShopClosed();
    void OnBought(std::string item);
    void OnFinishShown();

    // Set while the step is on show: a step that has begun to close reacts to nothing more,
    // even to the rest of a delivery it was still listed for.
    uint8_t listening = 0;
    bool tickingBots_ = false;
    std::vector<QC_BASE*> retiredBots_;
};
