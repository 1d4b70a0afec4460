#pragma once
#include <pugixml.hpp>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/QCPropertyMap.h"
#include "engine/gui/QCWindow.h"
#include "game/gameplay/gcLevelResultReceiver.h"

class QC_GUI_IMAGE;
class QC_GUI_OBJECT;
struct gcLevelResult;

// The window of a solved level: its time, best time, errors, hints and coins, the stars won
// appearing one after the other with a wobble and a sound each, and the ways on: the next level,
// the same level again, or the levels screen. Serves as "GP_Finish" and "Tutorial_Finish".
class gcWindow_GameFinish : public QCWindow, public gcLevelResultReceiver {
public:
    static constexpr const char* kTypeName = "TWindow_GameFinish";
    static constexpr int32_t kNext = 1;
    static constexpr int32_t kReplay = 2;
    static constexpr int32_t kLevels = 3;
    static constexpr int32_t kTimeLabel = 4;
    static constexpr int32_t kHintsLabel = 5;
    static constexpr int32_t kErrorsLabel = 6;
    static constexpr int32_t kEarnedLabel = 7;
    static constexpr int32_t kBestTimeLabel = 8;
    static constexpr int32_t kNumberLabel = 9;
    static constexpr int32_t kMoneyLabel = 10;

    using StarSound = Callback<int32_t()>;

    ~gcWindow_GameFinish() override;
    // The settings, then the three stars named there, in the order they are won; without all
    // three no star is animated.
    void LoadSettings(pugi::xml_node settings) override;
    void OnOpenBegin() override;
    // The stars won appear, "star_time" apart.
    void OnOpened() override;
    void OnButton(int32_t controlId) override;

    // Fills the labels, hides the stars and shows the summary picture of the star count.
    void SetResult(const gcLevelResult& levelResult) override;

    std::u16string numberTemplate;
    const gcLevelResult* result = nullptr;
    QCPropertyMap settings;
    std::vector<QC_GUI_IMAGE*> stars;
    std::array<StarSound, 3> starSounds{};

private:
    void PlayStarOne() const;
    void PlayStarTwo() const;
    void PlayStarThree() const;
    void PlayStar(const char* sound) const;
    QC_GUI_OBJECT* SettingsControl(const char* key) const;
    void ShowMoney();
    void OnReplayAnswer(int32_t answer);
    void LeaveToPacks();
    void LeaveToLevels();
};
