#pragma once

#include <cstdint>

#include "engine/audio/AudioClip.h"

namespace engine {

// Where sounds are heard. A play gives a voice that stop() silences; voice 0 is none (nothing plays). A
// clip without a file, or with one the output cannot read, plays silence without a word.
class AudioOutput {
public:
    using Voice = uint32_t;

    virtual ~AudioOutput() = default;
    virtual Voice play(const AudioClip& clip, float volume, bool loop) = 0;
    virtual void stop(Voice voice) = 0;
};

// The headless and test output: every play is silence.
class SilentAudioOutput : public AudioOutput {
public:
    Voice play(const AudioClip&, float, bool) override { return 0; }
    void stop(Voice) override {}
};

}  // namespace engine
