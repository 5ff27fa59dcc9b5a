/*
 * Spawns effects and removes them in one of two ways. InitParticleAutoKill adds this component to
 * the copy; it lists the particle systems in created() and destroys its object in update once none
 * is both live and playing. InitParticleKillBy adds no component and asks for a timed destroy
 * instead, its delayed form first waiting on a tween.
 */
#include "battle/ParticleAutoKill.h"

#include "engine/core/Engine.h"
#include "engine/scene/ParticleSystem.h"

namespace {

void removeLater(engine::GameObject& effect, float killTime) {
    // With a killTime of zero or less the effect stays until something else removes it.
    if (killTime > 0) effect.destroy(killTime);
}

}  // namespace

void ParticleAutoKill::created() {
    for (engine::ParticleSystem* system : gameObject().getComponentsInChildren<engine::ParticleSystem>())
        particleSystems.push_back({system, system->liveTicket()});
    // A copy of entry 0, which update tests in its place; the two must stay the same.
    if (!particleSystems.empty()) first_ = particleSystems.front();
}

void ParticleAutoKill::update(float) {
    const engine::LiveSlots& slots = engine().componentSlots();
    const auto playing = [&](const Watched& watched) {
        // The ticket is tested first, because the system pointer may be read only while its slot
        // is live.
        return slots.live(watched.ticket) && watched.system->isPlaying();
    };
    // The first one as kept beside the component's fields (a ticket of no slot is never live), then the rest.
    if (playing(first_)) return;
    // Starts at 1 because first_ stood for entry 0; an empty list falls straight through to the
    // destroy.
    for (size_t i = 1; i < particleSystems.size(); ++i)
        if (playing(particleSystems[i])) return;
    gameObject().destroy();
}

ParticleAutoKill* ParticleAutoKill::InitParticleAutoKill(std::string_view path, glm::vec3 pos,
                                                         glm::quat rot) {
    return InitParticleAutoKill(engine::Engine::current().templates().load(path), pos, rot);
}

ParticleAutoKill* ParticleAutoKill::InitParticleAutoKill(const engine::Template* effect, glm::vec3 pos,
                                                         glm::quat rot) {
    if (!effect) return nullptr;
    return &engine::Engine::current().instantiate(*effect, pos, rot).addComponent<ParticleAutoKill>();
}

void ParticleAutoKill::InitParticleKillBy(const engine::Template* effect, glm::vec3 pos, glm::quat rot,
                                          float killTime) {
    if (!effect) return;
    removeLater(engine::Engine::current().instantiate(*effect, pos, rot), killTime);
}

// The count-down lives on an object of its own, so it ends with the scene like the effect would.
void ParticleAutoKill::InitParticleKillBy(const engine::Template* effect, glm::vec3 pos, glm::quat rot,
                                          float delay, float killTime) {
    if (!effect) return;
    engine::Engine& game = engine::Engine::current();
    engine::GameObject& timer = game.createObject("DelayedEffect");
    // The tween's value goes unused; it serves as a clock. With delay 2 and killTime 3 the effect
    // appears after 2 s and goes at 5 s. The template is held by plain pointer, so it must outlive
    // the delay.
    game.tweens()
        .value(timer, delay, 0.0f, delay, [](float) {})
        .onComplete([holder = timer.handle(), effect, pos, rot, killTime] {
            InitParticleKillBy(effect, pos, rot, killTime);
            if (engine::GameObject* done = holder.get()) done->destroy();
        });
}

engine::GameObject* ParticleAutoKill::InitParticleKillBy(const engine::Template* effect,
                                                         engine::GameObject& parent, float killTime) {
    if (!effect) return nullptr;
    // The copy keeps the template root's local position, now taken relative to the parent.
    engine::GameObject& copy =
        engine::Engine::current().instantiate(*effect, &parent, effect->root.localPosition);
    removeLater(copy, killTime);
    return &copy;
}
