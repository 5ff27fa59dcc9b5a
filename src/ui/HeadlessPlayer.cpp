/*
 * Runs the game without a player and prints what happens in it. RunHeadless checks the assets,
 * takes the save folder, builds an engine on a stepped clock and ticks it in fixed steps up to the
 * asked time. In each tick HeadlessPlayer::update compares the game's shared managers with the
 * values it saw last and says what changed; with autoplay it also presses skills, transport ships,
 * boosts, upgrades, chests and achievement claims. Pop-ups pass through Appeared, which catches
 * the moment they show, and Answer, which reacts a second later.
 */
#include "ui/HeadlessPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <variant>

#include "battle/AirShip.h"
#include "battle/PlanetView.h"
#include "battle/Player.h"
#include "battle/RescueAnim.h"
#include "battle/SkillItem.h"
#include "battle/SkillList.h"
#include "battle/StageManager.h"
#include "battle/Transporter.h"
#include "data/PlanentDataMaganer.h"
#include "data/ReadAchievementData.h"
#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/files/Resources.h"
#include "engine/input/TapSchedule.h"
#include "engine/scene/Camera.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/ListView.h"
#include "engine/widgets/Text.h"
#include "galaxy/Galaxy3D.h"
#include "galaxy/GalaxyManager.h"
#include "galaxy/GalaxyUIItem.h"
#include "galaxy/GalaxyUITotalItem.h"
#include "rewards/AchievementItem.h"
#include "rewards/AchievementLayer.h"
#include "rewards/AchievementWindow.h"
#include "rewards/BoxPlaneList.h"
#include "rewards/BuffPopUp.h"
#include "rewards/DistanceResult.h"
#include "rewards/OpenBox.h"
#include "state/EventDataManage.h"
#include "state/LoadPassedPlanetRecord.h"
#include "state/OpenSaveFolder.h"
#include "state/PlayerDataManager.h"
#include "state/ReadAchievementManage.h"
#include "state/ReadChestManage.h"
#include "state/ReadCounselorManage.h"
#include "state/ReadSkillManage.h"
#include "state/StartupScene.h"
#include "state/TyrrakDataManage.h"
#include "state/UnlockDFManager.h"
#include "ui/HeadlessCardScreen.h"
#include "ui/HeadlessChests.h"
#include "ui/Loading.h"
#include "ui/MainWindow_UI.h"
#include "ui/UIManagerData.h"
#include "ui/UIScene.h"

namespace {

constexpr double kLookAtPopup = 1.0;  // seconds a player takes before answering a pop-up
constexpr double kBoostRetry = 60.0;  // seconds between two asks for a boost video
constexpr double kUpgradeVisits = 5.0;  // seconds between visits to the upgrade screen

// to_string already writes the minus, so the plus is added for zero and above: 5 gives "+5", -5
// gives "-5".
std::string Signed(int64_t amount) {
    return (amount >= 0 ? "+" : "") + std::to_string(amount);
}

}  // namespace

void HeadlessPlayer::Say(const std::string& line) {
    // Game time, not wall time, padded to a fixed width so the lines align; 12.34 s is printed as
    // 12.3s.
    char time[32];
    std::snprintf(time, sizeof time, "[%7.1fs] ", engine().time());
    out_ << time << line << std::endl;  // a killed or piped run keeps every line it printed
}

void HeadlessPlayer::update(float) {
    WatchLoading();
    const PlayerDataManager* hub = PlayerDataManager::_instance;
    if (!hub || !hub->hasStarted()) return;
    // The first look only takes the starting balances, rank and passed planets, so that saved
    // progress is announced as a start and not as gains.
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
    // Has to come before WatchBattle: it tells the end of the approach by stage_ still holding the
    // old stage, which WatchBattle then overwrites.
    WatchEnemies();
    WatchBattle();
    WatchAirships();
    if (autoplay_) {
        PressReadySkills();
        TapTransports();
        WatchBoost();
        SpendUpgrades();
        // Added once; from then on it is updated as a component of its own, and this class keeps a
        // pointer for the summary.
        if (!chestOpener_)
            chestOpener_ =
                &gameObject().addComponent<HeadlessChests>([this](const std::string& line) { Say(line); });
    }
    WatchPopups();
    WatchAchievements();
    WatchVictory();
    WatchMap();
}

