/*
 * Declares the counselor pop-up, which shows and changes one counselor through its own copy of the
 * record.
 */
#pragma once

#include <string>

#include "ui/UpgradePopUp.h"

// The detail pop-up of a counselor.
class PopUpCounselor : public UpgradePopUp {
public:
    struct GetData {
        std::string key;
        int level = 0;
        int piece = 0;  // fragments owned
    };
    // Set the key before calling Describe, whose lookups depend on it.
    GetData data;

    PopUpCounselor() { clearProgressAtMax = true; }
    Look Describe() const override;

protected:
    void ReadRecord() override;
    void RaiseLevel(const UpgradeOffer& offer) override;
    void ToggleEquip(bool equipped) override;
};
