#pragma once

#include <string>
#include <vector>

#include "data/EquipOpenStruct.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

// The dialog that sells a locked equip slot for diamonds. It binds its widgets by name from its own
// children and wires its buttons when it is created.
class UnlockEquipItem : public engine::Component {
public:
    static UnlockEquipItem* _instance;

    int type = 0;  // 1 skills, 2 airships, 3 counselors
    int idx = 0;   // the slot on sale
    EquipOpenStruct equipOpenStruct;
    int costType = 0;
    int costNum = 0;
    engine::ObjectHandle typeName, desc;
    engine::ObjectHandle costTypeIcon;
    std::vector<std::string> costTypeIconList = {"TreasureBox_UI/Cost/diamond", "TreasureBox_UI/Cost/diamond",
                                                 "TreasureBox_UI/Cost/planet"};
    engine::ObjectHandle costTxt;
    engine::ObjectHandle unlockBtn, closeBtn;
    bool isClose = false;  // closed since it was last filled

    ~UnlockEquipItem() override;
    void created() override;
    // The price's colour follows the diamond count.
    void update(float deltaTime) override;

    void SetData(int kind, int index);
    // Pays the diamond price once and opens the slot, when the slot is still locked and the diamonds are
    // there; closes the dialog but for a price in planets.
    void UnLock();
    void OnClose();
};