// Three states in turn: waiting for the loading tip, following the bar, and done. leftLoading_
// makes the last one final.
void HeadlessPlayer::WatchLoading() {
    if (leftLoading_) return;
    if (!seenLoading_) {
        const engine::GameObject* screen = engine().find("Loading");
        const auto* loading = screen ? screen->getComponent<Loading>() : nullptr;
        const auto* tip = loading ? engine::componentOf<engine::Text>(loading->loadtext2) : nullptr;
        if (!tip || tip->text.empty()) return;
        seenLoading_ = true;
        loadingBar_ = loading->schedule;
        Say("loading: " + tip->text);
    }
    // The bar can be read while the loading screen exists. When its handle no longer resolves, the
    // screen has gone and the last fill remembered is reported, cut to whole percent: 0.999 prints
    // 99%.
    if (const auto* bar = engine::componentOf<engine::Image>(loadingBar_)) {
        loadingFill_ = bar->fillAmount();
        return;
    }
    leftLoading_ = true;
    Say("main scene loaded; the loading bar stood at " +
        std::to_string(static_cast<int>(loadingFill_ * 100)) + "%");
}

void HeadlessPlayer::WatchAirships() {
    if (!Player::instance) return;
    const auto& launchers = Player::instance->GetcurAutoShip();
    // One flag for each ship slot, laid out launcher by launcher and walked with k. resize keeps
    // the flags there are and starts new ones as not flying, so launchers must keep their order
    // for a flag to stay with its slot.
    flying_.resize(launchers.size() * AutoAirShip{}.ship.size(), false);
    size_t k = 0;
    for (const AutoAirShip& launcher : launchers) {
        for (const engine::ObjectHandle& slot : launcher.ship) {
            const auto* airship = engine::componentOf<AirShip>(slot);
            const bool flying = airship && airship->Flying();
            if (flying && !flying_[k]) {
                ++launches_;
                Say("airship " + std::to_string(launcher.id) + " launched");
            }
            flying_[k++] = flying;
        }
    }
}

void HeadlessPlayer::PressReadySkills() {
    if (!SkillList::_instance) return;
    for (SkillItem* slot : SkillList::_instance->skillsList) {
        auto* button = engine::componentOf<engine::Button>(slot->skillBtn);
        // click() is false for a button that does not take the press, so a skill that cannot fire
        // is neither counted nor said.
        if (!button || !button->click()) continue;
        ++skillsFired_;
        Say("skill " + std::to_string(static_cast<int>(slot->skillType)) + " fired");
    }
}

// Follows one boost through ask, video and running time. boostAsked_ marks a video that has been
// asked for and not yet settled; boostRunning_ is the state of the last look, so start and end are
// each said once.
void HeadlessPlayer::WatchBoost() {
    BuffPopUp* panel = BuffPopUp::_instance;
    EventDataManage* buffs = EventDataManage::_instance;
    const MainWindow_UI* window = MainWindow_UI::_MainWindow_UI;
    if (!panel || !panel->hasStarted() || !buffs || !window) return;
    // Indexes both kBoosts and kSlots, so the buff, the button and the time text belong to the
    // same boost.
    constexpr size_t kGoldSlot = 1;
    const BuffPopUp::Boost& boost = BuffPopUp::kBoosts[kGoldSlot];
    const std::string name(boost.placement);
    const bool running = buffs->GetBuffData(boost.buffId) != nullptr;
    if (running && !boostRunning_) {
        const auto* left = engine::componentOf<engine::Text>(panel->*BuffPopUp::kSlots[kGoldSlot].time);
        Say("boost " + name + " started after its video: " + (left ? left->text : "?") + " left");
        boostAsked_ = false;
    }
    if (!running && boostRunning_) Say("boost " + name + " over");
    boostRunning_ = running;
    const engine::GameObject* overlay = window->AD_Mask.get();
    const bool waiting = overlay && overlay->activeSelf();
    // Asked but not running means the video failed or was left early, unless it is still on. The
    // failure notice is tested first and tapped away once is_skip allows it; failing that, a
    // vanished overlay is taken as an early close.
    if (boostAsked_ && !running) {
        const engine::GameObject* failed = window->AD_Failed.get();
        if (failed && failed->activeSelf() && window->is_skip) {
            Say("boost " + name + ": no video available");
            MainWindow_UI::_MainWindow_UI->ADFailedClick();
            boostAsked_ = false;
        } else if (!waiting) {
            Say("boost " + name + ": the video was closed early");
            boostAsked_ = false;
        }
    }
    if (running || boostAsked_ || waiting || engine().time() < nextBoostAsk_) return;
    auto* open = engine::componentOf<engine::Button>(panel->scene_button);
    auto* offer = engine::componentOf<engine::Button>(panel->*BuffPopUp::kSlots[kGoldSlot].button);
    if (!open || !offer || !open->click()) return;
    // Set once the panel opens, before the offer is pressed, so a refused offer also waits: opened
    // at 100 s, the next try comes at 160 s at the earliest.
    nextBoostAsk_ = engine().time() + kBoostRetry;
    if (!offer->click()) return;
    boostAsked_ = true;
    Say("boost " + name + ": its video asked for from the boost panel");
}

