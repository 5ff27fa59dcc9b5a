/*
 * Turns JSON text into a tree of nodes, depth first. parse() checks the document and hands its
 * root to a Reader, whose readNode() calls itself for the children and readComponent() for the
 * prototypes. Errors in the tree itself are thrown and end the whole parse, while readComponent()
 * catches its own and returns null, so the rest still loads.
 */
#include "engine/scene/Template.h"

#include <stdexcept>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr int kLayerCount = 32;

class Reader {
public:
    // The prefix ends inside an open quote; each message adds the object path and closes it. The
    // kinds and resources are held by reference and must outlive the reader.
    Reader(std::string_view path, const ComponentKinds& kinds, const Resources& resources)
        : prefix_("template \"" + std::string(path) + "\", object \""),
          kinds_(kinds),
          resources_(resources) {}

    TemplateNode readNode(const JsonFields& fields, const std::string& parentPath,
                          const std::string& defaultName) const {
        TemplateNode node;
        // Starts as the parent's path, so a child whose name is missing or unreadable is reported
        // under its parent.
        std::string objectPath = parentPath;
        std::vector<JsonFields> components;
        std::vector<JsonFields> children;
        try {
            node.name = fields.read("name", defaultName);
            if (node.name.empty()) throw std::runtime_error("a child without a \"name\"");
            // A child "Mesh" of the root "1001" becomes "1001/Mesh".
            objectPath = parentPath.empty() ? node.name : parentPath + "/" + node.name;
            node.active = fields.read("active", node.active);
            node.layer = fields.read("layer", node.layer);
            if (node.layer < 0 || node.layer >= kLayerCount)
                throw std::runtime_error("\"layer\" must be 0 to 31");
            node.tag = fields.read("tag", node.tag);
            node.localPosition = fields.read("position", node.localPosition);
            // Euler angles in degrees, as Transform::setLocalEulerAngles reads them.
            node.localRotation = glm::quat(glm::radians(fields.read("rotation", glm::vec3(0.0f))));
            node.localScale = fields.read("scale", node.localScale);
            components = fields.readObjects("components");
            children = fields.readObjects("children");
        } catch (const std::runtime_error& e) {
            throw std::runtime_error(prefix_ + objectPath + "\": " + e.what());
        }
        for (const auto& component : components)
            if (auto made = readComponent(component, objectPath)) node.components.push_back(std::move(made));
        // Outside the try block, so an error from a child, which already carries its own path, is
        // not prefixed again by each parent.
        for (const auto& child : children) node.children.push_back(readNode(child, objectPath, ""));
        // Comes after every read of this object, since a key not read yet would be reported as
        // unknown.
        for (const auto& key : fields.unreadKeys())
            Log::warning(prefix_ + objectPath + "\": unknown key \"" + key + "\"");
        return node;
    }

private:
    std::shared_ptr<Component> readComponent(const JsonFields& fields, const std::string& objectPath) const {
        std::string kind;
        std::string where = prefix_ + objectPath + "\"";
        try {
            // Once the kind is read, it joins the message prefix for whatever fails below.
            kind = fields.read("kind", std::string());
            where += ", " + (kind.empty() ? std::string("component") : kind);
            const auto* factory = kinds_.find(kind);
            if (!factory) throw std::runtime_error(kind.empty() ? "no \"kind\"" : "unknown component kind");
            const bool enabled = fields.read("enabled", true);
            auto component = (*factory)(fields, resources_);
            // A trial copy, dropped at once: it shows at load time whether the prototype can be
            // cloned, not when the template is first used.
            if (!component || !component->clone()) throw std::runtime_error("this kind cannot be copied");
            component->setEnabled(enabled);
            // Has to follow the factory, which reads the settings of its kind.
            for (const auto& key : fields.unreadKeys())
                Log::warning(where + ": unknown setting \"" + key + "\"");
            return component;
        } catch (const std::exception& e) {
            // Catches every std::exception, so a failing factory costs only its own component.
            Log::error(where + ": " + e.what() + "; left out");
            return nullptr;
        }
    }

    std::string prefix_;
    const ComponentKinds& kinds_;
    const Resources& resources_;
};

// "Prefab/Planet/1001" gives "1001", and a path without a slash is returned whole. One ending in a
// slash gives an empty name, which readNode() rejects unless the root has a "name".
std::string lastPart(std::string_view path) {
    const auto slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace

Template Template::parse(std::string_view path, std::string_view text, const ComponentKinds& kinds,
                         const Resources& resources) {
    nlohmann::json document;
    try {
        document = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        throw std::runtime_error("template \"" + std::string(path) + "\": " + e.what());
    }
    if (!document.is_object())
        throw std::runtime_error("template \"" + std::string(path) + "\": the root must be an object");
    const Reader reader(path, kinds, resources);
    // The empty parent path marks the root, whose object path is then just its name.
    return Template{std::string(path), reader.readNode(JsonFields(document), "", lastPart(path))};
}

}  // namespace engine
