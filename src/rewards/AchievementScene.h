#pragma once

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

// The achievement toast under the main canvas.
void BuildAchievementToast(engine::Engine& engine, engine::GameObject& canvas);
// The handbook screen, hidden, on its own canvas: its switcher (HandBookManager) with a close control and
// the achievement page with its list, coin flight and card-opening screen. `mainCanvas` is the canvas the
// screen turns off while it is open.
engine::GameObject& BuildHandBookScreen(engine::Engine& engine, engine::GameObject& mainCanvas);