void HeadlessPlayer::SpendUpgrades() {
    if (engine().time() < nextVisit_) return;
    // A visit that returns false leaves nextVisit_ alone and is tried again on the next frame.
    if (shopper_.Visit()) nextVisit_ = engine().time() + kUpgradeVisits;
}

// hub needs no test here: update() returns before this while there is none. From 100 to 80
// diamonds the line reads "diamonds -20 = 80".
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

// Turns a visibility test into a one-time event: true on the call where the window goes from
// hidden to shown. A null window counts as hidden, which lets callers add conditions by passing
// null, and a true result means the pointer can be used.
bool HeadlessPlayer::Appeared(Popup& popup, const engine::GameObject* window) {
    const bool showing = window && window->activeInHierarchy();
    const bool appeared = showing && !popup.showing;
    popup.showing = showing;
    return appeared;
}

void HeadlessPlayer::Answer(const std::string& seen, std::function<void()> answer) {
    Say(seen);
    // Runs after kLookAtPopup seconds, when the pop-up may be gone. The answers therefore fetch
    // their objects again instead of keeping pointers from now.
    invoke("answer " + seen, kLookAtPopup, std::move(answer));
}

void HeadlessPlayer::WatchPopups() {
    if (const UIScene* scene = UIScene::_instence) {
        const engine::GameObject* window = scene->OfflinePlane.get();
        if (Appeared(offlinePopup_, window)) {
            const auto* offline = window->getComponent<BoxPlaneList>();
            Answer("offline earnings: " + std::to_string(offline ? offline->Offline_Number : 0) +
                       " gold offered",
                   [] {
                       const auto* plane =
                           UIScene::_instence ? UIScene::_instence->OfflinePlane.get() : nullptr;
                       const auto* list = plane ? plane->getComponent<BoxPlaneList>() : nullptr;
                       if (auto* collect = list ? engine::componentOf<engine::Button>(list->Comfire) : nullptr)
                           collect->click();
                   });
        }
    }
    if (const DistanceResult* summary = DistanceResult::_instance;
        summary && Appeared(summaryPopup_, summary->Panel.get()))
        Answer("flight summary: " + std::to_string(summary->totalReward) + " gold for the approach", [] {
            if (!DistanceResult::_instance) return;
            if (auto* close = engine::componentOf<engine::Button>(DistanceResult::_instance->CloseBtn))
                close->click();
        });
}

