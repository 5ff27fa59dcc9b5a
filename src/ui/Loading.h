#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

// The first scene's loading screen: the bar fills over 5 s and the first text's dots cycle about every
// 0.9 s, until the main scene replaces it.
class Loading : public engine::Component {
public:
    static constexpr float kFillSeconds = 5;

    engine::ObjectHandle schedule;   // Image: the bar
    engine::ObjectHandle loadtext;   // Text: "UI"/"loading" and the dots
    engine::ObjectHandle loadtext2;  // Text: "UI"/"loading2"
    float time_01 = 0;
    float time_02 = 0;

    void started() override;
    void update(float deltaTime) override;

private:
    std::string loading_;
    std::string tip_;
};
