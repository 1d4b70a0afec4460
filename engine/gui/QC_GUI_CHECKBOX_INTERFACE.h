#pragma once
#include <cstdint>

#include "engine/gui/QC_GUI_OBJECT.h"

// What both check boxes answer besides the widget's operations: the checked state.
class QC_GUI_CHECKBOX_INTERFACE : public QC_GUI_OBJECT {
public:
    using QC_GUI_OBJECT::QC_GUI_OBJECT;

    virtual uint8_t IsChecked() = 0;
    // `immediately` skips any movement the box would show.
    virtual void SetChecked(uint8_t checked, uint8_t immediately) = 0;
};
