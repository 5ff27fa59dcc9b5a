#include "ui/Widgets.h"

#include "engine/animation/Animator.h"
#include "engine/widgets/Text.h"

void SetShown(const engine::ObjectHandle& object, bool shown) {
    if (engine::GameObject* target = object.get()) target->setActive(shown);
}

void PlayState(const engine::ObjectHandle& animator, std::string_view state, int layer) {
    if (auto* target = engine::componentOf<engine::Animator>(animator)) target->Play(state, layer, 0);
}

void SetText(const engine::ObjectHandle& object, std::string_view text) {
    if (auto* target = engine::componentOf<engine::Text>(object)) target->text = text;
}
