#pragma once

#include "engine/core/GameObject.h"
#include "state/EventActionDataManage.h"

// Shows a random event: its planet's icon and, from the text table's "Event" section, its title
// ("name_" + id) and explanation ("text_" + id).
void FillEventTexts(const EventActionData& event, const engine::ObjectHandle& icon,
                    const engine::ObjectHandle& title, const engine::ObjectHandle& explanation);
