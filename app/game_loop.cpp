/*
 * Runs the game until something asks it to stop, in a window or without one, and turns the outcome
 * into an exit code. Both loops set up their output, call startGame, and then repeat driver,
 * Engine::Tick, driver until ShouldStop or the driver ends the run. The windowed loop takes its
 * time step from the pacer and reads the screenshot inside the loop; the headless one computes its
 * step and draws a single picture after the last tick. In both, a failed screenshot outweighs the
 * driver's exit code.
 */
#include "app/game_loop.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <memory>

#include "engine/audio/audio_settings.h"
#include "engine/core/core.h"
#include "engine/core/screen.h"
#include "render/audio_device.h"
#include "render/frame_pacer.h"
#include "render/input_pump.h"
#include "render/scene_renderer.h"
#include "render/window.h"

namespace app {
namespace {

std::atomic<bool> gInterrupted{false};

// Sets a flag and nothing more, so the tick in progress finishes and the code after the headless
// loop still saves the screenshot and calls Finish.
void OnInterrupt(int) {
    gInterrupted = true;
}

// Asked with the number of ticks already run: a limit of 3 is not reached at 2 but is at 3, and a
// limit of 0 stops the run before its first tick.
bool ShouldStop(const LaunchOptions& options, int framesDone) {
    return engine::Application::quitRequested || gInterrupted ||
           (options.frames && framesDone >= *options.frames);
}

// The frame length a headless run steps by: the target rate's, or 60 per second without one.
float HeadlessDeltaTime() {
    // A target rate of 50 gives steps of 0.02 s; zero or a negative rate takes the fallback, which
    // also avoids dividing by zero.
    const int rate = engine::Application::targetFrameRate;
    return rate > 0 ? 1.f / static_cast<float>(rate) : 1.f / 60.f;
}

bool SaveScreenshot(const render::SceneRenderer& renderer, const std::filesystem::path& path, int width,
                    int height) {
    std::string error;
    if (!render::WritePng(path, renderer.ReadPixels(width, height), &error)) {
        engine::Debug::LogErrorf("screenshot not written: {}", error);
        return false;
    }
    engine::Debug::Logf("screenshot: {} ({} x {})", path.string(), width, height);
    return true;
}

}  // namespace

int RunWindowed(const LaunchOptions& options, const GameStarter& startGame, FrameDriver* driver) {
    auto opened = render::Window::Open(render::WindowOptions{});
    if (!opened.window) {
        if (opened.failure == render::Window::Failure::NoDisplay) {
            std::fprintf(stderr,
                         "robot-arena: %s. To run without a window, add --headless (for example "
                         "'robot-arena --headless --frames 600'), or start it under a virtual display "
                         "with 'xvfb-run robot-arena'.\n",
                         opened.message.c_str());
            return kExitUsage;
        }
        std::fprintf(stderr, "robot-arena: %s\n", opened.message.c_str());
        return kExitFailed;
    }
    render::Window& window = *opened.window;
    render::SceneRenderer renderer;
    if (!renderer.Init()) {
        std::fprintf(stderr, "robot-arena: this OpenGL cannot run the game's shaders (see the log)\n");
        return kExitFailed;
    }
    // Software GL smooths the shown frames more cheaply than with four samples a pixel (see Window::Open).
    if (window.softwareGl()) renderer.SetAntialiasing(render::gl::Antialiasing::EdgeFilter);
    render::InputPump input(window);
    render::AudioDevice audio;
    audio.Open();
    // Comes after the window and renderer have had their chance to fail, because startGame claims
    // the data directory and opens the log. If it fails, neither the loop nor the driver's Finish
    // runs.
    if (const StartResult start = startGame(); start.exitCode != kExitOk) return start.exitCode;
    renderer.InstallRenderHook();

    render::FramePacer pacer;
    int frames = 0;
    bool screenshotOk = true;
    float dt = 1.f / 60.f;
    while (!ShouldStop(options, frames)) {
        input.Pump();
        if (engine::Application::quitRequested) break;
        if (driver) driver->BeforeFrame();
        engine::Engine::Tick(dt);
        ++frames;
        // Asked before the swap, since the driver's answer helps decide whether this is the last
        // frame and so the one to read.
        const bool driverDone = driver && !driver->AfterFrame();
        // The back buffer holds this frame until the swap: read it now if it is the last one.
        if (options.screenshot && (driverDone || ShouldStop(options, frames))) {
            // One frame costs nothing to draw again at four samples a pixel.
            if (window.softwareGl()) {
                renderer.SetAntialiasing(render::gl::Antialiasing::Multisample);
                renderer.DrawScene(window.drawableWidth(), window.drawableHeight());
            }
            screenshotOk = SaveScreenshot(renderer, *options.screenshot, window.drawableWidth(),
                                          window.drawableHeight());
        }
        window.Swap();
        if (driverDone) break;
        dt = pacer.WaitForNextFrame();
    }
    renderer.RemoveRenderHook();
    audio.Close();
    engine::Debug::Logf("stopped after {} frames", frames);
    const int driverCode = driver ? driver->Finish() : kExitOk;
    return screenshotOk ? driverCode : kExitFailed;
}

int RunHeadless(const LaunchOptions& options, const GameStarter& startGame, FrameDriver* driver) {
    std::signal(SIGINT, OnInterrupt);
    std::signal(SIGTERM, OnInterrupt);
    engine::Screen::width = 540;
    engine::Screen::height = 960;
    engine::AudioSettings::SetDeviceAttached(false);

    // A screenshot needs GL even without a window: SDL's offscreen driver on Mesa's EGL. Opened before the
    // run so a missing driver is reported at once, not after the last frame.
    std::unique_ptr<render::Window> offscreen;
    // Declared after the window so that it is destroyed first on every way out, while the window
    // still exists.
    std::unique_ptr<render::SceneRenderer> renderer;
    bool screenshotOk = true;
    if (options.screenshot) {
        render::WindowOptions windowOptions;
        windowOptions.offscreen = true;
        auto opened = render::Window::Open(windowOptions);
        if (opened.window) {
            renderer = std::make_unique<render::SceneRenderer>();
            if (renderer->Init()) {
                // Kept only when the renderer started too, so after this block both pointers are
                // set or both are null.
                offscreen = std::move(opened.window);
            } else {
                renderer.reset();
            }
        }
        if (!offscreen) {
            std::fprintf(stderr,
                         "robot-arena: --screenshot in a headless run needs offscreen OpenGL (Mesa's EGL, "
                         "Debian packages libegl-mesa0 and libgl1-mesa-dri): %s; running without a "
                         "screenshot\n",
                         opened.message.empty() ? "the renderer did not start" : opened.message.c_str());
            // The run goes on, but this flag makes it end with kExitFailed even if the driver
            // succeeds.
            screenshotOk = false;
        }
        // The window's size is the drawable one; the headless screen stays the phone's.
        engine::Screen::width = 540;
        engine::Screen::height = 960;
    }

    if (const StartResult start = startGame(); start.exitCode != kExitOk) return start.exitCode;
    int frames = 0;
    while (!ShouldStop(options, frames)) {
        if (driver) driver->BeforeFrame();
        // The step is worked out again for each tick, so a target rate changed by the game counts
        // from the next one.
        engine::Engine::Tick(HeadlessDeltaTime());
        ++frames;
        if (driver && !driver->AfterFrame()) break;
    }
    if (renderer) {
        // A renderer exists here only if a screenshot was asked for, which is what makes
        // *options.screenshot valid. This mode installs no render hook, so the picture is drawn
        // explicitly.
        renderer->DrawScene(engine::Screen::width, engine::Screen::height);
        screenshotOk =
            SaveScreenshot(*renderer, *options.screenshot, engine::Screen::width, engine::Screen::height);
    }
    engine::Debug::Logf("stopped after {} frames", frames);
    const int driverCode = driver ? driver->Finish() : kExitOk;
    return screenshotOk ? driverCode : kExitFailed;
}

}  // namespace app
