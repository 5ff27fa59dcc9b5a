#pragma once

#include <glm/glm.hpp>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
}

// The explosion of a shot where it lands: the effect at `point` through ParticleAutoKill, its up axis turned
// along `up` (when not zero); nothing for an empty path.
void ShowImpactEffect(std::string_view effectPath, glm::vec3 point, glm::vec3 up);

// Where a shell that entered the planet's shield or hull strikes: `radius` from the struck object's centre,
// on the side of the shell.
glm::vec3 ShellHitPoint(const engine::GameObject& struck, const engine::GameObject& shell, float radius);

// A shot's hit on what it struck, told by the struck object's name: the planet takes `damage` with
// `planetDamageType` and `planetCustom`, then ripples its shield at the point; the player's ship takes it
// with damage type 0 and no extras, then ripples its force field; any other unit takes it the same way
// through its Pawn, and one without a Pawn takes nothing. The shot's own object is the causer.
void StrikeByName(engine::GameObject& struck, engine::GameObject& shot, float damage, glm::vec3 point,
                  int planetDamageType, const std::vector<float>& planetCustom);
