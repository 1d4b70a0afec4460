#include "engine/core/gListener.h"

#include "engine/core/QCEventDispatcher.h"

gListener::~gListener() {
    if (dispatcher != nullptr) dispatcher->ForgetListener(this);
}

void gListener::CallPropertyChanged(const std::string& name, QCProperty* property) const {
    Call<std::string, QCProperty*>(QCEventDispatcher::kPropertyChanged, name, property);
}

void gListener::CallString(const std::string& text) const {
    Call<std::string>(QCEventDispatcher::kString, text);
}
