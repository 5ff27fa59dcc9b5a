#pragma once

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

// The battle of the main scene: the camera rig, the content registry, the planet, the player's ship and
// the battle's widgets under the main canvas. The camera rig sits at the origin looking along +Z: a
// planet settles 40 units ahead.
void BuildBattleScene(engine::Engine& engine, engine::GameObject& canvas);
