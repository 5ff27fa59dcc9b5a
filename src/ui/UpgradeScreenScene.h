#pragma once

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

class UIScene;

// Builds the upgrade screen under the main canvas, hidden: its layer with the mask, the tabbed screen with
// its row templates and equip strips; its detail pop-ups and the slot-unlock dialog go under the pop-up
// parent, over its mask. Wires the layer into the widget holder and the canvas's screen animations.
void BuildUpgradeScreen(engine::Engine& engine, engine::GameObject& canvas, engine::GameObject& popUps,
                        UIScene& scene);
