#pragma once
#include <cstdint>
#include <string>

// The callback record of hooks, GUI events and bot completions. Values are pointer-sized so that
// user data and arguments can carry pointers on 64-bit builds.
struct QS_DELEGATE {
    using Function = int32_t (*)(intptr_t value);

    intptr_t userData = 0;
    std::string script;  // the GUI factory keeps a widget's event text here; the engine never reads it
    Function function = nullptr;

    static QS_DELEGATE* Create(Function function);
    // -108 for no record, 0 for a record without function; value 0 passes the user data instead.
    static int32_t Invoke(const QS_DELEGATE* record, intptr_t value);
    void Destruct();
};
