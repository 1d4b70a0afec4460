/*
 * Holds the shared hook table and calls a record's function when both record and function exist;
 * the function's return value is dropped.
 */
#include "engine/core/QS_APP_HOOKS.h"

namespace QOR {
QS_APP_HOOKS gHooks;

void RaiseHook(const QS_DELEGATE* record) {
    if (record && record->function) record->function(record->userData);
}

void RaiseKeyHook(const QS_DELEGATE* record, int32_t code) {
    if (record && record->function) record->function(code != 0 ? code : record->userData);
}
}  // namespace QOR
