#pragma once

#include <string>

#include "ui/UpgradeRow.h"

// A row of the counselor tab.
class Counselor : public UpgradeRow {
public:
    struct CounselorData {
        std::string key;
        int level = 0;
        int price = 0;  // fragments owned
    };
    CounselorData data;

    void SetData() override;
    void NewAni() override;

protected:
    void WriteInto(UpgradePopUp& popUp) const override;
};
