/*
 * Makes at most one tap per call, so a caller repeats it each frame until it returns false.
 */
#include "ui/HeadlessCardScreen.h"

#include "engine/widgets/Button.h"
#include "rewards/OpenBox.h"
#include "rewards/OpenBoxHighType.h"

bool TapThroughCards(OpenBox* screen) {
    if (!screen || !screen->gameObject().activeSelf()) return false;
    if (screen->highTypeGO && screen->highTypeGO->activeSelf()) {
        if (auto* detail = screen->highTypeGO->getComponent<OpenBoxHighType>()) detail->OnClose();
    } else if (auto* tap = engine::componentOf<engine::Button>(screen->bt_open)) {
        tap->click();
    }
    // True even when no control was found.
    return true;
}
