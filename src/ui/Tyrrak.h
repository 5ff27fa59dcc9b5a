#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

// A row of the title-rank tab: one rank project, whose next level it buys directly with gold. It binds its
// widgets by name from its own children and wires its button when it is created.
class Tyrrak : public engine::Component {
public:
    struct TyrrakData {
        int ID = 0;  // project id
        int level = 0;
    };

    engine::ObjectHandle button;  // Button with an Image showing bt_up or bt_max
    std::string bt_up = "TreasureBox_UI/Upgrade/bt_up";
    std::string bt_max = "TreasureBox_UI/Upgrade/bt_max";
    engine::ObjectHandle tx_button, name, describe, level, tx_gold;
    engine::ObjectHandle picture, sp_progress;
    int localtype = 0;  // 1 affordable, 2 too expensive, 3 highest level; 0 before the first fill
    TyrrakData _data;

    void created() override;

    void SetData();
    // The gold price of the next level; nothing at the last level or for a project not in the table.
    std::optional<int64_t> NextCost() const;
    // Buys the next level when the gold is there now.
    void OnButton();
};
