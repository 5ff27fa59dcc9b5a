#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
struct Template;
}  // namespace engine

// The press-driven missile launcher of the battle. It tracks the presses: each resets the charge
// counters and notes whether it landed beside the interface. Nothing in the game fires it.
class DF_28Controller : public engine::Component {
public:
    static DF_28Controller* _instance;
    static inline const std::string RocketRes = "Prefab/Rocket/";

    std::string _manual_DF_ID = "1001";  // the airship kind a press fires
    const engine::Template* DF_Rocket_Finger = nullptr;
    float _storing_all_time = 0;
    float _storing_number = 0;
    bool IS_storing = false;  // the last press was not over an interface element
    bool IS_Shooting = true;  // presses are tracked only while set

    ~DF_28Controller() override;
    void created() override;
    void started() override;
    void update(float deltaTime) override;

    // Whether the primary pointer's press lies over an element of the interface layer.
    bool IsPointerOverUIObject();

private:
    std::vector<engine::GameObject*> hits_;  // reused from press to press
};
