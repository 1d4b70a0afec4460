#pragma once
#include <cstdint>

#include "engine/gui/QC_GUI_OBJECT.h"

// The base of progress widgets: a fraction the owner writes, a done flag, and a completion
// record that fires once each time the flag is set.
class QC_BASEPROGRESS : public QC_GUI_OBJECT {
public:
    using QC_GUI_OBJECT::QC_GUI_OBJECT;
    ~QC_BASEPROGRESS() override;

    // Shows the fraction; the owner calls it after writing the fraction or the done flag.
    virtual void UpdateProgress() = 0;

    uint8_t done = 0;
    float minimum = 0.0f;  // minimum, maximum and value are kept for the owner
    float maximum = 100.0f;
    float value = 0.0f;
    float fraction = 0.0f;
    QS_DELEGATE* completionRecord = nullptr;  // owned
    uint8_t armed = 0;
};
