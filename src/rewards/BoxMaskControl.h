#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

// The dimming mask behind the main screen's centred pop-ups. A tap on it closes the pop-up named by the
// first set flag, else the chest pop-up it holds. Each pop-up holds the mask while it is open and lets go
// on every way it closes, so a tap never reaches a pop-up that has gone.
class BoxMaskControl : public engine::Component {
public:
    // The chest or earnings pop-up on top, the last one held that is still open; empty when none is.
    engine::ObjectHandle BoxPlane;
    bool is_setting = false;       // the settings pop-up is open
    bool is_upgradeicon = false;   // an upgrade-row detail pop-up is open
    bool is_HelpPlane = false;     // the wheel help pop-up is open
    bool is_galaxySelect = false;  // the galaxy selector is open
    bool is_UnlockEquip = false;   // an equip-slot unlock dialog is open
    bool is_Clik = false;          // a tap was handled since the last close animation ended

    // The mask of the main window's pop-ups, when the scene has one.
    static BoxMaskControl* Main();

    // A pop-up opens over the mask: the mask shows and, for a flag, the flag is set; a chest or earnings
    // pop-up becomes BoxPlane.
    void Hold(bool BoxMaskControl::*flag);
    void Hold(engine::GameObject& popup);
    // The pop-up closed (by its controls, its timer or a tap): its flag, or its hold, is cleared.
    void Release(bool BoxMaskControl::*flag);
    void Release(const engine::GameObject& popup);
    // Some pop-up still holds the mask: a flag is set or a held pop-up is open.
    bool Held() const;
    bool Holds(const engine::GameObject& popup) const;

    // The mask's tap.
    void Close();
    // The close animation ended: the mask takes a tap again, and hides unless a pop-up still holds it.
    void Rearm();

private:
    void Open();

    std::vector<engine::ObjectHandle> held_;  // chest and earnings pop-ups, in the order they opened
};
