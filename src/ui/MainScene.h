#pragma once

namespace engine {
class Engine;
}

// "MainScene": the main screen's holders and widgets, with the names and wiring the game code expects.
void BuildMainScene(engine::Engine& engine);
