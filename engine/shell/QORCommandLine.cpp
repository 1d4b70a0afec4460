/*
 * Pairs each argument that starts with a dash with the plain word after it, or records it as true
 * when none follows, before the onMain hook runs. "-a -b 5" makes a true and gives b the text "5".
 */
#include "engine/shell/QORCommandLine.h"

#include <string>

#include "engine/core/QCPropertyMap.h"
#include "engine/core/QS_APP_HOOKS.h"

namespace QOR {
void ParseCommandLine(int argc, const char* const* argv) {
    delete gCommandLine;
    gCommandLine = new QCPropertyMap;
    std::string pendingKey;
    bool keyPending = false;
    for (int index = 0; index < argc; ++index) {
        std::string argument = argv[index] ? argv[index] : "";
        if (!argument.empty() && argument[0] == '-') {
            if (keyPending) gCommandLine->SetBool(pendingKey, true);
            pendingKey = argument.substr(1);
            keyPending = true;
        } else if (keyPending) {
            SetGlobalString(pendingKey, argument);
            // Further plain words find no pending key and are skipped.
            keyPending = false;
        }
    }
    if (keyPending) gCommandLine->SetBool(pendingKey, true);
}

int32_t RunMain(int argc, const char* const* argv) {
    ParseCommandLine(argc, argv);
    return QS_DELEGATE::Invoke(gHooks.onMain, 0);
}
}  // namespace QOR
