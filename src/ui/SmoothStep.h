#pragma once

// One critically damped step toward the target that starts from rest (no speed carried between steps).
template <class Value>
Value SmoothStepFromRest(const Value& current, const Value& target, float smoothTime, float deltaTime) {
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    return target + (current - target) * (1.0f + x) * decay;
}
