#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "state/ReadChestManage.h"

class UIScene;

// One chest icon of the chest queue: counts its chest down and opens the chest's pop-up when pressed.
class BoxList : public engine::Component {
public:
    ChestData _chestData;
    engine::ObjectHandle Clone_Obj;
    float remainingTime = 0;  // seconds until the chest's time, 0 once overdue
    UIScene* _uiscene = nullptr;
    bool is_Free = false;  // an upgrade chest that never expires

    void started() override;
    std::shared_ptr<engine::Component> clone() const override { return std::make_shared<BoxList>(*this); }

    // The icon's press: the pop-up of the chest's type opens over the mask.
    void OpenBox();
    // An upgrade chest is free when the player owns no airship of its kind and that level costs nothing.
    void SelectMissile();

private:
    engine::Routine Countdown();
    // One pass; false when the chest expired.
    bool CountdownPass();
};
