#pragma once

#include <optional>
#include <string>
#include <vector>

// One ad unit of the ad-unit list "Ads_new.android".
struct stAdid {
    std::string adId;
    // Seconds the first network may take to load this unit during a request: 0 gives up in the same tick,
    // a negative value never times out.
    int loadingTime = 0;
    int savingTime = 0;
};

// One network's units, best first: a unit's index is its tier.
struct stAdData {
    int platform = 0;
    int topWorthIndex = 0;
    std::vector<stAdid> adIdList;
};

// Entry 0 configures the first network, entry 1 the second.
struct AdData {
    std::vector<stAdData> adsList;

    // Members missing read as 0 or empty; nothing when the text is not a JSON object or has fewer than two
    // networks.
    static std::optional<AdData> Parse(const std::string& text);
};
