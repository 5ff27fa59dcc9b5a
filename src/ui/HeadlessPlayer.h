#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/DateTime.h"
#include "engine/Engine.h"

// A stay in the background during a headless run: at game time `at` the app leaves for `seconds` of device
// time, during which the game's clock stands still.
struct AwaySpell {
    double at = 0;
    double seconds = 0;
};

struct HeadlessOptions {
    double seconds = 60;
    // The device clock's local date and time at start; the real local time when not given.
    std::optional<engine::DateTime> now;
    std::vector<AwaySpell> away;
};

// The player of a headless run: prints what a player would notice (the wallet changing, a new day, offline
// earnings, a new title rank) and answers the pop-ups a player would, after a short look.
class HeadlessPlayer : public engine::Component {
public:
    explicit HeadlessPlayer(std::ostream& out) : out_(out) {}

    void update(float deltaTime) override;
    // The closing line: "summary: gold=<n> diamonds=<n> planet=<id> passed=<n> rank=<n> airships=<n>
    // skills=<n> counselors=<n>", the last three the owned kinds of each collection.
    void PrintSummary();

private:
    void Say(const std::string& line);
    void WatchWallet();
    void WatchDay();
    void WatchRank();
    void WatchOfflinePopup();

    std::ostream& out_;
    bool seenHub_ = false;
    int64_t gold_ = 0;
    int32_t diamonds_ = 0;
    std::string lastDay_;
    int rank_ = 0;
    bool popupSeen_ = false;
};

// Runs the game on a stepped clock for the given game time, printing what the player notices and a summary.
int RunHeadless(engine::EngineSettings settings, const HeadlessOptions& options, std::ostream& out);
