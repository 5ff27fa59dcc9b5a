#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "rewards/EventStrut.h"

// One row of the random-events list: the event's icon, title and explanation and a bar of the time
// used. When its time is up the row tips over, shrinks and removes its event. Added to each copy of the
// row template, whose children it finds by name when given its event; a press on the row opens the
// event's detail window.
class EventList : public engine::Component {
public:
    static constexpr float kFlipStep = 2.0f;  // degrees a frame
    static constexpr float kFlipEnd = 85.0f;
    static constexpr double kShrinkStep = 0.02;
    static constexpr float kShrinkRate = 0.25f;
    static constexpr float kShrinkSnap = 10.0f;

    EventStrut data;
    engine::ObjectHandle fillamount;  // Image: the time bar
    engine::ObjectHandle Icon;        // Image
    engine::ObjectHandle name;        // Text
    engine::ObjectHandle describe;    // Text
    bool is_over = false;             // the event's time is up
    bool is_PlayAnimtion = false;     // the removal runs
    engine::ObjectHandle News;        // the detail window
    glm::vec2 scale_targe{633.7f, 0.0f};
    glm::vec2 scale_now{0.0f};
    // The row's size; the engine's widgets have none of their own.
    glm::vec2 size{633.7f, 150.0f};
    float flipAngle = 0;  // degrees about its x axis

    void created() override;
    void update(float deltaTime) override;

    void SetData(const EventStrut& m_data);
    // Icon, title and explanation of the event.
    void InitData();
    void OpenEventPlane();

private:
    engine::Routine Shrink();
};
