#pragma once

#include <string_view>

namespace engine {
class Animator;
class Engine;
class GameObject;
}  // namespace engine

// A card-opening screen (OpenBox) under `parent`, hidden: its chest animations, big card, grid, tap target
// and detail card. Its host shows it; the end of `closeState` on `closer` (the host's closing animation)
// hides it again.
engine::GameObject& BuildCardScreen(engine::Engine& engine, engine::GameObject& parent,
                                    engine::Animator& closer, std::string_view closeState);
