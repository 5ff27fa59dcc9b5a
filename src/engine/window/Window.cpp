/*
 * Opens an SDL window for the engine and runs the loop that feeds it input and time and paints it.
 * Each pass reads the window's sizes and hands waiting events to the input; then, unless the app
 * is quitting or away, it ticks the engine, draws and presents, in that order. Window, renderer,
 * text and painter are built one on another, so their order of declaration gives the right order
 * of teardown. Failing to get video, a window or a renderer returns 1 before sound is opened.
 */
#include "engine/window/Window.h"

#include <SDL.h>

#include <cstdlib>
#include <iostream>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/window/FrameClock.h"
#include "engine/core/Log.h"
#include "engine/audio/SdlAudioOutput.h"
#include "engine/window/WindowInput.h"
#include "engine/window/WindowRenderer.h"
#include "engine/window/WindowText.h"

namespace engine {
namespace {

// The window's first size: the engine's screen at the largest of these scales that fits the display.
glm::ivec2 firstWindowSize(const glm::vec2& screen) {
    SDL_Rect usable{0, 0, 0, 0};
    const float height = SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0
                             ? static_cast<float>(usable.h) * 0.9f
                             : screen.y * 0.5f;
    // With a screen 1920 high and 1040 usable pixels, height is 936 and the scale 0.4875; a taller
    // display stops at 0.5, which is also the result when the bounds cannot be read.
    const float scale = std::min(0.5f, height / screen.y);
    return {static_cast<int>(screen.x * scale), static_cast<int>(screen.y * scale)};
}

struct SdlVideo {
    bool ready = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    // SDL counts subsystem starts, so a quit must match a start that succeeded.
    ~SdlVideo() {
        if (ready) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

}  // namespace

bool hasDisplay() {
    // A variable that is set but empty counts as absent.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* value = std::getenv(name); value && *value) return true;
    return false;
}

int runWindow(Engine& engine, const WindowOptions& options) {
    // Declared first so that it is destroyed last, after the window and renderer that need the
    // video subsystem.
    SdlVideo video;
    if (!video.ready) {
        std::cerr << "idleshooter: cannot open a window: " << SDL_GetError() << "\n";
        return 1;
    }
    const glm::ivec2 size = firstWindowSize(engine.screenSize());
    std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> window(
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x,
                         size.y, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI),
        SDL_DestroyWindow);
    if (!window) {
        std::cerr << "idleshooter: cannot open a window: " << SDL_GetError() << "\n";
        return 1;
    }
    SDL_Renderer* made =
        SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!made) made = SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE);
    std::unique_ptr<SDL_Renderer, void (*)(SDL_Renderer*)> renderer(made, SDL_DestroyRenderer);
    if (!renderer) {
        std::cerr << "idleshooter: cannot draw in the window: " << SDL_GetError() << "\n";
        return 1;
    }

    const WindowFonts fonts = WindowFonts::find();
    if (const std::string missing = fonts.missing(); !missing.empty())
        std::cerr << "idleshooter: " << missing << "\n";
    WindowText text(renderer.get(), fonts);
    WindowRenderer painter(renderer.get(), options.shapes, &text);
    if (auto audio = SdlAudioOutput::open(engine.resources())) engine.setAudioOutput(std::move(audio));

    WindowInput input;
    FrameClock clock;
    while (!input.quitting()) {
        int w = 0;
        int h = 0;
        // Read again on each pass because the window can be resized at any time.
        SDL_GetRendererOutputSize(renderer.get(), &w, &h);
        int windowW = 0;
        int windowH = 0;
        SDL_GetWindowSize(window.get(), &windowW, &windowH);
        // Mouse points are in window units, drawing in the renderer's pixels (more on a high-density
        // display).
        const WindowViewport pointer{engine.screenSize(),
                                     {static_cast<float>(windowW), static_cast<float>(windowH)}};
        SDL_Event event;
        // Taken before the events are handled, so that a return to the foreground in this pass can
        // be noticed below. While away, the wait of up to 100 ms keeps the loop from spinning.
        const bool wasAway = input.inBackground();
        if (wasAway ? SDL_WaitEventTimeout(&event, 100) : SDL_PollEvent(&event)) {
            // The wait or poll above has already filled the first event, so it is handled before
            // the next one is fetched.
            do input.handle(event, engine, pointer);
            while (SDL_PollEvent(&event));
        }
        if (input.quitting()) break;
        if (input.inBackground()) continue;
        if (wasAway) clock.restart();
        engine.tick(clock.nextStep());
        painter.draw(engine, {static_cast<float>(w), static_cast<float>(h)});
        SDL_RenderPresent(renderer.get());
    }
    // The engine belongs to the caller and outlives this call, so it gets a silent output in place
    // of the device's.
    engine.setAudioOutput(std::make_unique<SilentAudioOutput>());
    return 0;
}

}  // namespace engine
