/*
 * Deletes the owned completion record; the delegate header gives delete the complete type.
 */
#include "engine/gui/QC_BASEPROGRESS.h"

#include "engine/core/QS_DELEGATE.h"

QC_BASEPROGRESS::~QC_BASEPROGRESS() {
    delete completionRecord;
}
