#pragma once
#include <pugixml.hpp>

#include <cstdint>
#include <memory>

#include "engine/gui/QCWindow.h"

class QC_GUI_CHECKBOX_INTERFACE;
class QC_GUI_SIMPLE_SLIDER;
class gcPlayer;

// "Options": the current player's sound and music volumes (heard at once), the game's own
// cursor and the fullscreen switch. OK keeps and saves the changes; cancel brings back the
// values of the moment the window opened.
class gcWindow_Options : public QCWindow {
public:
    static constexpr const char* kTypeName = "GG_WINDOW_OPTIONS";
    static constexpr int32_t kOk = 3;
    static constexpr int32_t kCancel = 4;
    static constexpr int32_t kHelp = 5;
    static constexpr int32_t kCredits = 6;
    static constexpr int32_t kFullscreen = 7;
    static constexpr int32_t kGameCursor = 8;
    static constexpr int32_t kSound = 9;
    static constexpr int32_t kMusic = 10;
    static constexpr int32_t kFullscreenCaption = 11;

    gcWindow_Options();
    ~gcWindow_Options() override;

    void OnGuiLoaded(pugi::xml_node gui) override;
    void OnOpenBegin() override;
    QS_GUI_ANSWER* OnMouseMove() override;
    void OnButton(int32_t controlId) override;

    // The value is stored and the knob put on it.
    static void SetSliderValue(QC_GUI_SIMPLE_SLIDER& slider, float value);

    gcPlayer* player = nullptr;
    std::unique_ptr<gcPlayer> backup;
    bool fullscreenAtOpening = false;

private:
    // The credits window's button hook: its button 1 closes it.
    static void OnCreditsButton(QCWindow* credits, int32_t controlId);
    QC_GUI_SIMPLE_SLIDER* Slider(int32_t id) const;
    QC_GUI_CHECKBOX_INTERFACE* Box(int32_t id) const;
    void Restore();
    static void Post(int32_t event);
};
