#pragma once

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

// The main scene's widgets of the boost panel: its button on the main screen under `canvas` and the panel
// itself, hidden, under the pop-up parent `popups`.
void BuildBuffPopUp(engine::Engine& engine, engine::GameObject& canvas, engine::GameObject& popups);

