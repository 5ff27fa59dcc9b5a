#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

// A development aid: its picture glides every frame a tenth of the way to its resting point; the E key
// first puts it back at the centre object.
class DiamondDrop : public engine::Component {
public:
    static constexpr float kGlide = 0.1f;

    engine::ObjectHandle MoveObj;
    engine::ObjectHandle center;

    void update(float deltaTime) override;
    void onKey(engine::Key key) override;

private:
    bool restart_ = false;
};
