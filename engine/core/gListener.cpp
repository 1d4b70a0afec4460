/*
 * Tells the dispatcher, if one is set, when a listener is destroyed, and passes typed arguments
 * with an event key to Call.
 */
#include "engine/core/gListener.h"

gListener::~gListener() {
    if (dispatcher != nullptr) dispatcher->ForgetListener(this);
}

void gListener::CallPropertyChanged(const std::string& name, QCProperty* property) const {
    Call<std::string, QCProperty*>(kPropertyChanged, name, property);
}

void gListener::CallString(const std::string& text) const {
    Call<std::string>(kString, text);
}
