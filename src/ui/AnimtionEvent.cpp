/*
 * Hides the pop-ups when their close animation ends, in two passes: the masks are collected first,
 * then the other children are switched off unless a mask holds them.
 */
#include "ui/AnimtionEvent.h"

#include <algorithm>
#include <vector>

#include "rewards/BoxMaskControl.h"

void AnimtionEvent::CloseAllPopup() {
    engine::GameObject* parent = PopUp.get();
    if (!parent) return;
    std::vector<BoxMaskControl*> masks;
    for (engine::GameObject* child : parent->children())
        if (auto* mask = child->getComponent<BoxMaskControl>()) masks.push_back(mask);
    for (engine::GameObject* child : parent->children()) {
        if (child->getComponent<BoxMaskControl>()) continue;
        const bool held =
            std::ranges::any_of(masks, [&](const BoxMaskControl* m) { return m->Holds(*child); });
        if (!held) child->setActive(false);
    }
    // Rearmed last, after the holds have been read.
    for (BoxMaskControl* mask : masks) mask->Rearm();
}
