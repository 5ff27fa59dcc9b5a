/*
 * Decides whether a widget takes input; Button and Toggle ask this in click().
 */
#include "engine/widgets/Selectable.h"

#include "engine/core/GameObject.h"

namespace engine {

bool Selectable::acceptsInput() const {
    return interactable && enabled() && gameObject().activeInHierarchy();
}

}  // namespace engine
