/*
 * Plays the part of an ad network from a table of scripted answers. Load fills the table once;
 * load and show then look up a unit and schedule its answer as a delayed call on the host
 * component. No state changes while ads run, so the same unit answers the same way each time.
 */
#include "platform/LocalAdNetwork.h"

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/files/JsonFields.h"
#include "engine/core/Log.h"
#include "engine/files/Resources.h"

namespace {

// An unknown word is logged and treated as "watched", so a misspelt setting still ends in a
// credited video.
LocalAdNetwork::Show ShowOutcome(const std::string& word) {
    if (word == "closedEarly") return LocalAdNetwork::Show::ClosedEarly;
    if (word == "failed") return LocalAdNetwork::Show::Failed;
    if (word == "destroyed") return LocalAdNetwork::Show::Destroyed;
    if (word != "watched")
        engine::Log::error(std::string(LocalAdNetwork::kResource) + ": unknown show \"" + word + "\"");
    return LocalAdNetwork::Show::Watched;
}

}  // namespace

LocalAdNetwork LocalAdNetwork::Load(const engine::Resources& resources, const std::string& network) {
    LocalAdNetwork result;
    const nlohmann::json settings =
        nlohmann::json::parse(resources.loadText(kResource).value_or(""), nullptr, false);
    // Without settings for this network the table stays empty, so each unit answers as an unknown
    // one.
    if (!settings.is_object() || !settings.contains(network) || !settings[network].is_object()) {
        engine::Log::warning(std::string(kResource) + ": no units for the " + network + " network");
        return result;
    }
    for (const auto& [adId, value] : settings[network].items()) {
        // The try sits inside the loop so that one faulty unit does not cost the others. A unit
        // enters the table only after all its fields were read; a faulty one is later answered as
        // unknown.
        try {
            const engine::JsonFields fields(value);
            Unit unit;
            // Only the exact word "loaded" makes a unit load; a missing "load" means failure.
            unit.loads = fields.read<std::string>("load", "failed") == "loaded";
            unit.delay = fields.read("delay", unit.delay);
            unit.show = ShowOutcome(fields.read<std::string>("show", "watched"));
            unit.showTime = fields.read("showTime", unit.showTime);
            result.units_[adId] = unit;
        } catch (const std::exception& error) {
            engine::Log::error(std::string(kResource) + " " + network + " " + adId + ": " + error.what());
        }
    }
    return result;
}

const LocalAdNetwork::Unit& LocalAdNetwork::unit(const std::string& adId) const {
    // Static because a reference to it is returned; its default values are the failure after 1 s.
    static const Unit kUnknown;
    const auto found = units_.find(adId);
    return found == units_.end() ? kUnknown : found->second;
}

void LocalAdNetwork::load(engine::Component& host, const std::string& call, const std::string& adId,
                          std::function<void()> loaded, std::function<void()> failed) const {
    const Unit& answer = unit(adId);
    // Exactly one of the two callbacks is handed on; the other is dropped.
    host.invoke(call, answer.delay, answer.loads ? std::move(loaded) : std::move(failed));
}

void LocalAdNetwork::show(engine::Component& host, const std::string& call, const std::string& adId,
                          VideoNotices notices) const {
    const Unit& video = unit(adId);
    switch (video.show) {
        case Show::Watched:
            // Both notices come in one call, credited first, so a listener knows of the credit
            // when the close arrives.
            host.invoke(call, video.showTime, [notices] {
                notices.credited();
                notices.closed();
            });
            break;
        case Show::ClosedEarly:
            // A close without a preceding credit is what marks a video as left early.
            host.invoke(call, video.showTime, notices.closed);
            break;
        case Show::Failed:
            // The video never appears, so showTime is ignored.
            host.invoke(call, 0, notices.showFailed);
            break;
        case Show::Destroyed:
            // Neither credited nor closed follows, so a listener must end its wait on this notice.
            host.invoke(call, video.showTime, notices.destroyed);
            break;
    }
}
