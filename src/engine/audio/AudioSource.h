#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/Component.h"

namespace engine {

// A sound source. It plays its clip (once or looping) and any number of one-shots over it through the
// engine's audio output; "is playing" follows game time and the clips' lengths, whatever the output does. A
// missing clip (nullopt) plays silence. Every play is recorded for tests.
class AudioSource : public Component {
public:
    struct PlayRecord {
        double time;  // game time of the play
        std::string clip;
        bool loop;
        bool oneShot;
        float volume;
        bool operator==(const PlayRecord&) const = default;
    };

    float volume = 1.0f;
    // Read by play(): whether the clip then loops until stop().
    bool loop = false;

    const std::optional<AudioClip>& clip() const { return clip_; }
    // Stops the clip playing, if any.
    void setClip(std::optional<AudioClip> clip);

    // The clip from its start.
    void play();
    // The clip once at volume * volumeScale, over whatever else plays.
    void playOneShot(const std::optional<AudioClip>& clip, float volumeScale = 1.0f);
    // The clip and every one-shot.
    void stop();
    bool isPlaying() const;

    const std::vector<PlayRecord>& played() const { return played_; }

    // Its sounds end with it.
    void destroyed() override;
    // The copy keeps the clip, volume and loop flag; it plays nothing.
    std::shared_ptr<Component> clone() const override;

private:
    // One-shots whose voices are kept for stop(); older ones play out.
    static constexpr size_t kMaxOneShotVoices = 8;
    double now() const;

    std::optional<AudioClip> clip_;
    bool playing_ = false;
    bool looping_ = false;
    double clipEnd_ = 0;
    std::vector<double> oneShotEnds_;
    // What the output plays for it: the clip's voice and the one-shots'.
    AudioOutput::Voice clipVoice_ = 0;
    std::vector<AudioOutput::Voice> oneShotVoices_;
    std::vector<PlayRecord> played_;
};

}  // namespace engine
