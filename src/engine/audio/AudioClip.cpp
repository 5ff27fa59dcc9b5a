#include "engine/audio/AudioClip.h"

#include "engine/core/Log.h"

namespace engine {

std::optional<AudioClip> AudioClip::load(const Resources& resources, std::string_view path) {
    // The engine runs on one thread; the buffer spares a string a play.
    static std::string withExtension;
    withExtension.assign(path).append(".wav");
    if (resources.locate(path) || resources.locate(withExtension)) return AudioClip{std::string(path)};
    if (resources.firstReportOfMissing(path)) Log::warning("no audio clip " + std::string(path));
    return std::nullopt;
}

}  // namespace engine
