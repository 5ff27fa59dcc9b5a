/*
 * Works the texture offset out from the engine's clock instead of summing frame times, so lines of
 * equal uvSpeed scroll in step.
 */
#include "battle/LineRenderAnim.h"

#include "engine/core/Engine.h"

void LineRenderAnim::update(float) {
    UVOffset(-static_cast<float>(engine().time() * uvSpeed));
}

std::shared_ptr<engine::Component> LineRenderAnim::clone() const {
    auto copy = std::make_shared<LineRenderAnim>();
    copy->uvSpeed = uvSpeed;
    return copy;
}

void LineRenderAnim::UVOffset(float offset) {
    mainTexOffset = {offset, 1.0f};
}
