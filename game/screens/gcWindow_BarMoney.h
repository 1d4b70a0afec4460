#pragma once
#include <pugixml.hpp>

#include <cstdint>
#include <string>

#include "engine/core/gListener.h"
#include "engine/gui/QCWindow.h"

class QCProperty;
class QC_GUI_WLABEL;

// The coins and the stars of the menu screens. The coins follow every change of the player's
// "money" for the bar's whole life, also while it is closed.
class gcWindow_BarMoney : public QCWindow, public gListener {
public:
    static constexpr const char* kTypeName = "GG_WINDOW_SUNIME";
    static constexpr int32_t kStarsLabel = 1;
    static constexpr int32_t kMoneyLabel = 2;

    // Joins the core's event dispatcher (once) to hear property changes.
    gcWindow_BarMoney();
    ~gcWindow_BarMoney() override;
    void OnGuiLoaded(pugi::xml_node gui) override;
    void OnOpenBegin() override;
    void OnButton(int32_t controlId) override;

    QC_GUI_WLABEL* moneyLabel = nullptr;
    QC_GUI_WLABEL* starsLabel = nullptr;

private:
    void OnPropertyChanged(std::string name, QCProperty* property);
};
