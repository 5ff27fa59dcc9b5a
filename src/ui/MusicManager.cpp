/*
 * Plays effects and music through audio sources that created adds to the manager's own object.
 * Effects go either to the shared one-shot source or, when a caller must be able to stop them, to
 * the first idle source of the pool. Both share one volume, while music has its own source and
 * volume. created has to run before any other method, as it sets the source pointers they
 * dereference.
 */
#include "ui/MusicManager.h"

#include "battle/GameContent.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/files/Preferences.h"

MusicManager* MusicManager::instance = nullptr;

namespace {

constexpr const char* kMusicVolumeKey = "BGMusicV";
constexpr const char* kEffectVolumeKey = "EFMusicV";

// PlayExplosion uses one index for both explosions_ and MSBaozha, so the build must fail if their
// sizes differ.
static_assert(MusicManager::kExplosionSounds == GameContent::MSBaozha.size());

}  // namespace

MusicManager::~MusicManager() {
    // If a later manager has registered itself, destroying this one must leave that pointer alone.
    if (instance == this) instance = nullptr;
}

void MusicManager::created() {
    instance = this;
    oneShot_ = &gameObject().addComponent<engine::AudioSource>();
    for (auto& source : pool_) source = &gameObject().addComponent<engine::AudioSource>();
    music_ = &gameObject().addComponent<engine::AudioSource>();
    music_->loop = true;
    // The volumes are read last because applying them dereferences the sources added above.
    engine::Preferences& prefs = engine().prefs();
    if (prefs.hasKey(kMusicVolumeKey)) music_->volume = prefs.getFloat(kMusicVolumeKey);
    if (prefs.hasKey(kEffectVolumeKey)) ApplyEffectVolume(prefs.getFloat(kEffectVolumeKey));
}

void MusicManager::ApplyEffectVolume(float value) {
    oneShot_->volume = value;
    for (engine::AudioSource* source : pool_) source->volume = value;
}

void MusicManager::SetBGMusicVolume(float value) {
    if (!instance) return;
    instance->music_->volume = value;
    instance->engine().prefs().setFloat(kMusicVolumeKey, value);
}

void MusicManager::SetEFMusicVolume(float value) {
    ApplyEffectVolume(value);
    engine().prefs().setFloat(kEffectVolumeKey, value);
}

void MusicManager::PlaySound(std::string_view soundPath) {
    if (!instance) return;
    instance->oneShot_->playOneShot(engine::AudioClip::load(instance->engine().resources(), soundPath));
}

// The index must be below kExplosionSounds, so 0 to 4.
void MusicManager::PlayExplosion(size_t index) {
    if (instance) instance->PlayKept(instance->explosions_[index], GameContent::MSBaozha[index]);
}

void MusicManager::PlayTapLaser() {
    if (instance) instance->PlayKept(instance->tapLaser_, kTapLaserSound);
}

void MusicManager::PlayKept(KeptClip& kept, std::string_view soundPath) {
    if (!kept.loaded) {
        kept.clip = engine::AudioClip::load(engine().resources(), soundPath);
        // Set even when the load gave no clip, so a path without one is not looked up again at the
        // next play.
        kept.loaded = true;
    }
    oneShot_->playOneShot(kept.clip);
}

engine::AudioSource* MusicManager::PlaySoundA(std::string_view soundPath) {
    return PlayPooled(soundPath, false);
}

engine::AudioSource* MusicManager::PlaySoundLoop(std::string_view soundPath) {
    return PlayPooled(soundPath, true);
}

void MusicManager::PlaySoundByTime(std::string_view soundPath, float duration) {
    engine::AudioSource* source = PlayPooled(soundPath, true);
    // A source that plays nothing (no clip) is free at once; one that loops stays busy until this stop, so
    // no other sound can have taken it meanwhile.
    if (!source || !source->isPlaying()) return;
    invoke("PlaySoundByTime", duration, [source] { source->stop(); });
}

void MusicManager::PlayMusic(std::string_view musicPath) {
    if (!instance) return;
    engine::AudioSource& music = *instance->music_;
    music.setClip(engine::AudioClip::load(instance->engine().resources(), musicPath));
    music.play();
}

engine::AudioSource* MusicManager::PlayPooled(std::string_view soundPath, bool loop) {
    for (engine::AudioSource* source : pool_) {
        if (source->isPlaying()) continue;
        // A source keeps the loop flag of its previous use, so it is set for each play; otherwise
        // a sound from PlaySoundA could repeat on a source last used by PlaySoundLoop.
        source->loop = loop;
        source->setClip(engine::AudioClip::load(engine().resources(), soundPath));
        source->play();
        return source;
    }
    return nullptr;
}
