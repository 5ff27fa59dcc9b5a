/*
 * Drives one row of the event list from its running time bar to its removal. SetData finds the
 * row's parts and fills them, and update then moves the bar. Once the time is up, update tips the
 * row over and hands it to Shrink, which removes the event through EventControlUI.
 */
#include "rewards/EventList.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "rewards/EventControlUI.h"
#include "rewards/EventPlanet.h"
#include "rewards/EventTexts.h"
#include "ui/Widgets.h"

namespace {

engine::ObjectHandle ChildNamed(const engine::GameObject& row, std::string_view name) {
    engine::GameObject* child = row.findChild(name);
    return child ? child->handle() : engine::ObjectHandle{};
}

}  // namespace

void EventList::created() {
    if (auto* button = gameObject().getComponent<engine::Button>())
        button->onClick([this] { OpenEventPlane(); });
}

void EventList::SetData(const EventStrut& m_data) {
    // A row made while the list is still hidden is created only once it shows: its parts are found here.
    fillamount = ChildNamed(gameObject(), "fillamount");
    Icon = ChildNamed(gameObject(), "Icon");
    name = ChildNamed(gameObject(), "name");
    describe = ChildNamed(gameObject(), "describe");
    // A copy, so the row does not depend on the element in eventsystemObj, which moves when that
    // vector grows.
    data = m_data;
    InitData();
}

void EventList::InitData() {
    FillEventTexts(data._EventData, Icon, name, describe);
}

void EventList::OpenEventPlane() {
    SetShown(News, true);
    if (EventPlanet::_instance) EventPlanet::_instance->SetData(data);
    if (EventControlUI::_instance) EventControlUI::_instance->MoveEffect(false);
}

void EventList::update(float) {
    const EventActionData& event = data._EventData;
    if (!is_over) {
        float fill = 1;
        if (event.duration > 0) {
            const int remaining = event.GetRemainingTime();
            // The bar shows the time used: 75 left of 300 gives 0.75. An event without a duration
            // keeps a full bar and never runs out here.
            fill = 1.0f - static_cast<float>(remaining) / static_cast<float>(event.duration);
            if (remaining == 0) {
                is_over = true;
                fill = 1;
            }
        }
        if (auto* bar = engine::componentOf<engine::Image>(fillamount)) bar->setFillAmount(fill);
    }
    if (!is_over || is_PlayAnimtion) return;
    // Rises by 2 a frame to 86, the first value past kFlipEnd, and then jumps to 90, where the row
    // stands edge-on.
    flipAngle = flipAngle < kFlipEnd ? flipAngle + kFlipStep : 90.0f;
    gameObject().transform().setLocalRotation(glm::angleAxis(glm::radians(flipAngle), glm::vec3(1, 0, 0)));
    if (flipAngle < 90.0f) return;
    is_PlayAnimtion = true;
    startRoutine(Shrink());
}

engine::Routine EventList::Shrink() {
    for (bool last = false; !last;) {
        // The height loses a quarter each pass, 150 to 112.5 to 84.4, and on the tenth falls to
        // 8.4, within the snap of 10, so it becomes 0.
        scale_now = size + (scale_targe - size) * kShrinkRate;
        if (std::abs(scale_now.y - scale_targe.y) <= kShrinkSnap) {
            scale_now = scale_targe;
            last = true;
        }
        size = scale_now;
        if (!last) co_await engine::WaitSeconds{kShrinkStep};
    }
    // Removing the event destroys the row with it.
    if (EventControlUI::_instance) EventControlUI::_instance->RemoveEventObj(data._EventData.ID);
}
