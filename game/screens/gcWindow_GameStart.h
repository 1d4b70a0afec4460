#pragma once
#include <pugixml.hpp>

#include <cstdint>
#include <string>

#include "engine/core/QCPropertyMap.h"
#include "engine/gui/QCWindow.h"

// The window that opens over a new level: the level's number and a tip. The level waits while it
// is open; closing it lets the level run and shows the level's first tutorial step.
class gcWindow_GameStart : public QCWindow {
public:
    static constexpr const char* kTypeName = "TWindow_GameStart";
    static constexpr int32_t kStart = 1;
    static constexpr int32_t kNumberLabel = 2;
    static constexpr int32_t kTipLabel = 3;

    ~gcWindow_GameStart() override;
    // The tips: keys "0", "1", ... whose values are string keys.
    void LoadSettings(pugi::xml_node settings) override;
    void OnOpenBegin() override;
    void OnClosed() override;
    void OnButton(int32_t controlId) override;

    // The tip's key for the millisecond count: with one tip "0", else the shared generator is
    // seeded with the count and its next value modulo one less than the tips picks the key.
    // Leaves the shared generator at that value.
    std::string ChooseTip(uint32_t nowMs) const;

    std::u16string numberTemplate;
    QCPropertyMap tips;
};
