#pragma once

#include <SDL.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioOutput.h"
#include "engine/files/Resources.h"

namespace engine {

// Sound through SDL's default audio device: each clip's file (a WAV found by Resources::locate, as
// AudioClip::load finds it) is read once, on its first play, and mixed with the others at its volume. A
// clip with no readable file plays silence.
class SdlAudioOutput : public AudioOutput {
public:
    static constexpr size_t kMaxVoices = 32;  // past this the oldest sound stops

    // Nothing when there is no audio device.
    static std::unique_ptr<SdlAudioOutput> open(const Resources& resources);
    ~SdlAudioOutput() override;

    Voice play(const AudioClip& clip, float volume, bool loop) override;
    void stop(Voice voice) override;

private:
    struct Sound {
        std::vector<float> samples;  // interleaved stereo at the device's rate
    };
    struct Playing {
        Voice voice;
        const Sound* sound;
        size_t at;
        float volume;
        bool loop;
    };

    SdlAudioOutput(const Resources& resources, SDL_AudioDeviceID device, const SDL_AudioSpec& spec);
    static void mix(void* self, Uint8* stream, int bytes);
    // The clip's samples, read on first use; nullptr when it has no readable file.
    const Sound* sound(const AudioClip& clip);

    const Resources& resources_;
    SDL_AudioDeviceID device_;
    SDL_AudioSpec spec_;
    std::map<std::string, std::unique_ptr<Sound>, std::less<>> sounds_;
    std::vector<Playing> playing_;  // under the device's lock
    Voice next_ = 1;
};

}  // namespace engine
