/*
 * Flies a ship across the camera's view and settles what its destruction pays. InitAirShip must
 * come before started, which reads the ship type to choose the course and the blood display. From
 * there the flight ends in one of two ways: the path completes and the ship simply goes, or
 * KilledBy pays the profit and, for a transport ship, asks PickChest for a drop.
 */
#include "battle/Transporter.h"

#include <algorithm>
#include <vector>

#include "battle/GameContent.h"
#include "battle/MainCamera.h"
#include "battle/Player.h"
#include "data/ReadChestData.h"
#include "engine/animation/Tweens.h"
#include "engine/core/Engine.h"
#include "state/ReadChestManage.h"
#include "tutorial/Guide.h"

namespace {

constexpr const char* kTutorialDone = "TransporterGuide";
constexpr const char* kDropsToday = "CommonChestData";
const glm::vec3 kLeft{-1.0f, 0.0f, 0.0f};
const glm::vec3 kRight{1.0f, 0.0f, 0.0f};

}  // namespace

void Transporter::InitAirShip(const AirShipDataStruct& indata, engine::GameObject* user) {
    data = indata;
    HealthMax = Health = static_cast<float>(indata.HP);
    if (user) gameObject().layer = user->layer;
}

bool Transporter::IsInGuide() const {
    return engine().prefs().getString(kTutorialDone).empty();
}

void Transporter::started() {
    engine::RandomSource& random = engine().random();
    const int depth = random.rangeInt(18, 30);
    // Without a camera all four corners are the origin, and the ship crosses a short course around
    // it.
    const std::array<glm::vec3, 4> corners = MainCamera::instance
                                                 ? MainCamera::instance->GetCorners(static_cast<float>(depth))
                                                 : std::array<glm::vec3, 4>{};
    const bool tutorialCourse = IsInGuide() && data.Type == TransportType;
    const float fromA = tutorialCourse ? 0.2f : random.rangeFloat(0.2f, 0.7f);
    const float fromB = tutorialCourse ? 0.2f : random.rangeFloat(0.2f, 0.7f);
    // The factor picks a point between two corners, 0.2 being a fifth of the way from the first,
    // and the 5 units along x move the end of the course outwards.
    const glm::vec3 a = glm::mix(corners[0], corners[2], fromA) + 5.0f * kLeft;
    const glm::vec3 b = glm::mix(corners[1], corners[3], fromB) + 5.0f * kRight;
    glm::vec3 c = (a + b) * 0.5f;
    if (tutorialCourse) {
        // The tutorial course has fixed heights and always sags by 1.5, while other flights bend
        // by up to 3.5 units in a random direction across x and y. Only the flight direction stays
        // random in both.
        c += glm::vec3(0.0f, -1.5f, 0.0f);
    } else {
        const glm::vec2 disc = random.insideUnitCircle();
        c += 3.5f * glm::vec3(disc.x, disc.y, 0.0f);
    }
    const bool leftFirst = random.value() <= 0.5f;
    const glm::vec3 from = leftFirst ? a : b;
    const glm::vec3 to = leftFirst ? b : a;
    gameObject().transform().setPosition(from);
    Move = engine().tweens().path(gameObject(), {c, to}, EnemyShip::PathAtSpeed(Speed));
    // Finishing the path destroys the object directly, not through KilledBy, so an escaped ship
    // yields neither gold nor a chest.
    Move.setEase(engine::Ease::Linear).onComplete([this] { gameObject().destroy(); });

    if (Player::instance) {
        auto& ships = Player::instance->planetShips;
        // The search keeps the ship from being listed twice as a target.
        if (std::ranges::find(ships, this) == ships.end()) ships.push_back(this);
    }
    InitBlood(data.Type);
}

void Transporter::KilledBy(int DamageType, engine::GameObject* DamageCauser) {
    // Further hits after the fatal one end here, so reward and chest are given once.
    if (bKill) return;
    bKill = true;
    if (Guide* guide = Guide::_instence;
        guide && guide->stepNum == Guide::kTransportStep && guide->stepTransportComming == 2)
        guide->CloseGuide();
    EnemyShip::KilledBy(DamageType, DamageCauser);
    PayKillReward(data.Profit);
    Baozha();
    if (data.Type == TransportType)
        if (ReadChestManage* chests = ReadChestManage::_instance) {
            const int chest =
                PickChest(data, engine().prefs().getInt(kDropsToday), chests->GetDebrisChestNum());
            // Needs the ship's position, so it comes before the object is destroyed.
            if (chest > 0) chests->AddBoxAct(chest, gameObject().transform().position());
        }
    gameObject().destroy();
}

int Transporter::PickChest(const AirShipDataStruct& row, int keylessToday, int keyedOwned) {
    const ReadChestData* table = ReadChestData::_instance;
    // Without the chest table the row's own draw is used and neither limit applies.
    if (!table) return row.GetRewardChestID();
    constexpr int limit = GameContent::XianshiBaoxiangNum;
    // At most `limit` key-less chests a day; keyed ones only while no more than `limit` are owned.
    const bool keylessFull = keylessToday >= limit;
    const bool keyedFull = keyedOwned > limit;
    // Both limits are tested together first; either single case below would still allow the other
    // full kind. At exactly the limit key-less chests are already full, but keyed ones only from
    // one more.
    if (keylessFull && keyedFull) return table->GetRewardChestID(table->GetRewardChestWithout(row.ChestID));
    if (keylessFull) return table->GetRewardChestID(table->GetRewardChestWithoutKey_1(row.ChestID));
    if (keyedFull) return table->GetRewardChestID(table->GetRewardChestWithout_2(row.ChestID));
    return row.GetRewardChestID();
}
