#include "ui/MusicManager.h"

#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"

MusicManager* MusicManager::instance = nullptr;

MusicManager::~MusicManager() {
    if (instance == this) instance = nullptr;
}

void MusicManager::created() {
    instance = this;
    oneShot_ = &gameObject().addComponent<engine::AudioSource>();
}

void MusicManager::PlaySound(std::string_view soundPath) {
    if (!instance) return;
    instance->oneShot_->playOneShot(engine::AudioClip::load(instance->engine().resources(), soundPath));
}
