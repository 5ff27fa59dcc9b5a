/*
 * Gives enemy ships their shared behaviour: a health bar that appears on a hit, removal when the
 * planet dies, the kill reward and the explosion. InitBlood must run first, since it stores the
 * Type that KindOf later turns into bar size, explosion size and reward modifier, and creates the
 * bar that HitBy shows through UpdataBlood. The bar is held by handle, so code that uses it checks
 * first whether it still exists.
 */
#include "battle/EnemyShip.h"

#include <vector>

#include "battle/GameContent.h"
#include "battle/ParticleAutoKill.h"
#include "battle/PlanetView.h"
#include "battle/Player.h"
#include "battle/StageManager.h"
#include "engine/core/Engine.h"
#include "engine/widgets/Image.h"
#include "engine/core/Log.h"
#include "engine/animation/Tweens.h"
#include "state/PlayerDataManager.h"
#include "state/TyrrakDataManage.h"
#include "ui/MusicManager.h"

namespace {

// The entry of one modifier kind in a sum; 0 for a kind the sum lacks.
float BuffPart(const BuffSum& sum, DataStruct::Buff_Type kind, float Buff_Data::*part) {
    const auto it = sum.find(kind);
    return it == sum.end() ? 0.0f : it->second.*part;
}

}  // namespace

// Types 0, 1 and any unknown number fall to the default: the small bar, explosion type 1 and the
// airship modifier.
EnemyShip::Kind EnemyShip::KindOf(int Type) {
    switch (Type) {
        case 2:
        case 3:
            return {0.7f, 3, DataStruct::AIRSHIP_EARNINGS};
        case 4:
        case 5:
            return {0.85f, 2, DataStruct::AIRSHIP_EARNINGS};
        case 6:
            return {0.85f, 3, DataStruct::TRANSPORT_EARNINGS};
        case 7:
            return {1.0f, 3, DataStruct::WARSHIP_EARNINGS};
        default:
            return {0.7f, 1, DataStruct::AIRSHIP_EARNINGS};
    }
}

Stage_Type EnemyShip::CurrentStage() {
    return StageManager::_instance ? StageManager::_instance->state : Stage_Type::Null;
}

void EnemyShip::update(float) {
    // Set in world space every frame, which cancels the turning the bar inherits from the ship it
    // hangs under.
    if (engine::GameObject* bar = blood.get())
        bar->transform().setRotation(engine::Transform::lookRotation({0.0f, 0.0f, 1.0f}));
    if (PlanetView::_Instance && PlanetView::_Instance->Health <= 0) gameObject().destroy();
    // Tick also runs in the frame that calls destroy, so an override must cope with a dead planet.
    Tick();
}

void EnemyShip::destroyed() {
    if (!Player::instance) return;
    // Player::planetShips holds raw pointers, so the ship has to take itself out before it goes
    // away.
    std::erase(Player::instance->planetShips, this);
}

// Health is only read here, not reduced. Clearing choose lets other shots single this ship out
// again.
void EnemyShip::HitBy(int, engine::GameObject*, glm::vec3, const std::vector<float>&) {
    choose = 0;
    UpdataBlood(Health / HealthMax);
}

// Type is stored before the search for "HP", so reward and explosion still work for a ship without
// a bar. In that case blood stays empty and UpdataBlood does nothing.
void EnemyShip::InitBlood(int intype) {
    Type = intype;
    engine::GameObject* holder = gameObject().findChild("HP");
    if (!holder) {
        engine::Log::error("enemy ship " + gameObject().name() + " has no child \"HP\" for its health bar");
        return;
    }
    HP = holder->handle();
    engine::GameObject* bar = engine().instantiate(BloodRes, holder);
    if (!bar) return;
    const float scale = KindOf(Type).bloodScale;
    bar->transform().setLocalScale({scale, scale, 1.0f});
    bar->setActive(false);
    blood = bar->handle();
}

void EnemyShip::UpdataBlood(float valueper) {
    engine::GameObject* bar = blood.get();
    if (!bar) return;
    bar->setActive(true);
    if (!bar->children().empty())
        if (auto* fill = bar->children().front()->getComponent<engine::Image>())
            fill->setFillAmount(valueper);
    // A hit while the bar is showing restarts the running timer instead of adding a second one,
    // which would hide the bar too early.
    if (tweenBlood.isActive()) {
        tweenBlood.restart();
        return;
    }
    tweenBlood = engine().tweens().value(*bar, 0.0f, 1.0f, BloodShowTime, [](float) {});
    // Captures the handle rather than the ship or the bar pointer, so the callback finds null if
    // the bar is already gone.
    tweenBlood.onComplete([handle = blood] {
        if (engine::GameObject* shown = handle.get()) shown->setActive(false);
    });
}

void EnemyShip::PayKillReward(int64_t Profit) const {
    const Stage_Type stage = CurrentStage();
    if (stage != Stage_Type::Shield && stage != Stage_Type::Soldier && stage != Stage_Type::Over) {
        if (Player::instance) Player::instance->DestroyPlanes += 1;
        return;
    }
    PlayerDataManager* hub = PlayerDataManager::_instance;
    if (!hub) return;
    const DataStruct::Buff_Type kind = KindOf(Type).rewardBuff;
    // The flat bonus is added before the percentage. Profit 100 with value 20 and percent 0.5 pays
    // (20 + 100) * 1.5 = 180 gold. A missing manager or modifier counts as 0.
    const float value =
        TyrrakDataManage::_instance ? TyrrakDataManage::_instance->TyrrakBuffValue(kind) : 0.0f;
    const float percent = BuffPart(hub->GetAllBuffData(), kind, &Buff_Data::number_percent);
    // Computed in float, as the other buff arithmetic; paid in 64 bits, as gold is kept.
    hub->ChangeGold(SaturatedGold((value + static_cast<float>(Profit)) * (1.0f + percent)));
}

void EnemyShip::Baozha() const {
    GameContent* content = GameContent::instance;
    if (!content) return;
    const glm::vec3 position = gameObject().transform().position();
    ParticleAutoKill::InitParticleAutoKill(content->getBaozhaBy(KindOf(Type).baozhaSize), position,
                                           glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    MusicManager::PlaySound(content->GetShipBaoZhaBy(Type));
}

engine::PathOptions EnemyShip::PathAtSpeed(float speed) {
    engine::PathOptions options;
    options.type = engine::PathType::CatmullRom;
    options.speed = speed;
    options.facing = engine::PathFacing::AlongPath;
    return options;
}
