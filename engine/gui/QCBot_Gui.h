#pragma once
#include <cstdint>

#include "engine/graphics/QCBot.h"

class QCPropertyMap;
class QC_GUI_OBJECT;

// Shows a GUI object: visible at alpha 0 at once (so nothing flashes during the delay), then
// fades the tree's alpha from 0 to 1 over the time.
class QCBot_GuiShow : public QCBot {
public:
    QCBot_GuiShow(float time, float delay, QC_GUI_OBJECT* object);
    // "delay", "time".
    static QCBot_GuiShow* CreateFromProperties(const QCPropertyMap& properties, QC_GUI_OBJECT* object);

    void OnStart() override;
    int32_t Tick(float dt) override;
    void Finish() override;

    QC_GUI_OBJECT* object = nullptr;
    float time = 0.0f;
};

// Fades a GUI object's tree from alpha 1 to 0 over the time, then hides it (at once for time 0).
class QCBot_GuiHide : public QCBot {
public:
    QCBot_GuiHide(float time, float delay, QC_GUI_OBJECT* object);
    // "delay", "time".
    static QCBot_GuiHide* CreateFromProperties(const QCPropertyMap& properties, QC_GUI_OBJECT* object);

    void OnStart() override;
    int32_t Tick(float dt) override;
    void Finish() override;

    float time = 0.0f;
    QC_GUI_OBJECT* object = nullptr;
};
