/*
 * Creates callback records on the heap and calls the function they hold.
 */
#include "engine/core/QS_DELEGATE.h"

#include "engine/core/QORResult.h"

QS_DELEGATE* QS_DELEGATE::Create(Function function) {
    auto* record = new QS_DELEGATE;
    record->function = function;
    return record;
}

int32_t QS_DELEGATE::Invoke(const QS_DELEGATE* record, intptr_t value) {
    if (!record) return QOR::kNoHook;
    if (!record->function) return 0;
    // An argument of 0 cannot reach the function while the record has nonzero user data.
    return record->function(value != 0 ? value : record->userData);
}

// Empties the script text but does not free the record, which came from new.
void QS_DELEGATE::Destruct() {
    script.clear();
    script.shrink_to_fit();
}
