/*
 * Forwards video requests to UAdsManager, which started() adds to the same object.
 */
#include "platform/CAdsManager.h"

#include <algorithm>
#include <cctype>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

CAdsManager* CAdsManager::instance = nullptr;

void CAdsManager::created() {
    instance = this;
}

CAdsManager::~CAdsManager() {
    // Clears the pointer only if it is still this object, so a newer instance stays registered.
    if (instance == this) instance = nullptr;
}

void CAdsManager::started() {
    gameObject().addComponent<UAdsManager>().Setup();
}

bool CAdsManager::SamePlacement(std::string_view a, std::string_view b) {
    // The unsigned char parameters matter: tolower is undefined for negative char values.
    return std::ranges::equal(
        a, b, [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

void CAdsManager::ClickVideoAds(const std::string& type, UAdsManager::AdsCallback inCallback) {
    // Here the callback runs before ClickVideoAds returns.
    if (!UAdsManager::instance) {
        engine::Log::info("NO_ADS");
        inCallback(2, type);
        return;
    }
    UAdsManager::instance->ClickAds(type, std::move(inCallback));
}
