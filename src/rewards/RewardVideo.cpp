/*
 * Requests rewarded videos and interprets their result codes. AskRewardVideo raises the overlay
 * before the request goes out, and ShowVideoAnswer later settles that overlay and reduces the code
 * to a yes or no.
 */
#include "rewards/RewardVideo.h"

#include "engine/core/GameObject.h"
#include "platform/CAdsManager.h"
#include "ui/MainWindow_UI.h"
#include "ui/Widgets.h"

void AskRewardVideo(engine::Component& owner, const std::string& placement, UAdsManager::AdsCallback answer) {
    if (MainWindow_UI::_MainWindow_UI) MainWindow_UI::_MainWindow_UI->ADLoad();
    if (!CAdsManager::instance) return;
    // The answer may come after the owner is gone with its scene.
    CAdsManager::instance->ClickVideoAds(placement,
                                         [object = owner.gameObject().handle(), answer = std::move(answer)](
                                             int code, const std::string& type) {
                                             if (object) answer(code, type);
                                         });
}

bool ShowVideoAnswer(int code) {
    MainWindow_UI* window = MainWindow_UI::_MainWindow_UI;
    if (code == 2) {
        if (window) window->ADFailed();
        return false;
    }
    // Every code but 2 takes the overlay down, yet just 1 counts as watched: code 3 hides the mask
    // and still returns false.
    if (window) SetShown(window->AD_Mask, false);
    return code == 1;
}
