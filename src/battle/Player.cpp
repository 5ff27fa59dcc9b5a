#include "battle/Player.h"

#include <cstdlib>
#include <vector>

#include "battle/ClickLaser.h"
#include "battle/ContinuousClick.h"
#include "battle/EnemyShip.h"
#include "battle/GameContent.h"
#include "battle/MainCamera.h"
#include "battle/PlanetView.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputEvent.h"
#include "engine/scene/Camera.h"
#include "engine/scene/ShieldRipple.h"
#include "tutorial/Guide.h"

Player* Player::instance = nullptr;

namespace {

constexpr int kTapWindow = 100;   // pixels above and below the finger in which a tap picks a ship
constexpr int kBeamWindow = 40;   // the same for the beam
constexpr int kSideWindow = 100;  // pixels to either side, for both
constexpr float kAimDepth = 40.0f;

glm::vec3 FingerPoint(engine::Engine& engine) {
    return {engine.input().pointerPosition(), 0.0f};
}

// Just below the bottom edge of the view, 10 units in front of the camera.
glm::vec3 LaserOrigin() {
    return MainCamera::instance ? MainCamera::instance->GetLocWH(10, 0, -1.2f) : glm::vec3(0.0f);
}

// The beam stage: only the shield and hull stages let a held press charge and fire the beam.
bool BeamAllowed() {
    const PlanetView* planet = PlanetView::_Instance;
    return planet && (planet->CurStage == Stage_Type::Shield || planet->CurStage == Stage_Type::Over);
}

// A laser shot made from a template at the laser origin, hidden until it fires; nullptr without one.
ClickLaser* MakeLaser(engine::Engine& engine, const engine::Template* shot) {
    if (!shot) return nullptr;
    return &engine.instantiate(*shot, LaserOrigin()).addComponent<ClickLaser>();
}

// The ship under the finger within `offset` pixels above and below; else 40 units along the touch ray.
glm::vec3 AimPoint(const Player& player, int offset) {
    const glm::vec3 finger = FingerPoint(player.engine());
    if (const EnemyShip* ship = player.GetTouchAirship(finger, offset))
        return ship->gameObject().transform().position();
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return LaserOrigin();
    return camera->screenPointToRay(glm::vec2(finger)).pointAt(kAimDepth);
}

const engine::Template* ContentTemplate(const engine::Template* GameContent::*field) {
    return GameContent::instance ? GameContent::instance->*field : nullptr;
}

}  // namespace

Player::~Player() {
    if (instance == this) instance = nullptr;
}

void Player::created() {
    instance = this;
}

void Player::update(float deltaTime) {
    LongPressStep(deltaTime);
}

void Player::onPointerDown(const engine::PointerEvent&) {
    FilterTarget(1);
}

void Player::onPointerUp(const engine::PointerEvent&) {
    FilterTarget(2);
}

void Player::onKey(engine::Key key) {
    // Development shortcut: skip the shields after a failed conquest, as the skip-shield button does.
    if (!developerKeys || key != engine::Key::A) return;
    PlanetView* planet = PlanetView::_Instance;
    if (planet && planet->FailedCount > 0) planet->OverStage();
}

void Player::FilterTarget(int type) {
    if (type == 1) {
        bChanganDown = true;
        if (lasertt >= XuliPreTime) return;
        // The guide ship's tutorial step waits for this tap.
        if (Guide* guide = Guide::_instence;
            guide && guide->stepNum == Guide::kGuideShipStep && guide->stepAirshpComming == 2)
            guide->CloseGuide();
        if (ClickLaser* shot = MakeLaser(engine(), ContentTemplate(&GameContent::eflaser2)))
            shot->StartFire(AimPoint(*this, kTapWindow), &gameObject());
    } else if (type == 2) {
        if (bActiveChanganUI) {
            bActiveChanganUI = false;
            if (ContinuousClick::_instance) ContinuousClick::_instance->Deactive();
        }
        bChanganDown = false;
        // A press that follows at once is a new tap, even before the next frame's step.
        lasertt = 0;
    }
}

EnemyShip* Player::GetTouchAirship(glm::vec3 pos, int offset) const {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return nullptr;
    for (EnemyShip* ship : planetShips) {
        const glm::vec3 screen = camera->worldToScreenPoint(ship->gameObject().transform().position());
        // Behind the camera a ship projects to a mirrored point: it is not under the finger.
        if (screen.z <= 0) continue;
        const int dx = std::abs(static_cast<int>(pos.x - screen.x));
        const int dy = std::abs(static_cast<int>(pos.y - screen.y));
        if (dx < kSideWindow && dy < offset) return ship;
    }
    return nullptr;
}

float Player::AdjustDamage(float, int, engine::GameObject*) {
    if (MainCamera::instance) MainCamera::instance->HitShake(0.25f);
    Health += 1;
    return 0;
}

void Player::HitShield(glm::vec3 point) {
    if (auto* ripple = engine::componentOf<engine::ShieldRipple>(Shield)) ripple->Hit(point, 1);
}

engine::GameObject* Player::GetPlayerTarget() {
    engine::GameObject& target = engine().createObject("t_" + gameObject().name(), &gameObject());
    const glm::vec2 spread = engine().random().insideUnitCircle() * kTargetSpread;
    target.transform().setPosition(gameObject().transform().position() + glm::vec3(spread, 0.0f));
    target.transform().setRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    return &target;
}

bool Player::IsPlayer(const engine::GameObject* go) {
    return instance && go == &instance->gameObject();
}

void Player::ChangeState(int state) {
    if (state != 2 || !GameContent::instance) return;
    const GameContent& content = *GameContent::instance;
    std::vector<EnemyShip*> outOfView;
    for (EnemyShip* ship : planetShips)
        if (!content.IsInView(ship->gameObject().transform().position())) outOfView.push_back(ship);
    for (EnemyShip* ship : outOfView) {
        std::erase(planetShips, ship);
        ship->gameObject().destroy();
    }
}

void Player::LongPressStep(float deltaTime) {
    if (!bChanganDown || !BeamAllowed()) {
        if (changanLaser && changanLaser->bActiveSelf()) changanLaser->SetActive(false);
        lasertt = 0;
        return;
    }
    if (lasertt >= XuliPreTime && !bActiveChanganUI) {
        if (ContinuousClick::_instance) {
            bActiveChanganUI = true;
            ContinuousClick::_instance->Active();
        } else {
            engine::Log::info("===========ContinuousClick=====none");
        }
    }
    if (lasertt >= ClickLaser::XuliTime + XuliPreTime) {
        if (!changanLaser)
            changanLaser = MakeLaser(engine(), ContentTemplate(&GameContent::eflaser1));
        else
            changanLaser->Changan(AimPoint(*this, kBeamWindow), &gameObject());
    }
    if (lasertt >= ClickLaser::ChanganLaserTime + ClickLaser::XuliTime + XuliPreTime) {
        bChanganDown = false;
        bActiveChanganUI = false;
        if (ContinuousClick::_instance) ContinuousClick::_instance->Deactive();
    }
    lasertt += deltaTime;
}
