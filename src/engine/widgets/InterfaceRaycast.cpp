#include "engine/widgets/InterfaceRaycast.h"

#include "engine/core/Engine.h"
#include "engine/widgets/Image.h"

namespace engine {

void raycastInterface(Engine& engine, const glm::vec2& point, std::vector<GameObject*>& hits) {
    hits.clear();
    // Few images have a screen rect and fewer hold the point: those tests come first.
    engine.interfaceImages().forEach([&](Image& image) {
        if (!image.screenRect || !image.screenRect->contains(point)) return;
        GameObject& object = image.gameObject();
        if (image.raycastTarget && image.enabled() && object.activeInHierarchy() && !object.isDestroyed())
            hits.push_back(&object);
    });
}

}  // namespace engine
