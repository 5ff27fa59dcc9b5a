#pragma once

#include <string_view>

#include "engine/Component.h"

namespace engine {
class AudioSource;
}

// The game's sound service; this far, the shared one-shot source.
class MusicManager : public engine::Component {
public:
    static MusicManager* instance;

    ~MusicManager() override;
    void created() override;

    // Plays the clip at the resource path once on the shared one-shot source; a path without a clip, or no
    // sound manager in the scene, plays nothing.
    static void PlaySound(std::string_view soundPath);

private:
    engine::AudioSource* oneShot_ = nullptr;
};
