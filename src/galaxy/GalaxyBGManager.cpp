/*
 * Shifts each background layer against the map content every frame, by its own rate, which gives
 * the galaxy depth.
 */
#include "galaxy/GalaxyBGManager.h"

#include "galaxy/Galaxy3D.h"

void GalaxyBGManager::update(float) {
    const Galaxy3D* map = Galaxy3D::_instance;
    const engine::GameObject* content = map ? map->galaxyContent.get() : nullptr;
    if (!enable || !content) return;
    const glm::vec3 c = content->transform().localPosition();
    const glm::vec2 q = map->contentPivot;
    for (size_t i = 0; i < bgList.size() && i < bgOffsetRate.size(); ++i) {
        engine::GameObject* layer = bgList[i].get();
        if (!layer) continue;
        // Layers keep their pivot at the centre of the canvas.
        const float r = bgOffsetRate[i];
        // The pivot term cancels SetPivot()'s shift at scale 1: position 512 with pivot 0.75 gives
        // 512 - 512 = 0, so the layer stays put.
        layer->transform().setLocalPosition({-r * (c.x + (0.5f - q.x) * Galaxy3D::kCanvasSize),
                                             -r * (c.y + (0.5f - q.y) * Galaxy3D::kCanvasSize),
                                             layer->transform().localPosition().z});
    }
}
