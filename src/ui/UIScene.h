#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"

// The main scene's widget holder: interface code reaches the main scene's widgets through it.
// The scene builder wires the fields.
class UIScene : public engine::Component {
public:
    static UIScene* _instence;

    engine::ObjectHandle CoinText;          // Text: the gold readout
    engine::ObjectHandle DiamondText;       // Text: the diamond readout
    engine::ObjectHandle ChangeGoldText;    // hidden template of the floating gold change (Text, Animator)
    engine::ObjectHandle ChangeGoldParent;  // where the floating texts are placed
    engine::ObjectHandle bottomGO;          // the bottom bar
    engine::ObjectHandle OfflinePlane;      // the offline-earnings pop-up
    engine::ObjectHandle SuccessPanel;      // the victory panel (SuccessPanel), hidden until a conquest

    engine::ObjectHandle LowerNumberText;    // hidden template of the planet's damage number (Text, Animator)
    engine::ObjectHandle LowerNumberParent;  // where the damage numbers are placed

    ~UIScene() override;
    void created() override;
};
