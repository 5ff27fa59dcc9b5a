#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "platform/UAdsManager.h"

// The game's entry to rewarded videos; when it starts it adds the manager to its object.
class CAdsManager : public engine::Component {
public:
    static CAdsManager* instance;

    void created() override;
    void started() override;
    ~CAdsManager() override;

    // Placement names match without regard to case.
    static bool SamePlacement(std::string_view a, std::string_view b);

    // The answer comes once through inCallback with (code, type): 1 watched, 2 no video, 3 closed early.
    void ClickVideoAds(const std::string& type, UAdsManager::AdsCallback inCallback);
};
