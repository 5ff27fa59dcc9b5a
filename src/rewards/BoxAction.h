#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

// The main screen's chest-queue widget.
class BoxAction : public engine::Component {
public:
    static BoxAction* _instance;

    engine::ObjectHandle toggleButton;  // opens and closes the list
    engine::ObjectHandle listObject;    // the chest icons

    ~BoxAction() override;
    void created() override;

    void SetShow(bool show);
};
