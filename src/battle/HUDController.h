#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

// A text panel of the handbook screen: its looping animation by `type` (1 achievements, 2 airships,
// 3 aliens) and its text, looked up when it first becomes active.
class HUDController : public engine::Component {
public:
    int type = 0;
    engine::ObjectHandle hudTxt;   // Text: the typing text
    engine::ObjectHandle hudTxt2;  // Text: the finished text
    std::string desc;

    void started() override;
    // Plays "HUDLoop" + type from its start.
    void ShowHUD();
    // Empties both texts.
    void ClearHUD();
};
