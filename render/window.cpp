#include "render/window.h"

#include <SDL2/SDL.h>

#ifdef __SANITIZE_ADDRESS__
#include <dlfcn.h>
#include <link.h>

#include "render/lsan_suppressions.h"

// Read by the leak check at exit; the list names system libraries only.
extern "C" const char* __lsan_default_suppressions() {
    return kLeakSuppressions;
}
#endif

#include <cstdlib>
#include <cstring>

#include "engine/core/debug.h"
#include "engine/core/screen.h"
#include "render/gl/gl_api.h"
#include "render/gl/software_gl.h"

namespace render {

struct Window::Sdl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    ~Sdl() {
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

namespace {

bool IsInvisibleDriver(const char* driver) {
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0 ||
                      std::strcmp(driver, "evdev") == 0);
}

// SDL quietly falls back to its offscreen driver when there is no display; a user who asked for a
// window must hear about that instead of getting an invisible game. Asking for it by name is fine.
bool DriverChosenByUser(const char* driver) {
    const char* requested = std::getenv("SDL_VIDEODRIVER");
    return requested && driver && std::strcmp(requested, driver) == 0;
}

// The GL driver unloads its libraries at exit, before the leak check runs; the leaks it keeps would then
// come from no known library and no suppression could name them. Sanitized builds keep every library
// loaded so far in memory to the end.
void KeepLoadedLibrariesForTheLeakCheck() {
#ifdef __SANITIZE_ADDRESS__
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            if (info->dlpi_name && *info->dlpi_name)
                dlopen(info->dlpi_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
#endif
}

}  // namespace

Window::OpenResult Window::Open(const WindowOptions& options) {
    OpenResult result;
    if (options.offscreen) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    // A phone game: keep running when the window is covered and do not block the screensaver forever.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        result.failure = options.offscreen ? Failure::NoContext : Failure::NoDisplay;
        result.message = std::string("cannot start SDL video: ") + SDL_GetError();
        return result;
    }
    auto sdl = std::make_unique<Sdl>();
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!options.offscreen && IsInvisibleDriver(driver) && !DriverChosenByUser(driver)) {
        result.failure = Failure::NoDisplay;
        result.message = "no display found (DISPLAY and WAYLAND_DISPLAY lead nowhere)";
        return result;
    }

    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.offscreen) flags |= SDL_WINDOW_HIDDEN;
    // A shown window asks for four samples a pixel; where the driver has no such format it opens without.
    // Offscreen windows leave it to the renderer's own multisampled target.
    const bool multisample = !options.offscreen;
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, multisample ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, multisample ? 4 : 0);
    auto create = [&] {
        return SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                std::max(1, options.width), std::max(1, options.height), flags);
    };
    sdl->window = create();
    if (multisample) {
        if (sdl->window) sdl->context = SDL_GL_CreateContext(sdl->window);
        bool reopen = !sdl->context;
        if (reopen) {
            engine::Debug::Logf("no multisampled GL window here ({}); opening one without", SDL_GetError());
        } else if (const std::string name = gl::CurrentRendererName(); gl::IsSoftwareRasterizer(name)) {
            // Four samples a pixel cost a software rasteriser 15-20 ms a frame, the whole frame budget.
            engine::Debug::Logf("software GL ({}): the window draws without 4x multisampling", name);
            reopen = true;
            KeepLoadedLibrariesForTheLeakCheck();  // the driver would unload with this first context
            SDL_GL_DeleteContext(sdl->context);
            sdl->context = nullptr;
        }
        if (reopen) {
            if (sdl->window) SDL_DestroyWindow(sdl->window);
            SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
            SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
            sdl->window = create();
        }
    }
    if (!sdl->window) {
        result.failure = Failure::NoContext;
        result.message = std::string("cannot open a window: ") + SDL_GetError();
        return result;
    }
    if (!sdl->context) sdl->context = SDL_GL_CreateContext(sdl->window);
    if (!sdl->context) {
        result.failure = Failure::NoContext;
        result.message = std::string("cannot create an OpenGL 3.3 core context: ") + SDL_GetError();
        return result;
    }
    SDL_GL_MakeCurrent(sdl->window, sdl->context);
    KeepLoadedLibrariesForTheLeakCheck();

    std::unique_ptr<Window> window(new Window());
    window->sdl_ = std::move(sdl);
    window->offscreen_ = options.offscreen || IsInvisibleDriver(driver);
    window->softwareGl_ = multisample && gl::IsSoftwareRasterizer(gl::CurrentRendererName());
    if (options.vsync && !window->offscreen_) {
        // Adaptive first (late frames tear rather than halve the rate), then plain vsync.
        window->vsync_ = SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
    } else {
        SDL_GL_SetSwapInterval(0);
    }
    window->RefreshScreenSize();
    engine::Debug::Logf("window: {} x {} drawable pixels, video driver {}, vsync {}", window->drawableWidth_,
                        window->drawableHeight_, driver ? driver : "?", window->vsync_ ? "on" : "off");
    result.window = std::move(window);
    return result;
}

Window::~Window() = default;

void Window::Swap() {
    SDL_GL_SwapWindow(sdl_->window);
}

void Window::RefreshScreenSize() {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(sdl_->window, &w, &h);
    drawableWidth_ = std::max(1, w);
    drawableHeight_ = std::max(1, h);
    engine::Screen::width = drawableWidth_;
    engine::Screen::height = drawableHeight_;
    float ddpi = 0;
    const int display = SDL_GetWindowDisplayIndex(sdl_->window);
    if (display >= 0 && SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) == 0 && ddpi > 0)
        engine::Screen::dpi = ddpi * pixelScaleX();
}

float Window::pixelScaleX() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(sdl_->window, &w, &h);
    return w > 0 ? static_cast<float>(drawableWidth_) / w : 1.f;
}

float Window::pixelScaleY() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(sdl_->window, &w, &h);
    return h > 0 ? static_cast<float>(drawableHeight_) / h : 1.f;
}

uint32_t Window::id() const {
    return SDL_GetWindowID(sdl_->window);
}

}  // namespace render
