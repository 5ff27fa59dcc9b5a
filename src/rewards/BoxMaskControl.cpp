/*
 * Decides which pop-up a tap on the dimming mask closes and how long the mask stays visible. Both
 * Hold overloads show the mask and clear is_Clik; Close sets is_Clik and handles one pop-up per
 * tap. Release only clears a hold, so the mask stays up until Rearm finds nothing held and hides
 * it.
 */
#include "rewards/BoxMaskControl.h"

#include <algorithm>

#include "rewards/BoxPlaneList.h"
#include "ui/MainWindow_UI.h"
#include "ui/MusicManager.h"
#include "ui/Widgets.h"

namespace {

constexpr const char* kClickSound = "音乐音效/音效/按钮-2";

// A handle that no longer resolves to an object counts as closed, just like an inactive object.
bool IsOpen(const engine::ObjectHandle& popup) {
    const engine::GameObject* object = popup.get();
    return object && object->activeSelf();
}

}  // namespace

BoxMaskControl* BoxMaskControl::Main() {
    const MainWindow_UI* window = MainWindow_UI::_MainWindow_UI;
    return window ? engine::componentOf<BoxMaskControl>(window->Box_Mask) : nullptr;
}

void BoxMaskControl::Hold(bool BoxMaskControl::*flag) {
    this->*flag = true;
    Open();
}

// Holding a pop-up again moves it to the top without a duplicate: with A, B held, holding A gives
// B, A.
void BoxMaskControl::Hold(engine::GameObject& popup) {
    std::erase_if(held_, [&](const engine::ObjectHandle& h) { return h.get() == &popup; });
    held_.push_back(popup.handle());
    BoxPlane = held_.back();
    Open();
}

void BoxMaskControl::Open() {
    // A pop-up opening cuts short a close animation still running, whose end would have re-armed the mask.
    is_Clik = false;
    gameObject().setActive(true);
}

void BoxMaskControl::Release(bool BoxMaskControl::*flag) {
    this->*flag = false;
}

// The closing pop-up may still be active during its animation, so it is matched by address;
// entries already closed are dropped as well.
void BoxMaskControl::Release(const engine::GameObject& popup) {
    std::erase_if(held_, [&](const engine::ObjectHandle& h) { return h.get() == &popup || !IsOpen(h); });
    BoxPlane = held_.empty() ? engine::ObjectHandle{} : held_.back();
}

bool BoxMaskControl::Held() const {
    return is_setting || is_upgradeicon || is_HelpPlane || is_galaxySelect || is_UnlockEquip ||
           std::ranges::any_of(held_, IsOpen);
}

bool BoxMaskControl::Holds(const engine::GameObject& popup) const {
    return std::ranges::any_of(held_,
                               [&](const engine::ObjectHandle& h) { return h.get() == &popup && IsOpen(h); });
}

void BoxMaskControl::Close() {
    if (is_Clik) return;
    is_Clik = true;
    MainWindow_UI* window = MainWindow_UI::_MainWindow_UI;
    // The array order is the priority when several flags are set.
    static constexpr bool BoxMaskControl::*kFlags[] = {
        &BoxMaskControl::is_setting, &BoxMaskControl::is_upgradeicon, &BoxMaskControl::is_HelpPlane,
        &BoxMaskControl::is_galaxySelect, &BoxMaskControl::is_UnlockEquip};
    for (bool BoxMaskControl::*flag : kFlags) {
        if (!(this->*flag)) continue;
        MusicManager::PlaySound(kClickSound);
        if (window) PlayState(window->Canvas_An, "CloseWindow", 1);
        this->*flag = false;
        // Only the settings pop-up also hands the main layer back to the window.
        if (flag == &BoxMaskControl::is_setting && window) {
            window->is_OpenOtherWindow = false;
            window->is_inMainLayer = true;
        }
        return;
    }
    auto* popup = IsOpen(BoxPlane) ? engine::componentOf<BoxPlaneList>(BoxPlane) : nullptr;
    if (popup) popup->MaskTap();
}

void BoxMaskControl::Rearm() {
    is_Clik = false;
    if (!Held()) gameObject().setActive(false);
}
