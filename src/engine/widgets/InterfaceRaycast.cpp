#include "engine/widgets/InterfaceRaycast.h"

#include "engine/core/Engine.h"
#include "engine/widgets/Image.h"

namespace engine {

void raycastInterface(Engine& engine, const glm::vec2& point, std::vector<GameObject*>& hits) {
    hits.clear();
    engine.interfaceImages().forEach([&](Image& image) {
        GameObject& object = image.gameObject();
        if (image.enabled() && image.raycastTarget && image.screenRect && object.activeInHierarchy() &&
            !object.isDestroyed() && image.screenRect->contains(point))
            hits.push_back(&object);
    });
}

}  // namespace engine
