/*
 * Makes components from the settings in templates, through a table from a kind's name to the
 * function that reads it. The constructor fills the table with the readers below, and a caller
 * gets one by `find` and runs it. A reader first makes a component with its defaults, then passes
 * those as fallbacks while it reads, so that a setting left out keeps its default. Settings that
 * name a choice go through `choose`, which throws for an unknown name; the component begun is then
 * dropped and the caller gets none.
 */
#include "engine/scene/ComponentKinds.h"

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/widgets/Image.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/ShieldRipple.h"
#include "engine/physics/SphereCollider.h"
#include "engine/widgets/Text.h"

namespace engine {
namespace {

// Sorted by name, so the error from `choose` lists the names in that order, not in the order they
// were written in the table.
template <class Choice>
using Choices = std::map<std::string, Choice, std::less<>>;

// The choice a setting names.
template <class Choice>
Choice choose(const Choices<Choice>& choices, std::string_view key, const std::string& name) {
    // The match is exact, case included. For "direction" set to "x" the error reads: "direction"
    // must be one of "X", "Y", "Z", not "x".
    const auto it = choices.find(name);
    if (it != choices.end()) return it->second;
    std::string names;
    for (const auto& [choice, value] : choices) names += (names.empty() ? "\"" : ", \"") + choice + "\"";
    throw std::runtime_error("\"" + std::string(key) + "\" must be one of " + names + ", not \"" + name +
                             "\"");
}

// The resources go unnamed where a reader loads nothing; the parameter stays so that the function
// fits Factory.
std::shared_ptr<Component> readText(const JsonFields& settings, const Resources&) {
    auto text = std::make_shared<Text>();
    text->text = settings.read("text", text->text);
    text->color = settings.read("color", text->color);
    text->richText = settings.read("richText", text->richText);
    return text;
}

std::shared_ptr<Component> readImage(const JsonFields& settings, const Resources&) {
    auto image = std::make_shared<Image>();
    image->sprite = settings.read("sprite", image->sprite);
    image->color = settings.read("color", image->color);
    // Goes through the setter, so a template's value gets the same treatment as one set by game
    // code.
    image->setFillAmount(settings.read("fillAmount", image->fillAmount()));
    return image;
}

// "states": the lengths of the states in seconds; "bools": flags set from the start.
std::shared_ptr<Component> readAnimator(const JsonFields& settings, const Resources&) {
    auto animator = std::make_shared<Animator>();
    for (const auto& [state, seconds] : settings.readMap<double>("states"))
        animator->setStateLength(state, seconds);
    for (const auto& [name, value] : settings.readMap<bool>("bools")) animator->SetBool(name, value);
    return animator;
}

// "clip": a clip's resource path; "length": its length in seconds.
std::shared_ptr<Component> readAudioSource(const JsonFields& settings, const Resources& resources) {
    auto source = std::make_shared<AudioSource>();
    source->volume = settings.read("volume", source->volume);
    source->loop = settings.read("loop", source->loop);
    const auto path = settings.read("clip", std::string());
    const double length = settings.read("length", AudioClip::kDefaultLength);
    // Without a path the source still comes back, with its volume and loop set; the length was
    // read but has no clip to go to.
    if (path.empty()) return source;
    auto clip = AudioClip::load(resources, path);
    // A clip that did not load is null and skips the length. This comes before the move below,
    // which leaves `clip` empty.
    if (clip) clip->length = length;
    source->setClip(std::move(clip));
    return source;
}

std::shared_ptr<Component> readParticleSystem(const JsonFields& settings, const Resources&) {
    auto particles = std::make_shared<ParticleSystem>();
    particles->duration = settings.read("duration", particles->duration);
    particles->looping = settings.read("looping", particles->looping);
    particles->playOnAwake = settings.read("playOnAwake", particles->playOnAwake);
    particles->startLifetime = settings.read("startLifetime", particles->startLifetime);
    particles->rateOverTime = settings.read("rateOverTime", particles->rateOverTime);
    particles->burstCount = settings.read("burstCount", particles->burstCount);
    static const Choices<ParticleSystem::StopAction> kStopActions = {
        {"None", ParticleSystem::StopAction::None},
        {"Disable", ParticleSystem::StopAction::Disable},
        {"Destroy", ParticleSystem::StopAction::Destroy}};
    // The fallback here is the name "None", not the new component's own value, so a missing
    // setting writes StopAction::None.
    particles->stopAction =
        choose(kStopActions, "stopAction", settings.read("stopAction", std::string("None")));
    return particles;
}

std::shared_ptr<Component> readShieldRipple(const JsonFields& settings, const Resources&) {
    auto ripple = std::make_shared<ShieldRipple>();
    ripple->fadeTime = settings.read("fadeTime", ripple->fadeTime);
    return ripple;
}

// The settings every collider has: "center" and "isTrigger".
template <class T>
std::shared_ptr<T> readCollider(const JsonFields& settings) {
    // Returned as T rather than as Component, so that the reader of each shape can go on to set
    // the fields only that shape has.
    auto collider = std::make_shared<T>();
    collider->center = settings.read("center", collider->center.value());
    collider->isTrigger = settings.read("isTrigger", collider->isTrigger);
    return collider;
}

std::shared_ptr<Component> readSphereCollider(const JsonFields& settings, const Resources&) {
    auto sphere = readCollider<SphereCollider>(settings);
    // `value()` makes the fallback a plain float instead of the ShapeSize around it. The
    // assignment moves ShapeSizeVersion, even when the radius stays 0.5.
    sphere->radius = settings.read("radius", sphere->radius.value());
    return sphere;
}

std::shared_ptr<Component> readBoxCollider(const JsonFields& settings, const Resources&) {
    auto box = readCollider<BoxCollider>(settings);
    box->size = settings.read("size", box->size.value());
    return box;
}

// "direction": the axis "X", "Y" or "Z".
std::shared_ptr<Component> readCapsuleCollider(const JsonFields& settings, const Resources&) {
    static const Choices<CapsuleCollider::Axis> kAxes = {
        {"X", CapsuleCollider::Axis::X}, {"Y", CapsuleCollider::Axis::Y}, {"Z", CapsuleCollider::Axis::Z}};
    auto capsule = readCollider<CapsuleCollider>(settings);
    capsule->radius = settings.read("radius", capsule->radius.value());
    capsule->height = settings.read("height", capsule->height.value());
    // A capsule with no "direction" stands along Y.
    capsule->direction = choose(kAxes, "direction", settings.read("direction", std::string("Y")));
    return capsule;
}

// "constraints": the names of the frozen axes, such as ["FreezeRotation", "FreezePositionZ"].
std::shared_ptr<Component> readRigidbody(const JsonFields& settings, const Resources&) {
    // Holds single axes and whole groups. "None" is not among them: a body with nothing frozen
    // leaves the list out or empty.
    static const Choices<RigidbodyConstraints> kConstraints = {
        {"FreezePositionX", RigidbodyConstraints::FreezePositionX},
        {"FreezePositionY", RigidbodyConstraints::FreezePositionY},
        {"FreezePositionZ", RigidbodyConstraints::FreezePositionZ},
        {"FreezeRotationX", RigidbodyConstraints::FreezeRotationX},
        {"FreezeRotationY", RigidbodyConstraints::FreezeRotationY},
        {"FreezeRotationZ", RigidbodyConstraints::FreezeRotationZ},
        {"FreezePosition", RigidbodyConstraints::FreezePosition},
        {"FreezeRotation", RigidbodyConstraints::FreezeRotation},
        {"FreezeAll", RigidbodyConstraints::FreezeAll},
    };
    auto body = std::make_shared<Rigidbody>();
    // Taken as it is, even 0: Rigidbody divides by at least 1e-6.
    body->mass = settings.read("mass", body->mass);
    // Each name adds its bits, so order and repeats make no difference: "FreezeRotation" (56) with
    // "FreezePositionZ" (4) gives 60. One unknown name fails the whole body.
    for (const auto& name : settings.read("constraints", std::vector<std::string>()))
        body->constraints = body->constraints | choose(kConstraints, "constraints", name);
    return body;
}

}  // namespace

// These names are the ones templates must write, so renaming one breaks the templates that use it.
ComponentKinds::ComponentKinds() {
    add("Text", readText);
    add("Image", readImage);
    add("Animator", readAnimator);
    add("AudioSource", readAudioSource);
    add("ParticleSystem", readParticleSystem);
    add("ShieldRipple", readShieldRipple);
    add("SphereCollider", readSphereCollider);
    add("BoxCollider", readBoxCollider);
    add("CapsuleCollider", readCapsuleCollider);
    add("Rigidbody", readRigidbody);
}

// A plain insert would keep the old factory of a known kind; this one puts the new factory in its
// place.
void ComponentKinds::add(std::string kind, Factory factory) {
    factories_.insert_or_assign(std::move(kind), std::move(factory));
}

// The table owns the factory. The pointer stays good while other kinds are added, but adding the
// same kind again changes what it points to. std::less<> lets the view be looked up without
// building a string.
const ComponentKinds::Factory* ComponentKinds::find(std::string_view kind) const {
    const auto it = factories_.find(kind);
    return it == factories_.end() ? nullptr : &it->second;
}

}  // namespace engine