void HeadlessPlayer::WatchAchievements() {
    AchievementWindow* toast = AchievementWindow::_instace;
    const auto* animator = toast ? toast->gameObject().getComponent<engine::Animator>() : nullptr;
    // The toast counts as shown while its animation plays and its list has an entry; the second
    // part also keeps ShowList.front() below valid.
    const bool announcing =
        animator && animator->isInState(0, "ShowAchievementWindow") && !toast->ShowList.empty();
    if (Appeared(achievementToast_, announcing ? &toast->gameObject() : nullptr))
        Answer("achievement reached: " + std::to_string(toast->ShowList.front()), [this] {
            const auto* achievements = ReadAchievementManage::_instance;
            if (!autoplay_ || !achievements || !achievements->HaveAchievementCanGet()) return;
            if (auto* tap = AchievementWindow::_instace
                                ? AchievementWindow::_instace->gameObject().getComponent<engine::Button>()
                                : nullptr)
                tap->click();
        });
    const AchievementLayer* page = AchievementLayer::_instance;
    // achievementLookDue_ allows one pending look at a time. Each look clears it, so an open page
    // is looked at about once a second until it closes.
    if (!autoplay_ || !page || !page->gameObject().activeInHierarchy() || achievementLookDue_) return;
    achievementLookDue_ = true;
    invoke("look at the achievements", kLookAtPopup, [this] {
        achievementLookDue_ = false;
        AnswerAchievementPage();
    });
}

// Does one thing per look: taps through dealt cards, or claims one achievement, or closes the page
// when none is left. Splitting the work lets the card screen and the row's slide finish in
// between.
void HeadlessPlayer::AnswerAchievementPage() {
    AchievementLayer* page = AchievementLayer::_instance;
    const auto* achievements = ReadAchievementManage::_instance;
    if (!page || !page->gameObject().activeInHierarchy() || !achievements) return;
    // The card screen first.
    if (TapThroughCards(engine::componentOf<OpenBox>(page->CarPlane))) return;
    auto* list = engine::componentOf<engine::ListView>(page->listView);
    if (!list || !list->vertical) return;  // a claim is sliding
    for (int entry = 0; entry < static_cast<int>(page->itemList.size()); ++entry) {
        const AchievementDataStruct* row = page->itemList[entry];
        if (achievements->CheckState(row->ID) != 1) continue;
        // The entry is scrolled into view so that rowAt can return its row. If the row, its button
        // or the claim fails, this look ends and the next one tries again.
        list->scrollTo(entry);
        const engine::GameObject* shown = list->rowAt(entry);
        auto* item = shown ? shown->getComponent<AchievementItem>() : nullptr;
        auto* claim = item ? engine::componentOf<engine::Button>(item->getBtn) : nullptr;
        if (!claim || !claim->click() || !achievements->IsComplete(row->ID)) return;  // a row bound just now
        std::string grant;
        if (row->RewardType == 1) grant = std::to_string(row->Reward) + " gold";
        if (row->RewardType == 3) grant = std::to_string(row->Reward) + " diamonds";
        // The cards of a chest reward are read from the card screen after the claim.
        if (const auto* deal = engine::componentOf<OpenBox>(page->CarPlane); row->RewardType == 2 && deal) {
            grant = "chest " + std::to_string(row->Reward) + ", cards";
            for (const int card : deal->ID) grant += " " + std::to_string(card);
        }
        Say("achievement " + std::to_string(row->ID) + " claimed: " + grant);
        return;
    }
    // Nothing more to claim: the page's close control, then the handbook's.
    const auto pressClose = [](const engine::GameObject* screen) {
        const engine::GameObject* close = screen ? screen->findChild("CloseBtn") : nullptr;
        if (auto* button = close ? close->getComponent<engine::Button>() : nullptr) button->click();
    };
    pressClose(&page->gameObject());
    pressClose(UIScene::_instence ? UIScene::_instence->HandBookGO.get() : nullptr);
}

void HeadlessPlayer::WatchVictory() {
    UIManagerData* flow = UIManagerData::Instence;
    if (!flow) return;
    if (Appeared(victoryPanel_, flow->NextPlanetRoot.get()))
        Answer("victory panel: planet " + std::to_string(flow->LastPlanetID) + " conquered", [] {});
    if (Appeared(nextButton_, flow->NextButton.get()))
        Answer("victory: on to the next planet", [this] {
            UIManagerData* flow = UIManagerData::Instence;
            auto* next = flow ? engine::componentOf<engine::Button>(flow->NextButton) : nullptr;
            if (!next || !next->click()) return;
            // Read after the click, so the line names the planet in use from then on. From
            // kLastChainedPlanet on nothing is said here; WatchMap reports a planet chosen on the
            // map.
            if (flow->LastPlanetID < UIManagerData::kLastChainedPlanet && PlanentDataMaganer::_instance)
                Say("next planet: " + std::to_string(PlanentDataMaganer::_instance->used_planet_data->ID));
        });
}

