#pragma once
#include <cstdint>
#include <string>

struct SDL_Window;

// The one main window: a centred, fixed-size window or fullscreen, and the mapping of desktop
// mouse positions onto the logical screen when fullscreen is stretched. Owns SDL's video,
// events and timer subsystems for its lifetime.
class QCAppWindow {
public:
    QCAppWindow();
    ~QCAppWindow();
    QCAppWindow(const QCAppWindow&) = delete;
    QCAppWindow& operator=(const QCAppWindow&) = delete;

    // Creates the window with an OpenGL 3.3 core context's attributes (falling back to a window
    // without OpenGL), then applies the stored mode. Returns 1; trouble is only logged.
    int32_t Create(const std::string& title);
    // Stores the four values and applies them: fullscreen on the desktop's own mode when
    // stretched, otherwise a window of the size centred on the desktop.
    void SetMode(int32_t width, int32_t height, bool fullscreen, bool stretch);
    // Applies the windowed-mode decorations; nothing in fullscreen.
    void UpdateStyle();
    // Recomputes the letterbox of stretched fullscreen; nothing when windowed.
    void UpdateMouseMapping();
    void SetTitle(const std::string& utf8);
    void ShowSystemCursor(bool shown);

    SDL_Window* sdlWindow = nullptr;  // the renderer makes its context on it
    int32_t width = 1024;
    int32_t height = 768;
    bool fullscreen = false;
    // Windowed-mode decorations; nothing changes them. A Linux window manager offers the
    // minimise and maximise boxes from the window's resizability, so only caption and
    // resizable reach SDL.
    bool caption = true;
    bool resizable = false;
    bool minimizeBox = true;
    bool maximizeBox = false;
    bool systemCursorShown = true;
    float mouseScale = 1.0f;    // desktop pixels per logical pixel in stretched fullscreen
    float mouseOffsetX = 0.0f;  // desktop position of the logical screen's left edge
    float mouseOffsetY = 0.0f;  // and of its top edge
    bool stretch = false;
    bool hasFocus = false;  // the pump raises the focus hooks only when this changes
};

namespace QOR {
extern QCAppWindow* gWindow;
// The desktop size, measured when the window record is constructed.
extern int32_t gDesktopWidth;
extern int32_t gDesktopHeight;
}  // namespace QOR
