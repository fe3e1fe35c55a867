#include "engine/app/AppLoop.h"

#include "engine/app/FramePacer.h"
#include "engine/app/QuitSignals.h"
#include "engine/app/UrlOpener.h"
#include "engine/app/WindowEventHandler.h"
#include "engine/audio/Audio.h"
#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/HeapPolicy.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Graphics.h"
#include "engine/render/Screen.h"
#include "engine/render/SdlRenderBackend.h"

#include <SDL.h>

#include <cstdio>
#include <memory>

namespace engine {

namespace {

// --screen is the window's size; the game sees the view the window shows (pillarboxed beyond 3:4), and the safe
// area's bands are cut from that view.
bool ApplyScreen(const AppOptions& options, const std::string& program) {
    if (!Screen::SetWindowSize(options.screenWidth, options.screenHeight) ||
        !Screen::SetSafeAreaInsets(options.safeTop, options.safeBottom)) {
        std::fprintf(stderr, "%s: the screen %dx%d with safe-area bands %d,%d cannot be used\n", program.c_str(),
                     options.screenWidth, options.screenHeight, options.safeTop, options.safeBottom);
        return false;
    }
    return true;
}

bool RunLimitReached(const AppOptions& options, int frames) {
    return options.frames > 0 && frames >= options.frames;
}

// A quit signal ends the run as a window close does: the application pause now, the quit hooks after the loop.
bool QuitSignalTaken() {
    if (!QuitSignals::Received())
        return false;
    Application::SetPaused(true);
    return true;
}

// The frame last built, drawn again and saved: a frame skipped as unchanged leaves the same picture. False, said on
// stderr, when it cannot be written.
bool WriteScreenshot(const std::string& program, const std::string& file) {
    std::string error;
    Graphics::backend().Present(Graphics::lastDrawList());
    auto frame = Graphics::backend().ReadPixels();
    if (!frame || !frame->SavePng(file, &error)) {
        std::fprintf(stderr, "%s: cannot write the screenshot %s: %s\n", program.c_str(), file.c_str(),
                     frame ? error.c_str() : "no frame was drawn");
        return false;
    }
    return true;
}

// The screenshot of the run: none yet, written (by the game's request during the run), or failed.
enum class Shot { Pending, Written, Failed };

void RunHeadless(const AppOptions& options, const AppLoop::Setup& setup, Shot* shot) {
    for (int frames = 0; !Application::isQuitRequested() && !RunLimitReached(options, frames); ++frames) {
        if (QuitSignalTaken())
            break;
        Engine::Step(1);
        if (!options.screenshot.empty() && *shot == Shot::Pending && setup.screenshotNow && setup.screenshotNow())
            *shot = WriteScreenshot(setup.programName, options.screenshot) ? Shot::Written : Shot::Failed;
    }
}

void RunWindowed(const AppOptions& options) {
    SteadyClock clock;
    Engine::SetClock(&clock);
    WindowEventHandler events;
    FramePacer pacer(clock, [](double seconds, bool wakeOnEvent) {
        const auto wait = static_cast<Uint32>(seconds * 1000.0);
        if (wakeOnEvent) {
            return SDL_WaitEventTimeout(nullptr, static_cast<int>(wait)) == 1;
        }
        SDL_Delay(wait);
        return false;
    });
    for (int frames = 0; !Application::isQuitRequested() && !RunLimitReached(options, frames); ++frames) {
        SDL_Event event;
        bool evented = false;
        while (SDL_PollEvent(&event) != 0) {
            events.Handle(event);
            evented = true;
        }
        if (events.closing() || QuitSignalTaken()) {
            break;
        }
        Engine::Frame();
        pacer.AfterFrame(evented, Graphics::lastFrameChange(), Time::targetFrameRate());
    }
    Engine::SetClock(nullptr);
}

} // namespace

int AppLoop::Run(const AppOptions& options, const Setup& setup) {
    const std::string& program = setup.programName;
    // Art is decoded and let go all through a run: what is freed must leave the resident size.
    HeapPolicy::Apply();
    if (!ApplyScreen(options, program)) {
        return 1;
    }
    std::string error;
    SdlRenderBackend* window = nullptr;
    if (!options.screenshot.empty()) {
        // The picture is the whole window's, bars included.
        auto offscreen = SdlRenderBackend::CreateOffscreen(Screen::width(), Screen::height(), &error,
                                                           Screen::windowWidth(), Screen::windowHeight());
        if (!offscreen) {
            std::fprintf(stderr, "%s: cannot draw offscreen: %s\n", program.c_str(), error.c_str());
            return 1;
        }
        Graphics::SetBackend(std::move(offscreen));
    } else if (!options.headless) {
        auto windowed = SdlRenderBackend::CreateWindowed(setup.windowTitle, Screen::width(), Screen::height(), &error,
                                                         Screen::windowWidth(), Screen::windowHeight());
        if (!windowed) {
            std::fprintf(stderr,
                         "%s: no display to open a window on (%s). Run with --headless to play without a window.\n",
                         program.c_str(), error.c_str());
            return 1;
        }
        if (float dpi = 0.0f; SDL_GetDisplayDPI(0, nullptr, nullptr, &dpi) == 0) {
            Screen::SetDpi(dpi);
        }
        window = windowed.get();
        Graphics::SetBackend(std::move(windowed));
    } else {
        Graphics::SetBackend(nullptr);
    }
    UrlOpener::SetMode(window != nullptr ? UrlOpener::Mode::Desktop : UrlOpener::Mode::Record);
    // Sound only with a window: headless and screenshot runs play on the null back end.
    Audio::Open(window == nullptr);
    Graphics::EnsureRenderHook();
    Input::Install();
    // After the back end, whose library may have put handlers of its own in place.
    QuitSignals::Install();

    if (setup.buildScene) {
        setup.buildScene();
    }
    Shot shot = Shot::Pending;
    if (window != nullptr) {
        RunWindowed(options);
    } else {
        RunHeadless(options, setup, &shot);
    }
    Application::Quit();
    QuitSignals::Uninstall();

    int code = 0;
    // The last frame, whatever ended the run, unless the game has had its frame written.
    if (!options.screenshot.empty() && shot == Shot::Pending)
        shot = WriteScreenshot(program, options.screenshot) ? Shot::Written : Shot::Failed;
    if (shot == Shot::Failed)
        code = 1;
    // The game's own status (a check's outcome), read before the shutdown resets the engine.
    if (code == 0) {
        code = Application::ExitCode();
    }
    Engine::Shutdown();
    Audio::Reset();
    Graphics::Reset();
    return code;
}

} // namespace engine
