#include "battle/RotateItem.h"

#include "battle/LocalSpin.h"
#include "engine/core/GameObject.h"

void RotateItem::update(float) {
    SpinLocally(gameObject().transform(), {0.0f, 0.0f, speed});
}
