#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/DateTime.h"
#include "engine/core/Engine.h"
#include "ui/UpgradeShopper.h"

namespace engine {
class Button;
}
class HeadlessChests;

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
    // Taps at the centre of the screen from the start; 0: none.
    double tapsPerSecond = 0;
    // Presses every skill of the battle skill bar as soon as it is ready, and spends on the upgrade screen.
    bool autoplay = false;
};

// The player of a headless run: prints what a player would notice (the wallet changing, a new day, offline
// earnings, a new title rank, the battle's stages, broken shield layers and conquests) and answers the
// pop-ups a player would, after a short look.
class HeadlessPlayer : public engine::Component {
public:
    HeadlessPlayer(std::ostream& out, bool autoplay = false, double tapsPerSecond = 0)
        : out_(out),
          autoplay_(autoplay),
          tapsPerSecond_(tapsPerSecond),
          shopper_([this](const std::string& line) { Say(line); }) {}

    void update(float deltaTime) override;
    // The closing line: "summary: gold=<n> diamonds=<n> planet=<id> passed=<n> rank=<n> airships=<n>
    // skills=<n> counselors=<n> chests=<n>", airships to counselors the owned kinds of each collection,
    // chests those opened; with autoplay, after "autoplay: launches=<n> skills_fired=<n> purchases=<n>".
    void PrintSummary();

private:
    void Say(const std::string& line);
    void WatchWallet();
    void WatchDay();
    void WatchRank();
    // A window a player answers: Appeared is true in the frame it shows (its text is made only then),
    // Answer says what shows and runs `answer` after a short look.
    struct Popup {
        bool showing = false;
    };
    bool Appeared(Popup& popup, const engine::GameObject* window);
    void Answer(const std::string& seen, std::function<void()> answer);
    void WatchLoading();
    void WatchPopups();
    void WatchVictory();
    // The conquest map: taps the first planet in reach, conquers it from its close-up, goes on to the
    // next galaxy once one is occupied.
    void WatchMap();
    void WatchBattle();
    // Says each airship launch and, with autoplay, presses the ready skills and says each one fired.
    void WatchAirships();
    void PressReadySkills();
    // With autoplay, a visit to the upgrade screen every few seconds of a fight.
    void SpendUpgrades();
    // The enemy ships of the approach when it ends, and the chests that drop.
    void WatchEnemies();
    // With autoplay, taps a transport ship in view as often as the taps come, for its chest.
    void TapTransports();
    // With autoplay: keeps the gold boost running, asking for its video from the boost panel whenever
    // none runs (at most once a minute), and says the video's outcome and the boost's end.
    void WatchBoost();
    // Says each achievement the toast announces; with autoplay, taps the toast and claims every reached
    // achievement on the page, saying each claim with its grant, then closes the handbook.
    void WatchAchievements();
    void AnswerAchievementPage();

    std::ostream& out_;
    bool autoplay_ = false;
    HeadlessChests* chestOpener_ = nullptr;  // with autoplay: opens the due chests
    double tapsPerSecond_ = 0;
    std::vector<bool> flying_;  // by launcher and slot, as last seen
    int launches_ = 0;
    int skillsFired_ = 0;
    UpgradeShopper shopper_;
    double nextVisit_ = 0;
    bool seenHub_ = false;
    int64_t gold_ = 0;
    int32_t diamonds_ = 0;
    std::string lastDay_;
    int rank_ = 0;
    Popup offlinePopup_;
    Popup summaryPopup_;
    Popup victoryPanel_;
    Popup nextButton_;
    Popup conquestMap_;
    Popup closeUp_;
    Popup nextGalaxy_;
    bool mapTapDue_ = false;
    int mapGalaxy_ = 0;
    // The loading screen: its bar while it shows, and whether it was seen.
    engine::ObjectHandle loadingBar_;
    float loadingFill_ = 0;
    bool seenLoading_ = false;
    bool leftLoading_ = false;
    bool boostAsked_ = false;  // a boost video is asked for and not answered yet
    bool boostRunning_ = false;
    double nextBoostAsk_ = 0;  // game time
    Popup achievementToast_;
    bool achievementLookDue_ = false;
    size_t chests_ = 0;
    bool seenChests_ = false;
    // The battle as last seen.
    int stage_ = 0;
    int planet_ = 0;
    int shieldLevel_ = 0;
    int failures_ = 0;
    bool rescueDue_ = false;
    // With autoplay, the taps at the transport ship crossing the view.
    double nextShipTap_ = 0;
    size_t passed_ = 0;
};

// Runs the game on a stepped clock for the given game time, printing what the player notices and a summary.
int RunHeadless(engine::EngineSettings settings, const HeadlessOptions& options, std::ostream& out);
