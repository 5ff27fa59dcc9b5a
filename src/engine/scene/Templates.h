#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/ComponentKinds.h"
#include "engine/files/Resources.h"
#include "engine/files/StringKeys.h"
#include "engine/scene/Template.h"

namespace engine {

// The templates by resource path ("Prefab/Planet/1001" is assets/Prefab/Planet/1001.json), each read
// once and kept for the life of the engine; so a kind added after a template was read does not change it.
class Templates {
public:
    explicit Templates(const Resources& resources) : resources_(resources) {}

    ComponentKinds& kinds() { return kinds_; }
    // The template, or nullptr when there is none or it is malformed: then every call logs one line, why.
    const Template* load(std::string_view path);

private:
    struct Entry {
        std::optional<Template> loaded;
        std::string failure;
    };

    const Resources& resources_;
    ComponentKinds kinds_;
    StringMap<Entry> cache_;
};

}  // namespace engine
