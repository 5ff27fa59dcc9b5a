/*
 * Builds a small battle around planet 1001 for tests that hit the planet and read back what came
 * of it. The constructor first writes the tables, models, effects and sound files the services
 * load, then starts the managers, builds the interface, the effect holder and the planet, and runs
 * one step. A test then sets the planet's layers and hull directly, strikes with Hit, and compares
 * the wallet, floating numbers, analytics lines and played clips. The object pointers in the scene
 * refer to objects that live in its test engine, so they are of use only while the scene lives.
 */
#pragma once

#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "battle/Alien.h"
#include "battle/GLayer.h"
#include "battle/GameContent.h"
#include "battle/PlanetView.h"
#include "data/ReadTextConfig.h"
#include "data/ReadTyrrakData.h"
#include "data/ReadTyrrakProjectData.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/scene/ShieldRipple.h"
#include "engine/physics/SphereCollider.h"
#include "engine/widgets/Text.h"
#include "platform/AnalyticsService.h"
#include "platform/SDKFuc.h"
#include "state/DPSManager.h"
#include "state/LoadPassedPlanetRecord.h"
#include "state/PlayerDataManager.h"
#include "state/TyrrakDataManage.h"
#include "support/PlanetTables.h"
#include "ui/MusicManager.h"
#include "ui/UIManagerData.h"
#include "ui/UIScene.h"

namespace planet_scene {

using testing_support::planetRow;
using testing_support::table;

// 605: a title-rank project worth 250 shield gold; 606: +15% shield gold, granted by planet 1002.
inline constexpr std::string_view kShieldBuffs = R"(
<row ID="605" Type="1" Function_type="1" Function="5" Duration="0" Chance="0" Number_type="2" Number="250"/>
<row ID="606" Type="1" Function_type="1" Function="5" Duration="0" Chance="0" Number_type="1" Number="1500"/>
)";

// Written out as the text table before the managers start, since ReadTextConfig is among the
// components added at start-up.
inline constexpr std::string_view kTexts = R"(<Root>
  <PlanetInfo><Text ID="miss" Chinese="未命中" English="Miss"/></PlanetInfo>
  <Stage><Text ID="curDps" Chinese="当前" English="Now"/><Text ID="airDps" Chinese="飞船" English="Ships"/></Stage>
</Root>)";

// The inhabitant model: a capsule 1 high on a body that does not turn.
inline constexpr std::string_view kAlien = R"({"layer": 9, "components": [
  {"kind": "Animator", "states": {"Idle": 1, "Walk": 1}},
  {"kind": "CapsuleCollider", "radius": 0.2, "height": 1},
  {"kind": "Rigidbody", "mass": 2, "constraints": ["FreezeRotation"]}]})";

// One description serves for both the Break and the Open effect; a test tells them apart by name,
// not by content.
inline constexpr std::string_view kEffect =
    R"({"components": [{"kind": "ParticleSystem", "duration": 0.5, "startLifetime": 0.5, "playOnAwake": true}]})";

// The radius is used twice, for the Mesh collider and for the planet's oriRadius, and the two must
// agree for the model to count as unscaled.
inline constexpr float kModelRadius = 4.5f;
inline const glm::vec3 kCentre{0.0f, 0.0f, 40.0f};

// Both bonuses are off by default, so a plain scene has neither the title-rank project nor the
// conquered planet behind it.
struct Options {
    bool rankShieldGold = false;     // the title-rank project of 605 exists
    bool passedShieldBonus = false;  // planet 1002 (606) has been conquered
};

