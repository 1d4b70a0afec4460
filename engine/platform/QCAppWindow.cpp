/*
 * Owns the SDL window and switches it between windowed and two fullscreen modes. The constructor
 * starts SDL and measures the desktop, Create makes a hidden window, and SetMode sizes, places and
 * shows it. SetMode ends by refreshing the mouse mapping, which depends on the size and the
 * desktop measurements.
 */
#include "engine/platform/QCAppWindow.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/QORLog.h"

namespace QOR {
QCAppWindow* gWindow = nullptr;
// Filled by the QCAppWindow constructor; the centring and the mouse mapping below read them, so
// both need a constructed window object first.
int32_t gDesktopWidth = 0;
int32_t gDesktopHeight = 0;
}  // namespace QOR

namespace {
constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER;
constexpr const char* kSubject = "window";

// SDL reads these attributes when a window is created, so they have to be set before
// SDL_CreateWindow.
void SetGlAttributes() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
}

void LogSdlError(const char* what) { QOR::LogError(kSubject, std::string(what) + ": " + SDL_GetError()); }
void LogSdlWarning(const char* what) { QOR::LogWarning(kSubject, std::string(what) + ": " + SDL_GetError()); }
}  // namespace

QCAppWindow::QCAppWindow() {
    // Closing the window is a request to the application (the close hook), never an SDL quit.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    if (SDL_InitSubSystem(kSubsystems) != 0) LogSdlError("cannot start SDL video");
    SDL_DisplayMode desktop{};
    if (SDL_GetDesktopDisplayMode(0, &desktop) == 0) {
        QOR::gDesktopWidth = desktop.w;
        QOR::gDesktopHeight = desktop.h;
    } else {
        LogSdlWarning("cannot measure the desktop");
        // The window's own size stands in for the desktop, which makes the mouse mapping come out
        // as scale 1 without offsets.
        QOR::gDesktopWidth = width;
        QOR::gDesktopHeight = height;
    }
}

QCAppWindow::~QCAppWindow() {
    // The window goes before the video subsystem it belongs to. The quit names the same subsystems
    // as the start, since SDL counts their users.
    if (sdlWindow) SDL_DestroyWindow(sdlWindow);
    SDL_QuitSubSystem(kSubsystems);
}

int32_t QCAppWindow::Create(const std::string& title) {
    if (sdlWindow) SDL_DestroyWindow(sdlWindow);
    SetGlAttributes();
    // The window stays hidden while its style, size and place are set; SetMode shows it at the
    // end.
    const Uint32 flags = SDL_WINDOW_HIDDEN;
    sdlWindow = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height,
                                 flags | SDL_WINDOW_OPENGL);
    if (!sdlWindow) {
        LogSdlWarning("cannot create an OpenGL window, trying without OpenGL");
        sdlWindow = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height,
                                     flags);
    }
    if (!sdlWindow) {
        LogSdlError("cannot create the window");
        return 1;
    }
    // Typed text comes from the key presses themselves; SDL's text input (and an input method
    // window) is not wanted.
    SDL_StopTextInput();
    UpdateStyle();
    SetMode(width, height, fullscreen, stretch);
    return 1;
}

void QCAppWindow::SetMode(int32_t newWidth, int32_t newHeight, bool newFullscreen, bool newStretch) {
    // The values are stored even without a window, so a later Create starts from them.
    width = newWidth;
    height = newHeight;
    fullscreen = newFullscreen;
    stretch = newStretch;
    if (sdlWindow) {
        if (fullscreen && stretch) {
            // This kind of fullscreen keeps the desktop's resolution; the branch below changes the
            // display mode instead.
            if (SDL_SetWindowFullscreen(sdlWindow, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
                LogSdlWarning("cannot switch to fullscreen");
        } else if (fullscreen) {
            SDL_DisplayMode wanted{};
            wanted.w = width;
            wanted.h = height;
            SDL_DisplayMode mode{};
            // The three steps run in order and stop at the first failure, so fullscreen is not
            // entered with a mode that could not be set.
            if (!SDL_GetClosestDisplayMode(0, &wanted, &mode) || SDL_SetWindowDisplayMode(sdlWindow, &mode) != 0 ||
                SDL_SetWindowFullscreen(sdlWindow, SDL_WINDOW_FULLSCREEN) != 0)
                LogSdlWarning("cannot switch to fullscreen");
        } else {
            // Fullscreen is left first, because the borders and size set next belong to the
            // windowed state. UpdateStyle does nothing while the fullscreen flag is set, so it is
            // called again here.
            if (SDL_SetWindowFullscreen(sdlWindow, 0) != 0) LogSdlWarning("cannot leave fullscreen");
            UpdateStyle();
            SDL_SetWindowSize(sdlWindow, width, height);
            // Centre the outer frame; SDL places the client area, which sits inside the frame.
            int top = 0, left = 0, bottom = 0, right = 0;
            if (SDL_GetWindowBordersSize(sdlWindow, &top, &left, &bottom, &right) != 0) top = left = bottom = right = 0;
            const int outerWidth = width + left + right;
            const int outerHeight = height + top + bottom;
            SDL_Rect bounds{0, 0, QOR::gDesktopWidth, QOR::gDesktopHeight};
            SDL_GetDisplayBounds(0, &bounds);
            // With a 1920 x 1080 desktop at the origin, a 1024 x 768 client area and borders of 8
            // left, right and below and 31 above, the outer frame is 1040 x 807 and the client
            // area goes to 448, 168.
            SDL_SetWindowPosition(sdlWindow, bounds.x + QOR::gDesktopWidth / 2 - outerWidth / 2 + left,
                                  bounds.y + QOR::gDesktopHeight / 2 - outerHeight / 2 + top);
        }
        SDL_ShowWindow(sdlWindow);
    }
    UpdateMouseMapping();
}

void QCAppWindow::UpdateStyle() {
    if (fullscreen || !sdlWindow) return;
    SDL_SetWindowBordered(sdlWindow, caption ? SDL_TRUE : SDL_FALSE);
    SDL_SetWindowResizable(sdlWindow, resizable ? SDL_TRUE : SDL_FALSE);
}

void QCAppWindow::UpdateMouseMapping() {
    // Besides windowed mode this turns away sizes of zero or less, which the divisions below could
    // not take.
    if (!fullscreen || width <= 0 || height <= 0) return;
    if (width == QOR::gDesktopWidth && height == QOR::gDesktopHeight) {
        mouseScale = 1.0f;
        mouseOffsetX = 0.0f;
        mouseOffsetY = 0.0f;
        return;
    }
    const float desktopWidth = static_cast<float>(QOR::gDesktopWidth);
    const float desktopHeight = static_cast<float>(QOR::gDesktopHeight);
    // The smaller ratio fits the whole picture on the desktop: 1024 x 768 on 1920 x 1080 gives
    // 1.875 and 1.40625, so the scale is 1.40625, the picture 1440 x 1080, and the offsets 240 and
    // 0.
    const float scale = std::min(desktopWidth / static_cast<float>(width), desktopHeight / static_cast<float>(height));
    mouseScale = scale;
    mouseOffsetX = (desktopWidth - static_cast<float>(width) * scale) * 0.5f;
    mouseOffsetY = (desktopHeight - static_cast<float>(height) * scale) * 0.5f;
}

void QCAppWindow::SetTitle(const std::string& utf8) {
    // Without a window the title is dropped, not remembered.
    if (sdlWindow) SDL_SetWindowTitle(sdlWindow, utf8.c_str());
}

void QCAppWindow::ShowSystemCursor(bool shown) {
    systemCursorShown = shown;
    SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE);
}
