#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"

// The victory panel that the success flow shows (UIManagerData::OpenSuccessWin); its button closes it and
// starts the next battle.
class SuccessPanel : public engine::Component {
public:
    engine::ObjectHandle NextButton;  // Button: on to the next planet

    void created() override;

    // Closes the panel and starts the battle on the planet in use; when the success flow left none, on
    // the next planet to conquer.
    void Close();
};
