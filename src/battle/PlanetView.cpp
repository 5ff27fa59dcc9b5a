#include "battle/PlanetView.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <numbers>
#include <optional>
#include <string>

#include "battle/Alien.h"
#include "battle/GLayer.h"
#include "battle/GameContent.h"
#include "battle/LockMark.h"
#include "battle/ParticleAutoKill.h"
#include "battle/Player.h"
#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/RandomPoints.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/ShieldRipple.h"
#include "platform/SDKFuc.h"
#include "state/DPSManager.h"
#include "state/LoadPassedPlanetRecord.h"
#include "state/PlayerDataManager.h"
#include "state/TyrrakDataManage.h"
#include "ui/MusicManager.h"
#include "ui/UIManagerData.h"

PlanetView* PlanetView::_Instance = nullptr;

namespace {

constexpr const char* kSpawnCall = "SpawnPeoples";
constexpr double kSpawnPeriod = 0.5;
constexpr const char* kKillState = "PlanetScaleAct";
constexpr const char* kBreakSound = "音乐音效/New/盾破碎";
constexpr float kLayerShrink = 0.9f;  // each layer holds this share of the one before
constexpr float kOpenEffectDelay = 0.2f;
constexpr float kOpenEffectLife = 0.2f;
const glm::vec3 kMeshTurn = glm::vec3(0.5f, 0.5f, 0.0f) * 0.2f;  // degrees a frame

// A float amount as a whole number, cut toward zero and kept inside the 64-bit range.
int64_t WholeNumber(float amount) {
    constexpr float kLimit = 9.2e18f;
    return static_cast<int64_t>(std::clamp(amount, -kLimit, kLimit));
}

// The resistance kind of an element code; nothing for codes outside 1 to 4.
std::optional<DataStruct::Buff_Type> ResistanceOf(int element) {
    switch (element) {
        case 1:
            return DataStruct::SHIDAN_RESIST;
        case 2:
            return DataStruct::DIANCI_RESIST;
        case 3:
            return DataStruct::JIGUANG_RESIST;
        case 4:
            return DataStruct::SHENGHUA_RESIST;
        default:
            return std::nullopt;
    }
}

void ShowNumber(float amount, int type) {
    if (UIManagerData::Instence) UIManagerData::Instence->LowerNumber(WholeNumber(amount), type);
}

// The point `distance` from the planet's centre along its forward axis turned by `degrees` about an axis
// (x, y, 0) drawn from the unit disc.
glm::vec3 TiltedPoint(const engine::Transform& planet, float degrees, float distance,
                      engine::RandomSource& random) {
    const glm::vec2 disc = random.insideUnitCircle();
    const glm::vec3 axis(disc.x, disc.y, 0.0f);
    const glm::quat turn = glm::length(axis) > 0.0f
                               ? glm::angleAxis(glm::radians(degrees), glm::normalize(axis))
                               : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    return planet.position() + turn * planet.forward() * distance;
}

// A point of the unit sphere's surface with z <= -0.5, evenly spread over that cap.
glm::vec3 PointOfLowerCap(engine::RandomSource& random) {
    const float z = -1.0f + 0.5f * random.value();
    const float angle = 2.0f * std::numbers::pi_v<float> * random.value();
    const float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {ring * std::cos(angle), ring * std::sin(angle), z};
}

// The first inhabitant from `it` shown on the wrong side of `line` (it is seen when its world z is below).
// On the model, an inhabitant's world z comes from the third row of the model's world matrix, read at the
// first one on the model, as the third lane of Transform::transformed summed in its order; off it, from its
// own position. Nothing is called along a run of those on the model, so the row stays in registers and the
// run is a loop of its own.
std::vector<Alien*>::iterator NextToShowOrHide(std::vector<Alien*>::iterator it,
                                               std::vector<Alien*>::iterator end,
                                               const engine::Transform* model, float line) {
    const auto wrongSide = [line](const engine::GameObject& object, float z) {
        return object.activeSelf() != (z < line);
    };
    // Up to the first on the model.
    for (; it != end; ++it) {
        const engine::GameObject& object = (*it)->gameObject();
        const engine::Transform& transform = object.transform();
        if (model && transform.parent() == model) break;
        if (wrongSide(object, transform.position().z)) return it;
    }
    if (it == end) return end;
    const glm::mat4& toWorld = model->world().matrix;
    const glm::vec4 row(toWorld[0].z, toWorld[1].z, toWorld[2].z, toWorld[3].z);
    for (;;) {
        const engine::GameObject* object = &(*it)->gameObject();
        while (object->transform().parent() == model) {
            const glm::vec3& local = object->transform().localPosition();
            if (wrongSide(*object, (row.x * local.x + row.y * local.y) + (row.z * local.z + row.w))) return it;
            if (++it == end) return end;
            object = &(*it)->gameObject();
        }
        if (wrongSide(*object, object->transform().position().z)) return it;
        if (++it == end) return end;
    }
}

void SpawnEffect(const engine::Template* effect, const engine::Transform& at) {
    ParticleAutoKill::InitParticleAutoKill(effect, at.position(), at.rotation());
}

// The gold of a broken layer: (title-rank value + the row's ShieldProfit) x (1 + the shield-earnings
// percent), in float, cut to a whole number; the coin buff applies on top in ChangeGold.
void PayLayerReward(const DynamicPlanentDataStruct& row) {
    PlayerDataManager* player = PlayerDataManager::_instance;
    if (!player) return;
    float rank = 0;
    if (TyrrakDataManage::_instance) {
        const BuffSum rankBuffs = TyrrakDataManage::_instance->GetAllTyrrakBuff();
        if (const auto found = rankBuffs.find(DataStruct::SHIELD_EARNINGS); found != rankBuffs.end())
            rank = found->second.number_value;
    }
    const BuffSum buffs = player->GetAllBuffData();
    const auto found = buffs.find(DataStruct::SHIELD_EARNINGS);
    const float percent = found == buffs.end() ? 0.0f : found->second.number_percent;
    player->ChangeGold(WholeNumber((rank + static_cast<float>(row.ShieldProfit)) * (1 + percent)));
}

// One inhabitant on the planet's surface, standing away from the centre, as a child of the model.
void SpawnAlien(PlanetView& planet, engine::GameObject& mesh) {
    engine::RandomSource& random = planet.engine().random();
    const glm::vec3 up = engine::onUnitSphere(random);
    engine::GameObject& copy = planet.engine().instantiate(*planet.alienprefab, &mesh);
    copy.transform().setPosition(planet.gameObject().transform().position() +
                                 up * (planet.oriRadius + planet.alienheight * 0.5f));
    Alien::SetUpAxis(copy.transform(), up);
    copy.transform().setLocalScale(glm::vec3(random.rangeFloat(1.0f, 1.4f)));
    copy.layer = GLayer::AI;
    copy.setName("Alien_" + std::to_string(planet.curPersons));
    planet.aliens.push_back(&copy.addComponent<Alien>());
    planet.curPersons += 1;
}

}  // namespace

