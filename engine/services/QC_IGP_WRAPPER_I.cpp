/*
 * Stores the key and the manager through which derived services report.
 */
#include "engine/services/QC_IGP_WRAPPER_I.h"

bool QC_IGP_WRAPPER_I::Init(std::string_view applicationKey, void*, QIIgpHost* host) {
    key = applicationKey;
    manager = host;
    return true;
}
