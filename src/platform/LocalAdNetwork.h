#pragma once

#include <functional>
#include <map>
#include <string>

namespace engine {
class Component;
class Resources;
}  // namespace engine

// A local stand-in for an ad network: each ad unit answers as the settings resource "Settings/AdNetworks"
// tells, under "first" or "second" and the unit's id:
//   {"load": "loaded" | "failed", "delay": seconds, "show": "watched" | "closedEarly" | "failed" |
//    "destroyed", "showTime": seconds}
// A unit the settings do not name fails to load after 1 s.
class LocalAdNetwork {
public:
    static constexpr const char* kResource = "Settings/AdNetworks";

    enum class Show { Watched, ClosedEarly, Failed, Destroyed };
    struct Unit {
        bool loads = false;
        double delay = 1;
        Show show = Show::Watched;
        // How long the video is on screen before it closes (or its screen goes away).
        double showTime = 1;
    };

    // network: "first" or "second".
    static LocalAdNetwork Load(const engine::Resources& resources, const std::string& network);

    // What the network tells of a video on screen.
    struct VideoNotices {
        // The video counted (an impression, or a granted reward); comes just before `closed`.
        std::function<void()> credited;
        std::function<void()> closed;
        std::function<void()> showFailed;
        // The video's screen went away without a close.
        std::function<void()> destroyed;
    };

    const Unit& unit(const std::string& adId) const;

    // Answers a load of adId, as one delayed call of `host` named `call`, with loaded or failed.
    void load(engine::Component& host, const std::string& call, const std::string& adId,
              std::function<void()> loaded, std::function<void()> failed) const;
    // Plays the video of adId, as delayed calls of `host` named `call`.
    void show(engine::Component& host, const std::string& call, const std::string& adId,
              VideoNotices notices) const;

private:
    std::map<std::string, Unit> units_;
};
