#pragma once

#include <string>

#include "engine/window/SceneShapes.h"

namespace engine {

class Engine;

struct WindowOptions {
    std::string title = "idleshooter";
    SceneShapeRules shapes;
};

// Whether a desktop display is there to open a window on ($DISPLAY or $WAYLAND_DISPLAY).
bool hasDisplay();

// Plays `engine` in a desktop window until it is closed: each frame takes the window's events, ticks the
// engine by the real time passed (at most Engine::kMaxFrameStep), draws it and shows it at the display's
// rate. While the app is in the background the engine is not ticked. Sound plays through the default
// device when there is one. 0 when closed, 1 when no window could be opened (with a line on stderr).
int runWindow(Engine& engine, const WindowOptions& options);

}  // namespace engine
