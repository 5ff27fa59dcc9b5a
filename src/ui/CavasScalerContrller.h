#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"

// Fits the main canvas to portrait screens squatter than 16:9, once, when it is created.
class CavasScalerContrller : public engine::Component {
public:
    engine::ObjectHandle Canvas_main;  // Canvas

    void created() override;
    void GetCur_scaleFactor();
};