// Planet 1001 as the battle scene builds it (a shield child, a model child "Mesh" of radius 4.5 at
// (0, 0, 40)) with the services it calls: the start-up managers with the title rank, the text table, the
// analytics hub, the damage-rate meter, the number display, the sound manager and the effect templates.
// The planet's fields are set by each test; it starts with 3 layers of 1000, a hull of 5000 and the
// stage left at Over, so breaking the last layer stays inside the planet's own code.
class PlanetScene {
public:
    // The order matters: assets must exist before anything loads them, the managers before the
    // record of passed planets is used, and the interface and effect templates before the planet
    // takes its first step.
    explicit PlanetScene(Options options = {}) {
        testing_support::writePlanetTables(
            t,
            table({planetRow({{"ID", "1001"}, {"First", "1"}, {"NextIDs", "1002"}}),
                   planetRow({{"ID", "1002"}, {"effect", "606"}})}),
            "<root/>", kShieldBuffs);
        t.writeAsset("Xml/Tyrrak表.xml", R"(<root><row ID="1" Level="0" Gold="0" Project_1="0"/></root>)");
        // Buff 605 is in the buff table either way. The option only decides whether a project row
        // points to it, so without the option the buff has no source here.
        t.writeAsset("Xml/Tyrrak选项表.xml",
                     options.rankShieldGold
                         ? R"(<root><row ID="1005" Content="605" Gold="0" dps="0"/></root>)"
                         : "<root/>");
        t.writeAsset("Xml/文本表.xml", kTexts);
        t.writeAsset("Prefab/Alien/1001.json", kAlien);
        t.writeAsset("Prefab/Effect/Break.json", kEffect);
        t.writeAsset("Prefab/Effect/Open.json", kEffect);
        t.writeAsset("音乐音效/New/盾破碎2.wav", "");
        t.writeAsset("音乐音效/人声/炸飞3.wav", "");

        engine::Engine& e = t.engine();
        e.createObject("SDKFuc").addComponent<SDKFuc>();
        // The callback puts four further components on the start-up object, which makes them part
        // of the same start-up as the managers. The result is kept in an optional because it can
        // only be made after the tables are written.
        startup.emplace(testing_support::startPlanetStartup(t, [](engine::GameObject& object) {
            object.addComponent<ReadTextConfig>();
            object.addComponent<ReadTyrrakData>();
            object.addComponent<ReadTyrrakProjectData>();
            object.addComponent<TyrrakDataManage>();
        }));
        // Conquest is recorded through the started record, so this has to follow the emplace
        // above.
        if (options.passedShieldBonus) startup->record.UpdatePassedPlanet("1002");

        BuildInterface(e);
        BuildContent(e);
        BuildPlanet(e);
        // One step is spent here, so a test's first step is not the planet's first.
        e.tick(engine::Engine::kHeadlessStep);
    }

    // A hit on the planet's hull side at `point` (zero: none).
    void Hit(float amount, const std::vector<float>& custom = {}, int type = DamageTap,
             glm::vec3 point = {}) {
        // No attacking object is passed, so a hit made this way has only its amount, type, point
        // and custom values.
        planet->TakeDamage(amount, type, nullptr, point, custom);
    }
    // Writes the fields directly, without going through damage, and keeps the shield object's
    // visibility in step with them. It shows only when both values are positive: SetLayers(2, 0,
    // 1000) hides it even though two layers are set.
    void SetLayers(int levels, float point, float max) {
        planet->ShieldLevel = levels;
        planet->ShieldPoint = point;
        planet->ShieldPointMax = max;
        shield->setActive(point > 0 && levels > 0);
    }
    // Sets both values without any damage or death handling, so a test can begin at whatever hull
    // it needs.
    void SetHull(float health, float max) {
        planet->Health = health;
        planet->HealthMax = max;
    }
    // Reads the global wallet, so a test should compare it with a value taken before the hit.
    int64_t Gold() const { return PlayerDataManager::_instance->GoldCoin; }

    // The floating numbers showing now.
    std::vector<engine::Text*> Numbers() const {
        // The template hangs under the same parent as its copies and has to be skipped by
        // identity. Destroyed children may still be listed, hence the check on each. The pointers
        // returned should be used before the next step, as numbers can vanish.
        std::vector<engine::Text*> shown;
        for (engine::GameObject* child : numberParent->children())
            if (child != numberTemplate && !child->isDestroyed() && child->activeSelf())
                shown.push_back(child->getComponent<engine::Text>());
        return shown;
    }
    bool Exists(std::string_view name) { return t.engine().find(name) != nullptr; }
    std::vector<nlohmann::json> Analytics() {
        std::vector<nlohmann::json> lines;
        // Without a file the result is an empty list. Each line is parsed on its own, and one that
        // is not valid JSON throws and fails the test.
        std::istringstream file(t.engine().dataFolder().read(JsonLinesAnalytics::kFileName).value_or(""));
        for (std::string line; std::getline(file, line);) lines.push_back(nlohmann::json::parse(line));
        return lines;
    }
    std::vector<std::string> Sounds() const {
        std::vector<std::string> clips;
        // Lists clips in the order the source recorded them, repeats included, from the scene's
        // start onwards.
        for (const auto& play : sounds->played()) clips.push_back(play.clip);
        return clips;
    }

