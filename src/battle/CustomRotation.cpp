/*
 * Scales the speed by the frame time so that the turn does not depend on the frame rate: 30
 * degrees a second makes 0.5 degrees in a frame of 1/60 second.
 */
#include "battle/CustomRotation.h"

#include "battle/LocalSpin.h"
#include "engine/core/GameObject.h"

void CustomRotation::update(float deltaTime) {
    SpinLocally(gameObject().transform(), speed * deltaTime);
}