PlanetView::~PlanetView() {
    if (_Instance == this) _Instance = nullptr;
}

void PlanetView::created() {
    _Instance = this;
    if (engine::GameObject* shield = Shield.get()) shield->setActive(false);
    if (auto* animator = gameObject().getComponent<engine::Animator>())
        animator->onStateEnd(kKillState, [this] { HitFlyAllAline(); });
}

void PlanetView::update(float) {
    engine::GameObject* mesh = Mesh.get();
    if (mesh)
        mesh->transform().setLocalRotation(mesh->transform().localRotation() *
                                           glm::quat(glm::radians(kMeshTurn)));
    if (bActiveHideAlien) {
        // Inhabitants behind the planet, seen from the camera, are hidden.
        const float line = gameObject().transform().position().z + alienLine;
        const engine::Transform* model = mesh ? &mesh->transform() : nullptr;
        // Most keep their side from frame to frame: those are not called. A call's hooks may move the
        // model, so the search after it reads the model's world values again.
        const auto end = aliens.end();
        for (auto it = NextToShowOrHide(aliens.begin(), end, model, line); it != end;
             it = NextToShowOrHide(it + 1, end, model, line)) {
            engine::GameObject& object = (*it)->gameObject();
            object.setActive(!object.activeSelf());
        }
    } else if (isAniFinish) {
        FlyAline();
    }
}

