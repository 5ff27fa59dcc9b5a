#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

// Small helpers for scene widgets that may be absent.

// Shows or hides the object, when there is one.
void SetShown(const engine::ObjectHandle& object, bool shown);
// Plays a state from its start on a layer of the object's animator, when there is one.
void PlayState(const engine::ObjectHandle& animator, std::string_view state, int layer);
// Sets the object's text, when it has one.
void SetText(const engine::ObjectHandle& object, std::string_view text);
// Sets the sprite of the object's image, when it has one.
void SetSprite(const engine::ObjectHandle& object, std::string_view sprite);
// Sets the material of the object's image, when it has one.
void SetMaterial(const engine::ObjectHandle& object, std::string_view material);
// Sets the colour of the object's text, when it has one.
void SetTextColor(const engine::ObjectHandle& object, const glm::vec4& color);
// Lets the object's button take presses or not, when it has one.
void SetInteractable(const engine::ObjectHandle& object, bool interactable);
// Adds a press handler to the object's button, when it has one.
void OnClick(const engine::ObjectHandle& object, std::function<void()> handler);

// Scene building: an empty object, one with a text, with an image, with an image and a button, under
// `parent`.
engine::GameObject& Widget(engine::Engine& engine, const char* name, engine::GameObject& parent);
engine::GameObject& TextWidget(engine::Engine& engine, const char* name, engine::GameObject& parent);
engine::GameObject& ImageWidget(engine::Engine& engine, const char* name, engine::GameObject& parent);
engine::GameObject& ButtonWidget(engine::Engine& engine, const char* name, engine::GameObject& parent);
// Hides the object and gives it back.
engine::GameObject& Hidden(engine::GameObject& object);
