/*
 * Reports a message in two steps: it goes to the log first, then to a blocking SDL box if a
 * display seems able to show one. The log therefore has the text even when no box appears.
 */
#include "engine/platform/QORMessageBox.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

#include "engine/core/QORLog.h"

namespace QOR {
namespace {
// The running video driver decides; before video is initialised SDL reports none, so the
// environment's choice stands in. Without either, only the display variables count.
bool DisplayCanShowBoxes() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver) driver = std::getenv("SDL_VIDEODRIVER");
    if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) return false;
    return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
}

Uint32 SdlFlags(MessageKind kind) {
    switch (kind) {
        case MessageKind::Information: return SDL_MESSAGEBOX_INFORMATION;
        case MessageKind::Warning: return SDL_MESSAGEBOX_WARNING;
        case MessageKind::Error: return SDL_MESSAGEBOX_ERROR;
    }
    // Reached only by a value outside the enumeration.
    return SDL_MESSAGEBOX_ERROR;
}
}  // namespace

void ShowMessageBox(MessageKind kind, const std::string& caption, const std::string& text) {
    if (kind == MessageKind::Warning)
        LogWarning(caption, text);
    else
        LogError(caption, text);
    if (!DisplayCanShowBoxes()) return;
    // No parent window: the box may be asked for from the loading worker.
    SDL_ShowSimpleMessageBox(SdlFlags(kind), caption.c_str(), text.c_str(), nullptr);
}
}  // namespace QOR
