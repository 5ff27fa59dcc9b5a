#include "battle/ParticleAutoKill.h"

void ParticleAutoKill::started() {}
void ParticleAutoKill::update(float) {}

ParticleAutoKill* ParticleAutoKill::InitParticleAutoKill(std::string_view, glm::vec3, glm::quat) {
    return nullptr;
}

ParticleAutoKill* ParticleAutoKill::InitParticleAutoKill(const engine::Template*, glm::vec3, glm::quat) {
    return nullptr;
}

void ParticleAutoKill::InitParticleKillBy(const engine::Template*, glm::vec3, glm::quat, float) {}

void ParticleAutoKill::InitParticleKillBy(const engine::Template*, glm::vec3, glm::quat, float, float) {}

engine::GameObject* ParticleAutoKill::InitParticleKillBy(const engine::Template*, engine::GameObject&, float) {
    return nullptr;
}
