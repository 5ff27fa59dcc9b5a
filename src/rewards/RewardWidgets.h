#pragma once

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

// The main scene's widgets of the boost panel: its button on the main screen under `canvas` and the panel
// itself, hidden, under the pop-up parent `popups`.
void BuildBuffPopUp(engine::Engine& engine, engine::GameObject& canvas, engine::GameObject& popups);

// The random-events interface under `canvas`: the event button with its badge, the list panel with its
// row template, the detail window and the toast template; the list and the detail window hidden.
void BuildEventWindows(engine::Engine& engine, engine::GameObject& canvas);
