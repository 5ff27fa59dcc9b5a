#pragma once

#include "engine/core/Engine.h"
#include "engine/window/SceneShapes.h"

// The shapes the window draws for the game's objects: the planets, inhabitants, airships, shots, beams
// and effects by their templates, the player's ship by name.
engine::SceneShapeRules GameShapes();

// Plays the game in a desktop window on the real clock until the window is closed.
int RunWindow(engine::EngineSettings settings);