    // Declared first and therefore destroyed last, after the start-up object that was built on it.
    testing_support::TestEngine t;
    std::optional<testing_support::PlanetStartup> startup;
    // The planet holds a pointer to this row, so a test can change a value here and the planet's
    // data shows it at once.
    DynamicPlanentDataStruct row;
    PlanetView* planet = nullptr;
    engine::GameObject* shield = nullptr;
    engine::GameObject* mesh = nullptr;
    engine::Animator* animator = nullptr;
    engine::GameObject* numberParent = nullptr;
    engine::GameObject* numberTemplate = nullptr;
    DPSManager* meter = nullptr;
    engine::AudioSource* sounds = nullptr;

private:
    void BuildInterface(engine::Engine& e) {
        engine::GameObject& holder = e.createObject("UIScene");
        auto& scene = holder.addComponent<UIScene>();
        numberParent = &e.createObject("LowerNumberParent");
        numberTemplate = &e.createObject("LowerNumberText", numberParent);
        numberTemplate->addComponent<engine::Text>();
        numberTemplate->addComponent<engine::Animator>().setStateLength("PeopleNumber", 1.0);
        // The template stays inactive so that it is never itself a visible number; only active
        // copies of it are.
        numberTemplate->setActive(false);
        scene.LowerNumberParent = numberParent->handle();
        scene.LowerNumberText = numberTemplate->handle();
        // Disabled: the number display works without its start-up (the wallet readouts), the meter without
        // its per-frame refresh (the stage display).
        e.createObject("UIManagerData").addComponent<UIManagerData>().setEnabled(false);
        meter = &e.createObject("DPSManager").addComponent<DPSManager>();
        meter->setEnabled(false);
        engine::GameObject& music = e.createObject("MusicManager");
        music.addComponent<MusicManager>();
        sounds = music.getComponent<engine::AudioSource>();  // the one-shot source comes first
    }
    void BuildContent(engine::Engine& e) {
        auto& content = e.createObject("GameContent").addComponent<GameContent>();
        // Loading works here because the constructor has already written both effect files.
        content.efSheildPosuil = e.templates().load("Prefab/Effect/Break");
        content.efSheildOpen = e.templates().load("Prefab/Effect/Open");
    }
    void BuildPlanet(engine::Engine& e) {
        engine::GameObject& object = e.createObject("Planet");
        // The object is kept inactive until its children, colliders and handles are all in place,
        // so that activation finds a complete planet.
        object.setActive(false);
        object.layer = GLayer::Planet;
        object.transform().setLocalPosition(kCentre);
        animator = &object.addComponent<engine::Animator>();
        animator->setStateLength("PlanetScaleAct", 1.5);
        shield = &e.createObject("Shield", &object);
        shield->layer = GLayer::Shield;
        shield->addComponent<engine::SphereCollider>().radius = PlanetView::ShiledRadius;
        shield->addComponent<engine::ShieldRipple>();
        mesh = &e.createObject("Mesh", &object);
        mesh->layer = GLayer::Planet;
        mesh->addComponent<engine::SphereCollider>().radius = kModelRadius;
        planet = &object.addComponent<PlanetView>();
        planet->Shield = shield->handle();
        // Both handles lead to the same child, which carries the collider as well as the ripple.
        planet->ShieldScript = shield->handle();
        planet->Mesh = mesh->handle();
        object.setActive(true);

        // These values are set after activation and before the constructor's step. The row agrees
        // with the starting state below: a hull of 5000 and 3 layers of 1000.
        row.ID = 1001;
        row.HP = 5000;
        row.Shield = 1000;
        row.ShieldLevel = 3;
        row.ShieldProfit = 100;
        planet->data = &row;
        planet->oriRadius = kModelRadius;
        planet->CurStage = Stage_Type::Over;
        SetHull(5000, 5000);
        SetLayers(3, 1000, 1000);
    }
};

}  // namespace planet_scene