void HeadlessPlayer::WatchMap() {
    Galaxy3D* map = Galaxy3D::_instance;
    if (!map) return;
    // Going on to the next galaxy reopens the map within a frame: a new galaxy is a new look.
    if (map->galaxyID != mapGalaxy_) conquestMap_.showing = false;
    mapGalaxy_ = map->galaxyID;
    if (Appeared(conquestMap_, map->isShowing() ? &map->gameObject() : nullptr))
        Answer("conquest map: galaxy " + std::to_string(map->galaxyID), [] {});
    // A player looks at the map for a second once it takes taps, then taps the first planet in reach.
    const bool tappable = map->isShowing() && map->CanTapPlanet();
    // mapTapDue_ follows tappable, so one tap is scheduled each time the map starts taking taps. A
    // second later the conditions are tested again, and the first planet in the galaxy's list that
    // can be conquered is pressed.
    if (tappable && !mapTapDue_)
        invoke("tap a planet", kLookAtPopup, [this] {
            const Galaxy3D* map = Galaxy3D::_instance;
            const GalaxyManager* hub = GalaxyManager::_instance;
            const GalaxyUITotalItem* galaxy = map && hub ? hub->GetGalaxy(map->galaxyID) : nullptr;
            if (!galaxy || !map->CanTapPlanet()) return;
            for (const GalaxyUIItem* item : galaxy->itemList) {
                if (!PlanentDataMaganer::_instance->IsCanConquer(item->planet_id)) continue;
                auto* button = engine::componentOf<engine::Button>(item->ItemBtn);
                if (!button || !button->click()) return;
                Say("travel: planet " + std::to_string(item->planet_id) + " tapped on the map of galaxy " +
                    std::to_string(map->galaxyID));
                return;
            }
        });
    mapTapDue_ = tappable;
    const engine::GameObject* conquer = map->conquerBtn.get();
    // The button alone is not enough: until planetLayerReady() the null keeps Appeared waiting.
    if (Appeared(closeUp_, conquer && map->planetLayerReady() ? conquer : nullptr))
        Answer("travel: close-up of planet " + std::to_string(map->planentID), [this] {
            Galaxy3D* map = Galaxy3D::_instance;
            auto* button = map ? engine::componentOf<engine::Button>(map->conquerBtn) : nullptr;
            // Noted before the click. The line is printed when the planet in use has really become
            // this one, so a press that changes nothing is not reported as travel.
            const int planet = map ? map->planentID : 0;
            if (button && button->click() && PlanentDataMaganer::_instance->used_planet_data->ID == planet)
                Say("next planet: " + std::to_string(planet) + ", chosen on the conquest map");
        });
    if (Appeared(nextGalaxy_, map->nextGalaxyBtn.get()))
        Answer("galaxy " + std::to_string(map->galaxyID) + " occupied", [] {
            Galaxy3D* map = Galaxy3D::_instance;
            if (auto* next = map ? engine::componentOf<engine::Button>(map->nextGalaxyBtn) : nullptr)
                next->click();
        });
}

void HeadlessPlayer::WatchEnemies() {
    const Player* player = Player::instance;
    const StageManager* display = StageManager::_instance;
    // stage_ is the stage last said, so this holds until WatchBattle records the new one, normally
    // later in the same frame.
    if (player && display && stage_ == static_cast<int>(Stage_Type::Distance) &&
        display->state != Stage_Type::Distance)
        Say("approach: " + std::to_string(player->FirstStageAllPlanes) + " enemy ships came, " +
            std::to_string(player->DestroyPlanes) + " shot down");
    const ReadChestManage* chests = ReadChestManage::_instance;
    if (!chests) return;
    const auto& owned = chests->_chest_list;
    // New chests are taken from the end of the list: going from 3 to 5 says entries 3 and 4.
    // seenChests_ keeps the chests already there at the first look from being announced.
    if (seenChests_ && owned.size() > chests_)
        for (size_t i = chests_; i < owned.size(); ++i)
            Say("chest received: " + std::to_string(owned[i].chest_ID));
    seenChests_ = true;
    chests_ = owned.size();
}

