/*
 * Registers a factory under each visual component's name, so that templates can create these
 * components from their JSON settings.
 */
#include "battle/VisualKinds.h"

#include "battle/CustomRotation.h"
#include "battle/DestoryAnimation.h"
#include "battle/Mist.h"
#include "battle/OnParticleOver.h"
#include "battle/RotateItem.h"
#include "battle/Shake.h"
#include "engine/files/JsonFields.h"
#include "engine/scene/ComponentKinds.h"

// The registered names are what templates refer to, so they must match exactly, including the
// spelling of "DestoryAnimation". Each factory call makes a new component, so no two objects share
// one.
void AddVisualKinds(engine::ComponentKinds& kinds) {
    kinds.add("CustomRotation", [](const engine::JsonFields& settings, const engine::Resources&) {
        auto spin = std::make_shared<CustomRotation>();
        // The component's own initial value is passed as the fallback, which keeps the default
        // speed defined in one place, its class.
        spin->speed = settings.read("speed", spin->speed);
        return spin;
    });
    kinds.add("RotateItem", [](const engine::JsonFields& settings, const engine::Resources&) {
        auto roll = std::make_shared<RotateItem>();
        roll->speed = settings.read("speed", roll->speed);
        return roll;
    });
    kinds.add("Shake",
              [](const engine::JsonFields&, const engine::Resources&) { return std::make_shared<Shake>(); });
    kinds.add("Mist",
              [](const engine::JsonFields&, const engine::Resources&) { return std::make_shared<Mist>(); });
    kinds.add("DestoryAnimation", [](const engine::JsonFields&, const engine::Resources&) {
        return std::make_shared<DestoryAnimation>();
    });
    kinds.add("OnParticleOver", [](const engine::JsonFields& settings, const engine::Resources&) {
        auto over = std::make_shared<OnParticleOver>();
        // Both settings fall back to the component's defaults, as the speeds above do.
        over->state = settings.read("state", over->state);
        over->layer = settings.read("layer", over->layer);
        return over;
    });
}
