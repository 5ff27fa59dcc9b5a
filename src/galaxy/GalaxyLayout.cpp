/*
 * Turns the layout text into a map from galaxy id to its planets' places, then answers lookups
 * with a linear search inside one galaxy. A failed load still yields a usable, empty layout, for
 * which Find returns null.
 */
#include "galaxy/GalaxyLayout.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Log.h"
#include "engine/files/Resources.h"

GalaxyLayout GalaxyLayout::Load(const engine::Resources& resources) {
    GalaxyLayout layout;
    const auto text = resources.loadText(kResource);
    if (!text) {
        engine::Log::warning("galaxy layout: " + std::string(kResource) + " is missing");
        return layout;
    }
    try {
        const nlohmann::json root = nlohmann::json::parse(*text);
        for (const auto& [galaxy, planets] : root.items()) {
            // A key that is no number makes std::stoi throw, which ends in the handler below just
            // as a missing field does.
            std::vector<PlanetPlace>& places = layout.galaxies_[std::stoi(galaxy)];
            for (const auto& planet : planets) {
                PlanetPlace place{planet.at("id").get<int>(),
                                  {planet.at("x").get<float>(), planet.at("y").get<float>()},
                                  {}};
                for (const auto& point : planet.value("orbit", nlohmann::json::array()))
                    place.orbit.emplace_back(point.at(0).get<float>(), point.at(1).get<float>());
                places.push_back(std::move(place));
            }
        }
    } catch (const std::exception& error) {
        engine::Log::error("galaxy layout: " + std::string(kResource) + " does not read: " + error.what());
        // Drops galaxies read before the failure, so callers get the whole layout or none of it.
        layout.galaxies_.clear();
    }
    return layout;
}

const PlanetPlace* GalaxyLayout::Find(int galaxyID, int planetID) const {
    const auto galaxy = galaxies_.find(galaxyID);
    if (galaxy == galaxies_.end()) return nullptr;
    // With a duplicate id the first entry wins; the returned pointer refers into this layout and
    // dies with it.
    const auto place = std::ranges::find(galaxy->second, planetID, &PlanetPlace::id);
    return place == galaxy->second.end() ? nullptr : &*place;
}
