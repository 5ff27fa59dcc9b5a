#include "battle/RescueAnim.h"

#include "battle/PlanetView.h"
#include "engine/Engine.h"
#include "engine/Tween.h"
#include "engine/Tweens.h"

void RescueAnim::Addthis() {
    engine::Engine& engine = engine::Engine::current();
    engine.createObject("RescueAnim").addComponent<RescueAnim>().GetFIvePos();
}

void RescueAnim::GetFIvePos() {
    // The craft's models and flight paths come with the rescue ships; each craft keeps the landing's timing.
    for (int i = 0; i < kCraftCount; ++i) {
        engine::GameObject& craft = engine().createObject("RescueCraft");
        engine::Sequence flight = engine().tweens().sequence(craft);
        flight.appendInterval(kLandingTime)
            .appendCallback([] {
                if (PlanetView::_Instance) PlanetView::_Instance->ReFullState();
            })
            .appendInterval(kLeaveTime)
            .appendCallback([&craft] { craft.destroy(); });
    }
    gameObject().destroy();
}