void HeadlessPlayer::TapTransports() {
    const Player* player = Player::instance;
    const engine::Camera* camera = engine::Camera::main();
    // A rate of 0 or less turns these taps off and also guards the division below.
    if (!player || !camera || tapsPerSecond_ <= 0 || engine().time() < nextShipTap_) return;
    for (const EnemyShip* ship : player->planetShips) {
        const auto* crossing = dynamic_cast<const Transporter*>(ship);
        if (!crossing || crossing->data.Type != Transporter::TransportType) continue;
        const glm::vec3 at = camera->worldToScreenPoint(ship->gameObject().transform().position());
        const glm::vec2 screen = engine().screenSize();
        // A depth of zero or less is not in front of the camera, where x and y would mislead;
        // points off the screen cannot be tapped.
        if (at.z <= 0 || at.x < 0 || at.y < 0 || at.x > screen.x || at.y > screen.y) continue;
        // Press and release in the same frame make a tap, sent through the ordinary input so that
        // the game itself decides what it hits.
        engine().input().press(at.x, at.y);
        engine().input().release(at.x, at.y);
        nextShipTap_ = engine().time() + 1.0 / tapsPerSecond_;
        return;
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
    // Compared for the same planet only; a new planet that starts with fewer layers has not lost
    // one.
    if (planetId == planet_ && planet->ShieldLevel < shieldLevel_)
        Say("shield layer broken, " + std::to_string(planet->ShieldLevel) + " left");
    shieldLevel_ = planet->ShieldLevel;
    // In a battle stage with planet id 0 the next planet is still to be chosen. The line waits
    // until it is, instead of naming planet 0.
    const bool choosingNext = stage != 0 && planetId == 0;
    // A new line is due when the stage changes, or when the planet changes during a battle; the
    // same stage on the next planet is news too.
    if (!choosingNext && (stage != stage_ || (planetId != planet_ && stage != 0))) {
        static const char* const kStages[] = {"no battle", "approach", "shield", "soldiers", "conquest"};
        std::string line = "stage: " + std::string(stage >= 0 && stage <= 4 ? kStages[stage] : "?");
        if (stage != 0) line += " (planet " + std::to_string(planetId) + ")";
        if (stage == static_cast<int>(Stage_Type::Shield))
            line += ", " + std::to_string(planet->ShieldLevel) + " shield layers";
        if (stage == static_cast<int>(Stage_Type::Over)) {
            // Rounded up, so a hull at 0.4 shows 1 and not 0.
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
    // Follows the count down as well, so a later failure is noticed after a reset.
    failures_ = planet->FailedCount;
    const bool rescueDue = planet->RescueLandingDue();
    if (rescueDue && !rescueDue_)
        Say("rescue landing: " + std::to_string(RescueAnim::kCraftCount) + " craft fly to planet " +
            std::to_string(planetId));
    if (!rescueDue && rescueDue_) Say("rescue landing: the craft landed; the planet refills");
    rescueDue_ = rescueDue;
    const auto* record = LoadPassedPlanetRecord::_instance;
    // passed_ is the size last said, so a growth of the list is reported once, with its newest
    // entry.
    if (record && record->passedPlanetList.size() > passed_) {
        Say("planet " + record->passedPlanetList.back() + " conquered (" +
            std::to_string(record->passedPlanetList.size()) + " passed)");
        passed_ = record->passedPlanetList.size();
    }
}

void HeadlessPlayer::PrintSummary() {
    if (autoplay_)
        out_ << "autoplay: launches=" << launches_ << " skills_fired=" << skillsFired_
             << " purchases=" << shopper_.purchases() << '\n';
    const PlayerDataManager* hub = PlayerDataManager::_instance;
    const auto* planets = PlanentDataMaganer::_instance;
    const auto* record = LoadPassedPlanetRecord::_instance;
    // A counselor record at level 0 is not counted as owned.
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
         << " counselors=" << counselors << " chests=" << (chestOpener_ ? chestOpener_->opened() : 0)
         << std::endl;
}

// Returns 0 when the whole time was played and 1, with the reason on stderr, when it could not
// start or could not save.
int RunHeadless(engine::EngineSettings settings, const HeadlessOptions& options, std::ostream& out) {
    // Until the game starts, a problem is said once, here; from then on warnings and errors go to stderr.
    engine::Log::setEcho(engine::LogLevel::Error, false);
    const auto stop = [](const std::string& problem) {
        std::cerr << "idleshooter: " << problem << std::endl;
        return 1;
    };
    // Tested before the save folder is opened, so a wrong assets folder ends the run without
    // touching the saves.
    if (!engine::Resources(settings.assetsDir).locate(PlanentDataMaganer::kTablePath))
        return stop("no design tables in " + settings.assetsDir.string() + " (" +
                    PlanentDataMaganer::kTablePath +
                    " is missing); --assets takes the folder that holds Xml/ and Json/");
    // Either a problem text or the hold on the folder. The variable is declared ahead of the
    // engine, so it is destroyed after it and the hold lasts as long as the engine can write.
    auto lock = OpenSaveFolder(settings);
    if (const auto* problem = std::get_if<std::string>(&lock)) return stop(*problem);
    engine::Log::setEcho(engine::LogLevel::Warning, true);

    const engine::SystemDeviceClock system;
    const engine::DateTime start = options.now.value_or(system.localNow());
    auto clock = std::make_unique<engine::SteppedDeviceClock>(start, system.utcOffsetMillis());
    // The reference is taken before the clock moves into the settings and then the engine; moving
    // the unique_ptr does not move the clock itself, so away spells can still advance it.
    engine::SteppedDeviceClock& deviceClock = *clock;
    settings.clock = std::move(clock);
    // Hours of play in seconds: each save still replaces its file in one step, but is not flushed to the
    // disk on its own (a power cut may lose the last of them).
    settings.syncWrites = false;
    engine::Engine engine(std::move(settings));
    // A session whose saves fail would not be kept: it stops at the first failed write.
    const auto kept = [&] { return engine.dataFolder().failedWrites() == 0; };
    const auto playUntil = [&](double end) {
        // The epsilon stops a time that rounding left just below the end from costing one more
        // step. A failed write ends the loop after the step it happened in.
        while (kept() && engine.time() + engine::Engine::kTimeEpsilon < end)
            engine.tick(engine::Engine::kHeadlessStep);
        return kept();
    };
    const auto unkept = [&] {
        return stop("cannot save in the data folder " + engine.dataFolder().root().string() +
                    " (see the error above); stopped, as this session would not be kept");
    };

    engine::GameObject& playerObject = engine.createObject("HeadlessPlayer");
    // Lets the player outlive a change of scene, with its remembered values.
    playerObject.dontDestroyOnLoad();
    auto& player = playerObject.addComponent<HeadlessPlayer>(out, options.autoplay, options.tapsPerSecond);
    RegisterGameScenes(engine);
    engine.loadScene("StartScene");
    if (!kept()) return unkept();
    if (options.tapsPerSecond > 0)
        engine.input().playTaps(
            engine::TapSchedule(engine.screenSize() * 0.5f, options.tapsPerSecond, 0, options.seconds));

    // Sorted copy, since playUntil only moves forward: spells given at 300 and 100 run as 100,
    // then 300.
    std::vector<AwaySpell> away = options.away;
    std::sort(away.begin(), away.end(), [](const auto& a, const auto& b) { return a.at < b.at; });
    for (const auto& spell : away) {
        if (!playUntil(spell.at)) return unkept();
        // The device clock jumps while engine time stands still, as when a player leaves the game.
        // The clock has to move between pause and resume, so that the resuming game sees the
        // absence.
        engine.setApplicationPaused(true);
        deviceClock.advance(spell.seconds);
        engine.setApplicationPaused(false);
    }
    if (!playUntil(options.seconds)) return unkept();
    player.PrintSummary();
    return 0;
}
