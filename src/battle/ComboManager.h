#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

// The kill combo counter of the approach flight, shown and closed on layer 14 of the main canvas.
class ComboManager : public engine::Component {
public:
    static ComboManager* _intance;

    engine::ObjectHandle ComboLevel;  // Text: the level word that pops at 4, 8, 12 and 16
    engine::ObjectHandle ComboNum;    // Text: the count
    int combo = 0;                    // the count last shown
    bool isShow = false;

    ~ComboManager() override;
    void created() override;

    void SetComboNum(int _combo);
    void ShowCombo();
    void CloseCombo();

private:
    void PlayOnCanvas(const char* state);
};
