/*
 * Caches failures as well as templates: the first load of a path keeps either the parsed template
 * or the reason there is none, and later calls answer from that entry without reading the text
 * again.
 */
#include "engine/scene/Templates.h"

#include <stdexcept>

#include "engine/core/Log.h"

namespace engine {

const Template* Templates::load(std::string_view path) {
    auto it = cache_.find(path);
    if (it == cache_.end()) {
        Entry entry;
        if (const auto text = resources_.loadText(path)) {
            try {
                entry.loaded = Template::parse(path, *text, kinds_, resources_);
            } catch (const std::runtime_error& e) {
                entry.failure = e.what();
            }
        } else {
            entry.failure = "no template \"" + std::string(path) + "\"";
        }
        it = cache_.emplace(std::string(path), std::move(entry)).first;
    }
    if (it->second.loaded) return &*it->second.loaded;
    Log::error(it->second.failure);
    return nullptr;
}

}  // namespace engine
