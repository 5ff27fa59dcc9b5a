/*
 * Waits while the animator is absent or in another state, then destroys the parent once the
 * watched state reaches kOverAt.
 */
#include "battle/OnParticleOver.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"

void OnParticleOver::update(float) {
    const auto* animator = gameObject().getComponent<engine::Animator>();
    if (!animator || !animator->isInState(layer, state) || animator->normalizedTime(layer) < kOverAt) return;
    if (engine::GameObject* parent = gameObject().parent()) parent->destroy();
}
