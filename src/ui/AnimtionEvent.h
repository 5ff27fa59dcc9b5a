#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

// Receives the main canvas's animation events.
class AnimtionEvent : public engine::Component {
public:
    engine::ObjectHandle PopUp;  // the parent of the pop-ups and of their mask

    // The close animation ended: the pop-ups hide, except those still holding a mask (opened meanwhile),
    // and every mask among them takes a tap again.
    void CloseAllPopup();
};
