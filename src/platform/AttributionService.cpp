/*
 * Sends nothing anywhere: with debug on it logs the app id, and it ignores the other two texts.
 */
#include "platform/AttributionService.h"

#include "engine/core/Log.h"

void LocalAttribution::start(const std::string& devKey, const std::string& appId,
                             const std::string& androidId, bool debug) {
    (void)devKey;
    (void)androidId;
    if (debug) engine::Log::info("attribution: started for app " + appId);
}
