/*
 * Runs one toast through its Open and Close animations with two timers and the toast list shared
 * through EventControlUI. The end of Open starts the close timer, and the end of Close prunes the
 * list. A tap stops both timers, so tapped_ tells the Close handler to destroy the toast itself.
 */
#include "rewards/EventTips.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/widgets/Button.h"
#include "rewards/EventControlUI.h"

namespace {

constexpr const char* kDestroySelf = "DestroySelf";
constexpr const char* kCloseLater = "CloseLater";

// Destroys every listed toast but the last and drops them from the list.
void KeepNewestOnly(std::vector<engine::ObjectHandle>& tips) {
    // This also keeps the end() - 1 below valid for an empty list.
    if (tips.size() < 2) return;
    for (auto it = tips.begin(); it + 1 != tips.end(); ++it)
        if (engine::GameObject* tip = it->get()) tip->destroy();
    // From [a, b, c] the loop destroyed a and b; this leaves [c].
    tips.erase(tips.begin(), tips.end() - 1);
}

}  // namespace

void EventTips::created() {
    if (auto* animator = gameObject().getComponent<engine::Animator>()) {
        animator->onStateEnd("Open", [this] { MoveEnd_An(); });
        animator->onStateEnd("Close", [this] { EventTip_CloseAn(); });
    }
    if (auto* button = gameObject().getComponent<engine::Button>()) button->onClick([this] { OpenEvent(); });
}

void EventTips::started() {
    invoke(kDestroySelf, kLifetime, [this] { gameObject().destroy(); });
}

void EventTips::MoveEnd_An() {
    if (EventControlUI::_instance) KeepNewestOnly(EventControlUI::_instance->eventTips);
    invoke(kCloseLater, kShown, [this] {
        if (auto* animator = gameObject().getComponent<engine::Animator>()) animator->Play("Close", 0, 0);
    });
}

void EventTips::EventTip_CloseAn() {
    EventControlUI* list = EventControlUI::_instance;
    if (!list) return;
    auto& tips = list->eventTips;
    if (!tips.empty() && tips.back() && tips.back()->name() == gameObject().name()) KeepNewestOnly(tips);
    // A tapped toast stopped its timer: it goes now that it has closed.
    if (!tapped_) return;
    // The handle leaves the list before its object is destroyed, so no entry for it stays behind.
    std::erase_if(tips, [this](const engine::ObjectHandle& tip) { return tip.get() == &gameObject(); });
    gameObject().destroy();
}

void EventTips::OpenEvent() {
    if (EventControlUI::_instance) EventControlUI::_instance->OpenEventList();
    // Left running, the lifetime timer could destroy the toast in the middle of Close, and
    // CloseLater could start Close a second time.
    cancelInvoke(kDestroySelf);
    cancelInvoke(kCloseLater);
    tapped_ = true;
    if (auto* animator = gameObject().getComponent<engine::Animator>()) animator->Play("Close", 0, 0);
}
