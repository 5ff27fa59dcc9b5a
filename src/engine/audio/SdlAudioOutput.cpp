/*
 * Decodes WAV files into float stereo at the device's rate and mixes the active voices in SDL's
 * audio callback. play() takes the samples from a cache by path and lists a voice; mix() adds the
 * listed voices up and removes those that ended. The callback runs on SDL's own thread and SDL
 * holds the device lock around it, so play() and stop() take that lock to change the list.
 */
#include "engine/audio/SdlAudioOutput.h"

#include <algorithm>
#include <cstring>

namespace engine {
namespace {

constexpr int kRate = 44100;
constexpr int kChannels = 2;

// A WAV file as interleaved float stereo at `rate`; empty when it cannot be read.
std::vector<float> readWav(const std::string& file, int rate) {
    SDL_AudioSpec spec;
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(file.c_str(), &spec, &data, &length)) return {};
    std::vector<float> samples;
    if (SDL_AudioStream* stream =
            SDL_NewAudioStream(spec.format, spec.channels, spec.freq, AUDIO_F32SYS, kChannels, rate)) {
        // The flush makes the converter give out the samples it holds back, so the size read next
        // covers the sound's tail.
        if (SDL_AudioStreamPut(stream, data, static_cast<int>(length)) == 0 &&
            SDL_AudioStreamFlush(stream) == 0) {
            samples.resize(static_cast<size_t>(SDL_AudioStreamAvailable(stream)) / sizeof(float));
            const int got =
                SDL_AudioStreamGet(stream, samples.data(), static_cast<int>(samples.size() * sizeof(float)));
            // A failed read gives -1 and so an empty result; 8000 bytes give 2000 floats, which is
            // 1000 stereo frames.
            samples.resize(got > 0 ? static_cast<size_t>(got) / sizeof(float) : 0);
        }
        SDL_FreeAudioStream(stream);
    }
    SDL_FreeWAV(data);
    return samples;
}

}  // namespace

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::open(const Resources& resources) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
    SDL_AudioSpec wanted{};
    wanted.freq = kRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = kChannels;
    wanted.samples = 1024;
    wanted.callback = &SdlAudioOutput::mix;
    SDL_AudioSpec got{};
    // The callback gets its pointer once the output exists; until the device is unpaused it is not called.
    auto output = std::unique_ptr<SdlAudioOutput>(new SdlAudioOutput(resources, 0, wanted));
    wanted.userdata = output.get();
    // The last 0 allows no change of format: SDL converts for the hardware, and mix() can count on
    // float stereo.
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, 0);
    if (device == 0) {
        // device_ is still 0, so the destructor will skip this call; it has to be made here.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    output->device_ = device;
    output->spec_ = got;
    SDL_PauseAudioDevice(device, 0);
    return output;
}

SdlAudioOutput::SdlAudioOutput(const Resources& resources, SDL_AudioDeviceID device,
                               const SDL_AudioSpec& spec)
    : resources_(resources), device_(device), spec_(spec) {
    // play() keeps the list within kMaxVoices, so adding a voice under the lock never reallocates.
    playing_.reserve(kMaxVoices);
}

SdlAudioOutput::~SdlAudioOutput() {
    if (device_ == 0) return;
    // Closing ends the callback before the members it reads are destroyed.
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

const SdlAudioOutput::Sound* SdlAudioOutput::sound(const AudioClip& clip) {
    if (auto it = sounds_.find(clip.path); it != sounds_.end()) return it->second.get();
    auto file = resources_.locate(clip.path);
    if (!file) file = resources_.locate(clip.path + ".wav");
    std::unique_ptr<Sound> made;
    if (file) {
        auto samples = readWav(file->string(), spec_.freq);
        if (!samples.empty()) made = std::make_unique<Sound>(Sound{std::move(samples)});
    }
    // A failure is cached as null, so the file isn't tried again. Each Sound has its own
    // allocation, so the pointers held by playing voices survive growth of the map.
    return sounds_.emplace(clip.path, std::move(made)).first->second.get();
}

AudioOutput::Voice SdlAudioOutput::play(const AudioClip& clip, float volume, bool loop) {
    // Done before locking, so that reading a file doesn't hold up the callback.
    const Sound* samples = sound(clip);
    if (!samples) return 0;
    SDL_LockAudioDevice(device_);
    // When full, the voice started earliest gives way, even a looping one.
    if (playing_.size() >= kMaxVoices) playing_.erase(playing_.begin());
    const Voice voice = next_++;
    playing_.push_back({voice, samples, 0, volume, loop});
    SDL_UnlockAudioDevice(device_);
    return voice;
}

void SdlAudioOutput::stop(Voice voice) {
    if (voice == 0) return;
    SDL_LockAudioDevice(device_);
    std::erase_if(playing_, [voice](const Playing& p) { return p.voice == voice; });
    SDL_UnlockAudioDevice(device_);
}

void SdlAudioOutput::mix(void* self, Uint8* stream, int bytes) {
    auto& output = *static_cast<SdlAudioOutput*>(self);
    auto* out = reinterpret_cast<float*>(stream);
    const size_t count = static_cast<size_t>(bytes) / sizeof(float);
    std::fill(out, out + count, 0.0f);
    for (Playing& p : output.playing_) {
        const std::vector<float>& samples = p.sound->samples;
        for (size_t i = 0; i < count; ++i) {
            if (p.at >= samples.size()) {
                if (!p.loop) break;
                // Wraps within the buffer, so a loop has no gap; sound() admits no empty samples,
                // so index 0 exists.
                p.at = 0;
            }
            out[i] += samples[p.at++] * p.volume;
        }
    }
    std::erase_if(output.playing_,
                  [](const Playing& p) { return !p.loop && p.at >= p.sound->samples.size(); });
    // Voices add up past full scale: 0.8 + 0.7 = 1.5 becomes 1.
    for (size_t i = 0; i < count; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace engine
