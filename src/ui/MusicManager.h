#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {
class AudioSource;
}

// The game's sound service: the shared one-shot source, five pooled sources for sounds that are stopped
// or timed, and the looping background music. The sources exist from its creation, so sounds asked for
// by components that start before it play too; the stored volumes ("BGMusicV" music, "EFMusicV" effects,
// 0 to 1) are applied then, and the sources keep the default volume while a key is absent.
class MusicManager : public engine::Component {
public:
    static MusicManager* instance;
    static constexpr size_t kPoolSize = 5;
    static constexpr size_t kExplosionSounds = 5;  // GameContent::MSBaozha

    ~MusicManager() override;
    void created() override;

    // Plays the clip at the resource path once on the shared one-shot source; a path without a clip, or no
    // sound manager in the scene, plays nothing.
    static void PlaySound(std::string_view soundPath);
    // PlaySound of the missile explosion sound GameContent::MSBaozha[index]. Each of those clips is looked
    // up at its first play and kept: an impact looks up no path.
    static void PlayExplosion(size_t index);
    // PlaySound of the tap laser's sound, kept in the same way: a tap looks up no path.
    static void PlayTapLaser();
    static constexpr const char* kTapLaserSound = "音乐音效/音效/点击-激光1";
    // Plays the clip once on the first pooled source that is not playing and gives that source; nullptr
    // when all are busy.
    engine::AudioSource* PlaySoundA(std::string_view soundPath);
    // The same, looping until the caller stops the source.
    engine::AudioSource* PlaySoundLoop(std::string_view soundPath);
    // Loops the clip on the first free pooled source for `duration` seconds, then stops it; nothing when
    // all are busy.
    void PlaySoundByTime(std::string_view soundPath, float duration);
    // Replaces the looping background music; no sound manager in the scene plays nothing.
    static void PlayMusic(std::string_view musicPath);
    // Sets and stores the music volume.
    static void SetBGMusicVolume(float value);
    // Sets and stores the volume of the one-shot and the pooled sources.
    void SetEFMusicVolume(float value);

    const engine::AudioSource& oneShot() const { return *oneShot_; }
    const std::array<engine::AudioSource*, kPoolSize>& pool() const { return pool_; }
    const engine::AudioSource& music() const { return *music_; }

private:
    // A clip as AudioClip::load gave it: Resources gives a path the same answer all through a run.
    struct KeptClip {
        bool loaded = false;
        std::optional<engine::AudioClip> clip;
    };

    // Plays the kept clip on the one-shot source, looking it up at its first play.
    void PlayKept(KeptClip& kept, std::string_view soundPath);
    engine::AudioSource* PlayPooled(std::string_view soundPath, bool loop);
    void ApplyEffectVolume(float value);

    engine::AudioSource* oneShot_ = nullptr;
    std::array<engine::AudioSource*, kPoolSize> pool_{};
    engine::AudioSource* music_ = nullptr;
    std::array<KeptClip, kExplosionSounds> explosions_;
    KeptClip tapLaser_;
};