void PlanetView::TakeDamage(float DamageAmount, int DamageType, engine::GameObject* DamageCauser,
                            glm::vec3 hit, const std::vector<float>& custom) {
    if (Health <= 0) return;
    float amount = DamageAmount;
    if (custom.size() > HitCustom::Element && custom[HitCustom::Element] > 0) {
        const auto kind = ResistanceOf(static_cast<int>(custom[HitCustom::Element]));
        if (const BUFFDataStruct* resistance = kind ? GetBuffDataByType(*kind) : nullptr) {
            if (resistance->Number_type == 2) amount -= resistance->Number;
            if (resistance->Number_type == 1) amount *= 1 - resistance->Number;
            // A resistance above the hit stops it; it never heals the planet.
            amount = std::max(0.0f, amount);
        }
    }
    if (bGod || bNewGuide) {
        ShowNumber(amount, DamageMiss);
        return;
    }
    if (custom.size() > HitCustom::MeterFigure && custom[HitCustom::MeterFigure] > 0 && DPSManager::_instance)
        DPSManager::_instance->AddCurDps(custom[HitCustom::MeterFigure]);
    ShowNumber(amount, DamageType);
    Pawn::TakeDamage(amount, DamageType, DamageCauser, hit, custom);
}

float PlanetView::AdjustDamage(float DamageAmount, int, engine::GameObject*) {
    if (ShieldLevel <= 0) return DamageAmount;
    AdjustShield(DamageAmount);
    return 0;
}

void PlanetView::AdjustShield(float DamageAmount) {
    tdamage += DamageAmount;
    ShieldPoint = std::max(0.0f, ShieldPoint - DamageAmount);
    if (ShieldPoint != 0.0f) return;
    // A layer without strength is never shown; it counts as broken, or the planet could not be hurt.
    const bool shown = Shield && Shield->activeSelf();
    const bool emptyLayer = ShieldLevel > 0 && ShieldPointMax <= 0.0f;
    if (!shown && !emptyLayer) return;

    if (data->ShieldLevel > 0) PayLayerReward(*data);
    ShieldLevel -= 1;
    const engine::Transform& at = gameObject().transform();
    const GameContent* content = GameContent::instance;
    if (ShieldLevel <= 0) {
        if (data->ShieldLevel > 0 && LastStageTime == 0) {
            MusicManager::PlaySound(kBreakSound + std::to_string(engine().random().rangeInt(1, 4)));
            if (content) SpawnEffect(content->efSheildPosuil, at);
        }
        OverStage();
        return;
    }
    if (reShieldPoint == 0) {
        if (content) SpawnEffect(content->efSheildPosuil, at);
        ShieldPointMax *= kLayerShrink;
        ShieldPoint = ShieldPointMax;
        if (content)
            ParticleAutoKill::InitParticleKillBy(content->efSheildOpen, at.position(), at.rotation(),
                                                 kOpenEffectDelay, kOpenEffectLife);
    }
    shieldStatic = ShieldLevel * 0.1f;
}

void PlanetView::HitBy(int, engine::GameObject*, glm::vec3 hit, const std::vector<float>& custom) {
    if (ShieldPoint != 0.0f || hit == glm::vec3(0.0f) || custom.empty() ||
        custom[HitCustom::FlingRadius] <= 0)
        return;
    const glm::vec3 centre = gameObject().transform().position();
    for (engine::Collider* collider :
         engine().physics().overlapSphere(hit, custom[HitCustom::FlingRadius], GLayer::Inhabitants)) {
        Alien* alien = collider->gameObject().getComponent<Alien>();
        if (!alien) continue;
        const glm::vec3 away = alien->gameObject().transform().position() - centre;
        alien->HitFly(glm::length(away) > 0.0f ? glm::normalize(away) : away);
    }
}

