/*
 * Lets UI code address scene widgets by handle without checking for them first, and builds new
 * widgets in code. The setters look up the object or its component again on each call and do
 * nothing when it is missing, so a widget without that component is skipped silently. The builders
 * stack on one another: a button is an image widget with a button component added, and an image is
 * a bare child object with an image component.
 */
#include "ui/Widgets.h"

#include "engine/animation/Animator.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"

void SetShown(const engine::ObjectHandle& object, bool shown) {
    if (engine::GameObject* target = object.get()) target->setActive(shown);
}

void PlayState(const engine::ObjectHandle& animator, std::string_view state, int layer) {
    // The final 0 is the start time, so asking for a state that is already playing starts it over.
    if (auto* target = engine::componentOf<engine::Animator>(animator)) target->Play(state, layer, 0);
}

void SetText(const engine::ObjectHandle& object, std::string_view text) {
    if (auto* target = engine::componentOf<engine::Text>(object)) target->text = text;
}

void SetSprite(const engine::ObjectHandle& object, std::string_view sprite) {
    if (auto* image = engine::componentOf<engine::Image>(object)) image->sprite = sprite;
}

void SetMaterial(const engine::ObjectHandle& object, std::string_view material) {
    auto* image = engine::componentOf<engine::Image>(object);
    // Writes on a real change only, so a caller may set the same material repeatedly without
    // touching the image.
    if (image && image->material != material) image->material = material;
}

void SetTextColor(const engine::ObjectHandle& object, const glm::vec4& color) {
    if (auto* text = engine::componentOf<engine::Text>(object)) text->color = color;
}

void SetInteractable(const engine::ObjectHandle& object, bool interactable) {
    if (auto* button = engine::componentOf<engine::Button>(object)) button->interactable = interactable;
}

void OnClick(const engine::ObjectHandle& object, std::function<void()> handler) {
    if (auto* button = engine::componentOf<engine::Button>(object)) button->onClick(std::move(handler));
}

engine::GameObject& Widget(engine::Engine& engine, const char* name, engine::GameObject& parent) {
    return engine.createObject(name, &parent);
}

engine::GameObject& TextWidget(engine::Engine& engine, const char* name, engine::GameObject& parent) {
    engine::GameObject& object = Widget(engine, name, parent);
    object.addComponent<engine::Text>();
    return object;
}

engine::GameObject& ImageWidget(engine::Engine& engine, const char* name, engine::GameObject& parent) {
    engine::GameObject& object = Widget(engine, name, parent);
    object.addComponent<engine::Image>();
    return object;
}

engine::GameObject& ButtonWidget(engine::Engine& engine, const char* name, engine::GameObject& parent) {
    engine::GameObject& object = ImageWidget(engine, name, parent);
    object.addComponent<engine::Button>();
    return object;
}

engine::GameObject& Hidden(engine::GameObject& object) {
    // Handing the argument back lets a builder call be wrapped, as in Hidden(ImageWidget(engine,
    // name, parent)).
    object.setActive(false);
    return object;
}
