#pragma once

#include <string>

#include "ui/UpgradePopUp.h"

// The detail pop-up of an airship (the upgrade screen's missile tab).
class PopUp : public UpgradePopUp {
public:
    struct GetData {
        std::string key;
        int level = 0;
        int price = 0;  // fragments owned
    };
    GetData data;

    Look Describe() const override;

protected:
    void ReadRecord() override;
    void BeforeLevelUp() override;
    void RaiseLevel(const UpgradeOffer& offer) override;
    void ToggleEquip(bool equipped) override;
};
