#include "battle/ScreenClicK.h"

#include "engine/core/Engine.h"

void ScreenClicK::Clone_ClickLock(glm::vec3 point) {
    const engine::GameObject* original = ClickLock.get();
    if (!original) return;
    engine::GameObject& marker = engine().instantiate(*original, ClickLock_Parent.get());
    marker.setActive(true);
    marker.transform().setPosition(point);
    marker.transform().setLocalScale(glm::vec3(1.0f));
    marker.destroy(kMarkerLife);
}
