#include "ui/HeadlessPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "battle/PlanetView.h"
#include "battle/StageManager.h"
#include "data/PlanentDataMaganer.h"
#include "engine/Button.h"
#include "engine/InputTimeline.h"
#include "engine/Log.h"
#include "rewards/BoxPlaneList.h"
#include "rewards/DistanceResult.h"
#include "state/LoadPassedPlanetRecord.h"
#include "state/PlayerDataManager.h"
#include "state/ReadCounselorManage.h"
#include "state/ReadSkillManage.h"
#include "state/StartupScene.h"
#include "state/TyrrakDataManage.h"
#include "state/UnlockDFManager.h"
#include "ui/SuccessPanel.h"
#include "ui/UIScene.h"

namespace {

constexpr double kLookAtPopup = 1.0;  // seconds a player takes before answering a pop-up

std::string Signed(int64_t amount) {
    return (amount >= 0 ? "+" : "") + std::to_string(amount);
}

}  // namespace

void HeadlessPlayer::Say(const std::string& line) {
    char time[32];
    std::snprintf(time, sizeof time, "[%7.1fs] ", engine().time());
    out_ << time << line << '\n';
}

void HeadlessPlayer::update(float) {
    const PlayerDataManager* hub = PlayerDataManager::_instance;
    if (!hub || !hub->hasStarted()) return;
    if (!seenHub_) {
        seenHub_ = true;
        gold_ = hub->GoldCoin;
        diamonds_ = hub->Diamond;
        rank_ = TyrrakDataManage::_instance ? TyrrakDataManage::_instance->_save_data.Tyrrak_Level : 0;
        Say("gold " + std::to_string(gold_) + ", diamonds " + std::to_string(diamonds_) + ", title rank " +
            std::to_string(rank_));
        if (hub->Is_NewGame_EveryDay()) Say("a new day: sign-in day " + std::to_string(hub->GetSignDay()));
        lastDay_ = hub->lastTime;
        if (LoadPassedPlanetRecord::_instance)
            passed_ = LoadPassedPlanetRecord::_instance->passedPlanetList.size();
    }
    WatchWallet();
    WatchDay();
    WatchRank();
    WatchBattle();
    WatchPopups();
}

void HeadlessPlayer::WatchWallet() {
    const PlayerDataManager* hub = PlayerDataManager::_instance;
    if (hub->GoldCoin != gold_) {
        Say("gold " + Signed(hub->GoldCoin - gold_) + " = " + std::to_string(hub->GoldCoin));
        gold_ = hub->GoldCoin;
    }
    if (hub->Diamond != diamonds_) {
        Say("diamonds " + Signed(static_cast<int64_t>(hub->Diamond) - diamonds_) + " = " +
            std::to_string(hub->Diamond));
        diamonds_ = hub->Diamond;
    }
}

void HeadlessPlayer::WatchDay() {
    const PlayerDataManager* hub = PlayerDataManager::_instance;
    if (hub->lastTime == lastDay_) return;
    lastDay_ = hub->lastTime;
    Say("a new day: sign-in day " + std::to_string(hub->GetSignDay()));
}

void HeadlessPlayer::WatchRank() {
    if (!TyrrakDataManage::_instance) return;
    const int rank = TyrrakDataManage::_instance->_save_data.Tyrrak_Level;
    if (rank == rank_) return;
    rank_ = rank;
    Say("title rank " + std::to_string(rank));
}

void HeadlessPlayer::AnswerPopup(Popup& popup, const engine::GameObject* window, const std::string& seen,
                                 std::function<engine::Button*()> answer) {
    const bool showing = window && window->activeInHierarchy();
    if (showing && !popup.showing) {
        Say(seen);
        invoke("answer " + seen, kLookAtPopup, [answer = std::move(answer)] {
            if (engine::Button* button = answer()) button->click();
        });
    }
    popup.showing = showing;
}

void HeadlessPlayer::WatchPopups() {
    if (const UIScene* scene = UIScene::_instence) {
        const engine::GameObject* window = scene->OfflinePlane.get();
        const auto* offline = window ? window->getComponent<BoxPlaneList>() : nullptr;
        AnswerPopup(
            offlinePopup_, window,
            "offline earnings: " + std::to_string(offline ? offline->Offline_Number : 0) + " gold offered",
            [] {
                const auto* plane = UIScene::_instence ? UIScene::_instence->OfflinePlane.get() : nullptr;
                const auto* list = plane ? plane->getComponent<BoxPlaneList>() : nullptr;
                return list ? engine::componentOf<engine::Button>(list->Comfire) : nullptr;
            });
    }
    if (const UIScene* scene = UIScene::_instence) {
        const engine::GameObject* panel = scene->SuccessPanel.get();
        AnswerPopup(successPopup_, panel, "victory: on to the next planet", [] {
            const auto* window = UIScene::_instence ? UIScene::_instence->SuccessPanel.get() : nullptr;
            const auto* success = window ? window->getComponent<SuccessPanel>() : nullptr;
            return success ? engine::componentOf<engine::Button>(success->NextButton) : nullptr;
        });
    }
    if (const DistanceResult* summary = DistanceResult::_instance) {
        AnswerPopup(summaryPopup_, summary->Panel.get(),
                    "flight summary: " + std::to_string(summary->totalReward) + " gold for the approach", [] {
                        return DistanceResult::_instance
                                   ? engine::componentOf<engine::Button>(DistanceResult::_instance->CloseBtn)
                                   : nullptr;
                    });
    }
}

