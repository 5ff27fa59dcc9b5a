/*
 * Keeps two accounts of the sounds started here: end times on the game clock, which decide
 * isPlaying(), and output voices, which serve to silence sounds early. play() and playOneShot()
 * feed both, stop() clears both, and destroyed() goes through stop(), so a looping voice ends with
 * its source.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <utility>

#include "engine/core/Engine.h"

namespace engine {

double AudioSource::now() const {
    return engine().time();
}

void AudioSource::setClip(std::optional<AudioClip> clip) {
    clip_ = std::move(clip);
    playing_ = false;
    // A template's prototype has no object and plays nothing.
    if (clipVoice_) engine().audio().stop(std::exchange(clipVoice_, 0));
}

void AudioSource::play() {
    engine().audio().stop(std::exchange(clipVoice_, 0));
    playing_ = clip_.has_value();
    if (!playing_) return;
    // Latched for this play: changing `loop` later alters neither isPlaying() nor the voice
    // already started.
    looping_ = loop;
    clipEnd_ = now() + clip_->length;
    played_.push_back({now(), clip_->path, looping_, false, volume});
    clipVoice_ = engine().audio().play(*clip_, volume, looping_);
}

void AudioSource::playOneShot(const std::optional<AudioClip>& clip, float volumeScale) {
    if (!clip) return;
    // Drops the ends already past, so the list doesn't grow with each shot: with ends at 2.0 and
    // 3.0, a call at 2.5 keeps 3.0.
    std::erase_if(oneShotEnds_, [this](double end) { return end <= now() + Engine::kTimeEpsilon; });
    oneShotEnds_.push_back(now() + clip->length);
    played_.push_back({now(), clip->path, false, true, volume * volumeScale});
    // The output forgets a voice that has ended; stopping it later does nothing.
    if (oneShotVoices_.size() >= kMaxOneShotVoices) oneShotVoices_.erase(oneShotVoices_.begin());
    // Voice 0 leaves nothing to stop, yet the end time stored above still counts as playing.
    if (const auto voice = engine().audio().play(*clip, volume * volumeScale, false))
        oneShotVoices_.push_back(voice);
}

void AudioSource::stop() {
    playing_ = false;
    oneShotEnds_.clear();
    engine().audio().stop(std::exchange(clipVoice_, 0));
    for (const auto voice : oneShotVoices_) engine().audio().stop(voice);
    oneShotVoices_.clear();
}

void AudioSource::destroyed() {
    stop();
}

bool AudioSource::isPlaying() const {
    const double t = now();
    if (playing_ && (looping_ || t + Engine::kTimeEpsilon < clipEnd_)) return true;
    return std::any_of(oneShotEnds_.begin(), oneShotEnds_.end(),
                       [t](double end) { return t + Engine::kTimeEpsilon < end; });
}

std::shared_ptr<Component> AudioSource::clone() const {
    auto copy = std::make_shared<AudioSource>();
    copy->setEnabled(enabled());
    copy->volume = volume;
    copy->loop = loop;
    copy->clip_ = clip_;
    return copy;
}

}  // namespace engine
