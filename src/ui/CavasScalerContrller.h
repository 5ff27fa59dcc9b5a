#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

// Fits the main canvas to portrait screens squatter than 16:9, once, when it is created.
class CavasScalerContrller : public engine::Component {
public:
    engine::ObjectHandle Canvas_main;  // Canvas

    void created() override;
    void GetCur_scaleFactor();
};
