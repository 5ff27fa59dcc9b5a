/*
 * Makes a clip once its file is located, keeping the caller's path even when only the .wav name
 * matched.
 */
#include "engine/AudioClip.h"

#include "engine/Log.h"

namespace engine {

std::optional<AudioClip> AudioClip::load(const Resources& resources, std::string_view path) {
    if (resources.locate(path) || resources.locate(std::string(path) + ".wav"))
        return AudioClip{std::string(path)};
    Log::warning("no audio clip " + std::string(path));
    return std::nullopt;
}

}  // namespace engine
