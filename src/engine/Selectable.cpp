/*
 * Input needs all three: the flag, an enabled component, an active hierarchy.
 */
#include "engine/Selectable.h"

#include "engine/GameObject.h"

namespace engine {

bool Selectable::acceptsInput() const {
    return interactable && enabled() && gameObject().activeInHierarchy();
}

}  // namespace engine
