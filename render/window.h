#pragma once
// The SDL window and its OpenGL context. The rest of the game sees only its drawable size (in
// engine::Screen) and never SDL itself.
#include <cstdint>
#include <memory>
#include <string>

namespace render {

struct WindowOptions {
    std::string title = "Robot Arena";
    int width = 540;  // window points; portrait like the phone the game was laid out for
    int height = 960;
    bool offscreen = false;  // SDL's offscreen driver (Mesa EGL): no display needed, nothing shown
    bool vsync = true;
};

class Window {
public:
    enum class Failure { None, NoDisplay, NoContext };
    struct OpenResult {
        std::unique_ptr<Window> window;
        Failure failure = Failure::None;
        std::string message;  // why it failed, for the user
    };
    // Opens SDL video, a resizable high-DPI window and an OpenGL 3.3 core context, and sets Screen's size.
    // Without a real display (and without offscreen) fails with NoDisplay instead of falling back to an
    // invisible window.
    static OpenResult Open(const WindowOptions& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Shows the frame just drawn.
    void Swap();
    // Re-reads the drawable size (after a resize or a move to another display) into engine::Screen.
    void RefreshScreenSize();
    int drawableWidth() const { return drawableWidth_; }
    int drawableHeight() const { return drawableHeight_; }
    // Drawable pixels per window point (2 on a high-DPI display), for mouse coordinates.
    float pixelScaleX() const;
    float pixelScaleY() const;
    uint32_t id() const;
    bool offscreen() const { return offscreen_; }
    bool vsync() const { return vsync_; }
    // A shown window on a software rasteriser, opened without multisampling to hold the frame rate.
    bool softwareGl() const { return softwareGl_; }

private:
    Window() = default;
    struct Sdl;
    std::unique_ptr<Sdl> sdl_;
    int drawableWidth_ = 0;
    int drawableHeight_ = 0;
    bool offscreen_ = false;
    bool vsync_ = false;
    bool softwareGl_ = false;
};

}  // namespace render
