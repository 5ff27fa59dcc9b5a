#pragma once

#include <glm/glm.hpp>
#include <vector>

namespace engine {

class Engine;
class GameObject;

// The layer named "UI": interface elements live on it.
inline constexpr int kUiLayer = 5;

// The interface elements under a screen point (pixels from the bottom left): the objects of the enabled
// images, active in the hierarchy, that take touches (`raycastTarget`) and whose screen rect holds the
// point, in creation order. `hits` is cleared first and may be kept by the caller from press to press.
void raycastInterface(Engine& engine, const glm::vec2& point, std::vector<GameObject*>& hits);

}  // namespace engine