void HeadlessPlayer::WatchBattle() {
    const PlanetView* planet = PlanetView::_Instance;
    const StageManager* display = StageManager::_instance;
    if (!planet || !display) return;
    // The planet in use: after a victory, the next one, which the stage display already shows; none while
    // a victory panel waits to choose it.
    const int planetId =
        PlanentDataMaganer::_instance ? PlanentDataMaganer::_instance->used_planet_data->ID : 0;
    const int stage = static_cast<int>(display->state);
    if (planetId == planet_ && planet->ShieldLevel < shieldLevel_)
        Say("shield layer broken, " + std::to_string(planet->ShieldLevel) + " left");
    shieldLevel_ = planet->ShieldLevel;
    const bool choosingNext = stage != 0 && planetId == 0;
    if (!choosingNext && (stage != stage_ || (planetId != planet_ && stage != 0))) {
        static const char* const kStages[] = {"no battle", "approach", "shield", "soldiers", "conquest"};
        std::string line = "stage: " + std::string(stage >= 0 && stage <= 4 ? kStages[stage] : "?");
        if (stage != 0) line += " (planet " + std::to_string(planetId) + ")";
        if (stage == static_cast<int>(Stage_Type::Shield))
            line += ", " + std::to_string(planet->ShieldLevel) + " shield layers";
        if (stage == static_cast<int>(Stage_Type::Over)) {
            line += ", hull " + std::to_string(static_cast<int64_t>(std::ceil(planet->Health))) + "/" +
                    std::to_string(static_cast<int64_t>(planet->HealthMax));
            if (planet->LastStageTimeMax > 0)
                line += ", " + std::to_string(static_cast<int>(planet->LastStageTimeMax)) + " s to conquer";
        }
        Say(line);
        stage_ = stage;
        planet_ = planetId;
        shieldLevel_ = planet->ShieldLevel;
    }
    if (planet->FailedCount > failures_) Say("conquest failed: the time ran out; the planet refills");
    failures_ = planet->FailedCount;
    const auto* record = LoadPassedPlanetRecord::_instance;
    if (record && record->passedPlanetList.size() > passed_) {
        Say("planet " + record->passedPlanetList.back() + " conquered (" +
            std::to_string(record->passedPlanetList.size()) + " passed)");
        passed_ = record->passedPlanetList.size();
    }
}

void HeadlessPlayer::PrintSummary() {
    const PlayerDataManager* hub = PlayerDataManager::_instance;
    const auto* planets = PlanentDataMaganer::_instance;
    const auto* record = LoadPassedPlanetRecord::_instance;
    size_t counselors = 0;
    if (ReadCounselorManage::_instance)
        for (const auto& counselor : ReadCounselorManage::_instance->_counselor_data)
            counselors += counselor._level > 0 ? 1 : 0;
    out_ << "summary: gold=" << (hub ? hub->GoldCoin : 0) << " diamonds=" << (hub ? hub->Diamond : 0)
         << " planet=" << (planets ? planets->used_planet_data->ID : 0)
         << " passed=" << (record ? record->passedPlanetList.size() : 0) << " rank=" << rank_ << " airships="
         << (UnlockDFManager::_instance ? UnlockDFManager::_instance->GetAllUnlockDFData().size() : 0)
         << " skills="
         << (ReadSkillManage::_instance ? ReadSkillManage::_instance->UnlockSkillData().size() : 0)
         << " counselors=" << counselors << '\n';
}

int RunHeadless(engine::EngineSettings settings, const HeadlessOptions& options, std::ostream& out) {
    const engine::SystemDeviceClock system;
    const engine::DateTime start = options.now.value_or(system.localNow());
    auto clock = std::make_unique<engine::SteppedDeviceClock>(start, system.utcOffsetMillis());
    engine::SteppedDeviceClock& deviceClock = *clock;
    settings.clock = std::move(clock);
    engine::Log::setEcho(engine::LogLevel::Error, false);
    engine::Engine engine(std::move(settings));

    engine::GameObject& playerObject = engine.createObject("HeadlessPlayer");
    playerObject.dontDestroyOnLoad();
    auto& player = playerObject.addComponent<HeadlessPlayer>(out);
    RegisterGameScenes(engine);
    engine.loadScene("StartScene");
    if (options.tapsPerSecond > 0) {
        engine::InputTimeline taps;
        taps.taps(engine.screenSize() * 0.5f, options.tapsPerSecond, 0, options.seconds);
        engine.input().play(taps);
    }

    std::vector<AwaySpell> away = options.away;
    std::sort(away.begin(), away.end(), [](const auto& a, const auto& b) { return a.at < b.at; });
    for (const auto& spell : away) {
        if (spell.at >= options.seconds) break;
        engine.runFor(spell.at - engine.time());
        engine.setApplicationPaused(true);
        deviceClock.advance(spell.seconds);
        engine.setApplicationPaused(false);
    }
    engine.runFor(options.seconds - engine.time());
    player.PrintSummary();
    return 0;
}
