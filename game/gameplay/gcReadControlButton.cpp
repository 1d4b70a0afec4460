/*
 * Builds a control's push button through the GUI factory and passes its ownership on from the
 * general object pointer to a button pointer.
 */
#include "game/gameplay/gcReadControlButton.h"

#include "engine/core/QORLog.h"
#include "engine/gui/QC_GUI_BUTTON5.h"
#include "engine/gui/QORGuiFactory.h"
#include "engine/gui/QORGuiXml.h"

std::unique_ptr<QC_GUI_BUTTON5> gcReadControlButton(pugi::xml_node element, QS_TRANSFORM3& parent,
                                                    std::string_view resourceName) {
    pugi::xml_node child = QOR::GuiChild(element, "BUTTON5");
    std::unique_ptr<QC_GUI_OBJECT> made(child ? QOR::CreateGuiObject(child) : nullptr);
    auto* button = dynamic_cast<QC_GUI_BUTTON5*>(made.get());
    if (button == nullptr) {
        QOR::LogWarning(resourceName, "no \"BUTTON5\" push button: the control has no button");
        return nullptr;
    }
    // Both pointers name the same object, so made must let go before the returned pointer takes
    // over, or the button would be deleted twice.
    made.release();
    button->transform.parent = &parent;
    return std::unique_ptr<QC_GUI_BUTTON5>(button);
}
