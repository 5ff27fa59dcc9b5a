#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

// The handbook's info page: airship weapons (type 1) or counselors (type 2).
class HandBookUI : public engine::Component {
public:
    static HandBookUI* _instance;

    int type = 0;
    engine::ObjectHandle title;  // Text

    ~HandBookUI() override;
    void created() override;

    void ShowLayer(int type);
};
