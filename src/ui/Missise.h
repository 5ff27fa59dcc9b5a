#pragma once

#include <string>

#include "ui/UpgradeRow.h"

// A row of the missile tab: one airship of the airship collection.
class Missise : public UpgradeRow {
public:
    struct MissiseData {
        std::string key;
        int level = 0;
        int price = 0;  // fragments owned
    };
    MissiseData data;

    void SetData() override;
    void NoNewAni() override;

protected:
    void WriteInto(UpgradePopUp& popUp) const override;
};
