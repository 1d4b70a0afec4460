/*
 * Shows the "gui_active" control of the item visited just before the first one that is not open.
 */
#include "game/screens/gcPagesMarking.h"

#include "engine/gui/QCPagesItem.h"

void gcPagesMarking::Visit(QCPagesItem& item, bool open) {
    // For open, open, closed, closed the second item is marked; marked_ then stops the fourth
    // visit from marking the third.
    if (!open && !marked_) {
        marked_ = true;
        if (previous_) previous_->SetControlVisible(item.properties.GetInt("gui_active"), true);
    }
    previous_ = &item;
}
