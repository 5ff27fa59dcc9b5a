#pragma once

#include <string_view>

#include "engine/core/GameObject.h"

// Small helpers for scene widgets that may be absent.

// Shows or hides the object, when there is one.
void SetShown(const engine::ObjectHandle& object, bool shown);
// Plays a state from its start on a layer of the object's animator, when there is one.
void PlayState(const engine::ObjectHandle& animator, std::string_view state, int layer);
// Sets the object's text, when it has one.
void SetText(const engine::ObjectHandle& object, std::string_view text);
