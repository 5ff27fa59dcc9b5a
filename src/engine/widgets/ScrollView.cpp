/*
 * Clamps the scroll position to the unit square and makes copies whose content handle is empty.
 */
#include "engine/widgets/ScrollView.h"

namespace engine {

void ScrollView::setNormalizedPosition(glm::vec2 position) {
    normalizedPosition_ = glm::clamp(position, glm::vec2(0.0f), glm::vec2(1.0f));
}

std::shared_ptr<Component> ScrollView::clone() const {
    auto copy = std::make_shared<ScrollView>(*this);
    copy->content = {};
    return copy;
}

}  // namespace engine
