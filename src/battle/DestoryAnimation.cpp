/*
 * Destroys the whole object that carries the component once DestoryThisAnimation is called.
 */
#include "battle/DestoryAnimation.h"

#include "engine/core/GameObject.h"

void DestoryAnimation::DestoryThisAnimation() {
    gameObject().destroy();
}
