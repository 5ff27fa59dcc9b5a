/*
 * Switches off the object's button and makes its image clear and deaf to touches, passing over
 * whichever component is absent.
 */
#include "battle/Mist.h"

#include "engine/core/GameObject.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"

void Mist::started() {
    if (auto* button = gameObject().getComponent<engine::Button>()) button->setEnabled(false);
    if (auto* image = gameObject().getComponent<engine::Image>()) {
        image->raycastTarget = false;
        image->color.a = 0.0f;
    }
}
