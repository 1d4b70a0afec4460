#pragma once
#include <pugixml.hpp>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/QS_VECTOR2.h"
#include "engine/graphics/QCTextStyle.h"
#include "engine/gui/QCWindow.h"
#include "game/app/gcTrophyReceiver.h"

class G_TROPHY;
class QC_GUI_IMAGE;
class QC_GUI_WLABEL;

// "Trophy_Get": announces a trophy just earned over whatever is on screen. The game pushes each
// earned trophy and queues the window once for it; every opening shows, and takes, the trophy
// pushed last: its name and description drawn in the styles of the settings' "fontTitle" and
// "fontDescription" (each shifted by its "shift"), its open picture (image 2) and its bonus in
// the template of label 3. Button 1 closes it.
class gcWindow_TrophyGet : public QCWindow, public gcTrophyReceiver {
public:
    static constexpr const char* kTypeName = "GG_WINDOW_TROPHY_GET";
    static constexpr int32_t kClose = 1;
    static constexpr int32_t kPicture = 2;
    static constexpr int32_t kBonus = 3;
    // Wide characters of the bonus text, the terminator included.
    static constexpr size_t kBonusRoom = 200;

    ~gcWindow_TrophyGet() override;

    void PushTrophy(G_TROPHY* trophy) override;
    void LoadSettings(pugi::xml_node settings) override;
    void OnGuiLoaded(pugi::xml_node gui) override;
    void OnOpenBegin() override;
    void OnDrawn() override;
    void OnButton(int32_t controlId) override;
    void OnClosed() override;

    std::u16string title;
    std::u16string description;
    std::u16string bonusTemplate;
    QCTextStyle titleStyle;
    QCTextStyle descriptionStyle;
    QS_VECTOR2 titleShift;
    QS_VECTOR2 descriptionShift;
    QC_GUI_WLABEL* bonusLabel = nullptr;
    QC_GUI_IMAGE* picture = nullptr;
    std::vector<G_TROPHY*> pending;  // not owned; the last pushed is shown first
};