void PlanetView::KilledBy(int, engine::GameObject*) {
    ClearAutoShips();
    for (engine::Tween& tween : Stagetween) tween.kill();
    SetFailedCount(0);
    if (Player::instance) Player::instance->GameOver(1);
    cancelInvoke(kSpawnCall);
    bActiveHideAlien = false;
    isAniFinish = false;
    ScalePlanet();
    if (SDKFuc* sdk = SDKFuc::instance) {
        sdk->OutLevel(std::to_string(data->ID), 0);
        const size_t passed = LoadPassedPlanetRecord::_instance
                                  ? LoadPassedPlanetRecord::_instance->passedPlanetList.size()
                                  : 0;
        sdk->LogEvent("game1", {{"stage", std::to_string(passed) + ":3"}});
    }
}

const BUFFDataStruct* PlanetView::GetBuffDataByType(DataStruct::Buff_Type type) const {
    const auto found = std::ranges::find(bufflist, type, &BUFFDataStruct::Function);
    return found == bufflist.end() ? nullptr : &*found;
}

void PlanetView::SpawnPeoples() {
    // One refill chain at a time, however often the planet is set up.
    cancelInvoke(kSpawnCall);
    if (!alienprefab) {
        alienprefab = engine().templates().load(GameContent::AlienRes + std::to_string(data->ID));
        if (!alienprefab) return;  // a planet without inhabitants; the load has logged why
        const auto* capsule = alienprefab->root.getComponent<engine::CapsuleCollider>();
        alienheight = capsule ? capsule->height : 0.0f;
    }
    const float ratio = Health / HealthMax;
    PersonNum = ratio > 0.6f ? 200 : ratio > 0.3f ? 130 : 50;
    if (engine::GameObject* mesh = Mesh.get())
        while (aliens.size() < static_cast<size_t>(PersonNum)) SpawnAlien(*this, *mesh);
    invoke(kSpawnCall, kSpawnPeriod, [this] { SpawnPeoples(); });
}

void PlanetView::FlyAline() {
    const std::vector<Alien*> flung = aliens;  // each fling takes its inhabitant off the list
    for (Alien* alien : flung) {
        alien->gameObject().setActive(true);
        alien->HitFly(glm::vec3(0.0f));
    }
}

void PlanetView::HitFlyAllAline() {
    isAniFinish = true;
}

void PlanetView::ScalePlanet() {
    if (auto* animator = gameObject().getComponent<engine::Animator>()) animator->Play(kKillState);
}

void PlanetView::HitShield(glm::vec3 point) {
    if (!Shield || !Shield->activeSelf()) return;
    if (auto* ripple = engine::componentOf<engine::ShieldRipple>(ShieldScript)) ripple->Hit(point, 1.0f);
}

bool PlanetView::IsPlanetView(const engine::GameObject* go) const {
    return go && (go == Shield.get() || go == Mesh.get());
}

void PlanetView::UpdataHealth(float hp) {
    Health = std::min(HealthMax, Health + hp);
}

void PlanetView::SetNewGuide(bool bgod) {
    bNewGuide = bgod;
}

void PlanetView::RemoveAlien(const Alien* alien) {
    std::erase_if(aliens, [alien](const Alien* listed) { return listed == alien; });
}

engine::GameObject* PlanetView::GetPlanetTarget(float inangle) {
    engine::RandomSource& random = engine().random();
    const float angle = random.rangeFloat(0.0f, inangle);
    const glm::vec3 point = TiltedPoint(gameObject().transform(), angle, oriRadius, random);
    engine::GameObject& aim = engine().createObject("t_" + gameObject().name(), &gameObject());
    aim.transform().setPosition(point);
    aim.transform().setRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    LockMark::AddLockMark(&aim);
    return &aim;
}

glm::vec3 PlanetView::GetPlanetVec(float radius, float angle) const {
    return TiltedPoint(gameObject().transform(), angle, oriRadius + radius, engine().random());
}

glm::vec3 PlanetView::GetPlanetVec2(float radius, glm::vec3 eulerAngles) const {
    const engine::Transform& planet = gameObject().transform();
    return planet.position() + glm::quat(glm::radians(eulerAngles)) * planet.forward() * (oriRadius + radius);
}

glm::vec3 PlanetView::UpdateDF_TargetPosition() {
    TargetPoint = PointOfLowerCap(engine().random()) * 4.5f;
    return TargetPoint;
}
