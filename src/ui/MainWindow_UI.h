#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"

// The main window: its animators and the flags through which pop-ups and layers coordinate.
class MainWindow_UI : public engine::Component {
public:
    static MainWindow_UI* _MainWindow_UI;

    engine::ObjectHandle Updata_An;   // Animator; layer 5: "NewItem" / "NoNewItem" of the upgrade button
    engine::ObjectHandle Canvas_An;   // Animator of the main canvas
    engine::ObjectHandle Box_Mask;    // the pop-up mask
    bool is_OpenOtherWindow = false;  // a pop-up or full-screen layer is open over the main screen
    bool is_inMainLayer = true;       // the main screen is the top layer
    bool is_Settlement = false;       // a victory is being settled: set until the success panel closes

    ~MainWindow_UI() override;
    void created() override;
};
