#pragma once

#include <cstdint>
#include <deque>
#include <glm/glm.hpp>
#include <random>

namespace engine {

// The uniform random source. Injectable, so a seed replays a run and tests script the draws.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    // A value in [0, 1], both ends included.
    virtual float value() = 0;
    // An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    virtual int rangeInt(int minInclusive, int maxExclusive) = 0;
    // A float in [min, max], both ends included.
    virtual float rangeFloat(float min, float max) = 0;
    // A point of the unit disc, even over its area, from two value() draws: the share of a full turn, then
    // the squared distance from the centre. The centre when both draws are 0.
    glm::vec2 insideUnitCircle();
};

class SeededRandom final : public RandomSource {
public:
    explicit SeededRandom(uint64_t seed) : generator_(seed) {}
    float value() override;
    int rangeInt(int minInclusive, int maxExclusive) override;
    float rangeFloat(float min, float max) override;

private:
    std::mt19937_64 generator_;
};

// Hands out scripted draws in order; once the script runs out, the low end of each range.
class ScriptedRandom final : public RandomSource {
public:
    ScriptedRandom() = default;
    ScriptedRandom(std::initializer_list<int> ints) : ints_(ints) {}

    void pushInt(int v) { ints_.push_back(v); }
    void pushFloat(float v) { floats_.push_back(v); }
    int drawsMade() const { return drawsMade_; }

    float value() override;
    int rangeInt(int minInclusive, int maxExclusive) override;
    float rangeFloat(float min, float max) override;

private:
    std::deque<int> ints_;
    std::deque<float> floats_;
    int drawsMade_ = 0;
};

}  // namespace engine
