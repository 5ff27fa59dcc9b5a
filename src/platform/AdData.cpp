/*
 * Reads the ad-unit list into AdData, all or nothing: text that is not an object, a field that
 * fails to read, or fewer than two networks each give nullopt.
 */
#include "platform/AdData.h"

#include <nlohmann/json.hpp>

#include "engine/files/JsonFields.h"
#include "engine/core/Log.h"

std::optional<AdData> AdData::Parse(const std::string& text) {
    // With exceptions turned off, broken JSON yields a discarded value, which is_object() rejects.
    const nlohmann::json object = nlohmann::json::parse(text, nullptr, false);
    if (!object.is_object()) return std::nullopt;
    AdData data;
    try {
        for (const engine::JsonFields& network : engine::JsonFields(object).readObjects("adsList")) {
            stAdData entry{network.read("platform", 0), network.read("topWorthIndex", 0), {}};
            for (const engine::JsonFields& unit : network.readObjects("adIdList"))
                entry.adIdList.push_back({unit.read<std::string>("adId", ""), unit.read("loadingTime", 0),
                                          unit.read("savingTime", 0)});
            data.adsList.push_back(std::move(entry));
        }
    } catch (const std::exception& error) {
        engine::Log::error(std::string("Ads_new.android: ") + error.what());
        return std::nullopt;
    }
    // Entries 0 and 1 stand for the two networks, so both must exist; further entries are kept.
    if (data.adsList.size() < 2) return std::nullopt;
    return data;
}
