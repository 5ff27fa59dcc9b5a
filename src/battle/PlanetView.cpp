#include "battle/PlanetView.h"

#include "battle/Alien.h"

PlanetView* PlanetView::_Instance = nullptr;

PlanetView::~PlanetView() {
    if (_Instance == this) _Instance = nullptr;
}

void PlanetView::created() {
    _Instance = this;
}

void PlanetView::update(float) {}

void PlanetView::TakeDamage(float DamageAmount, int DamageType, engine::GameObject* DamageCauser, glm::vec3 hit,
                            const std::vector<float>& custom) {
    Pawn::TakeDamage(DamageAmount, DamageType, DamageCauser, hit, custom);
}

float PlanetView::AdjustDamage(float DamageAmount, int, engine::GameObject*) {
    return DamageAmount;
}

void PlanetView::AdjustShield(float) {}

void PlanetView::HitBy(int, engine::GameObject*, glm::vec3, const std::vector<float>&) {}

void PlanetView::KilledBy(int, engine::GameObject*) {}

const BUFFDataStruct* PlanetView::GetBuffDataByType(DataStruct::Buff_Type) const {
    return nullptr;
}

void PlanetView::SpawnPeoples() {}
void PlanetView::FlyAline() {}
void PlanetView::HitFlyAllAline() {}
void PlanetView::ScalePlanet() {}
void PlanetView::HitShield(glm::vec3) {}

bool PlanetView::IsPlanetView(const engine::GameObject*) const {
    return false;
}

void PlanetView::UpdataHealth(float) {}
void PlanetView::SetNewGuide(bool) {}
void PlanetView::RemoveAlien(const Alien*) {}

engine::GameObject* PlanetView::GetPlanetTarget(float) {
    return nullptr;
}

glm::vec3 PlanetView::GetPlanetVec(float, float) const {
    return {};
}

glm::vec3 PlanetView::GetPlanetVec2(float, glm::vec3) const {
    return {};
}

glm::vec3 PlanetView::UpdateDF_TargetPosition() {
    return {};
}
