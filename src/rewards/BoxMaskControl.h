#pragma once

#include "engine/core/Component.h"

// The pop-up mask under the main screen's dialogs.
class BoxMaskControl : public engine::Component {
public:
    bool is_UnlockEquip = false;  // the slot-unlock dialog is open over the mask

    // A tap on the mask: closes the slot-unlock dialog when it is open.
    void OnClick();
};
