#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"

namespace engine_tests {

// Writes each hook it gets to a shared journal as "<label> <hook> @<frame>" (frame 0: before the first
// frame), then runs the extra work a test gave it for that hook.
class Recorder : public engine::Component {
public:
    using Journal = std::vector<std::string>;

    Recorder(Journal& journal, std::string label, std::function<void(Recorder&)> whenCreated = {})
        : journal_(journal), label_(std::move(label)), whenCreated_(std::move(whenCreated)) {}

    std::function<void(Recorder&)> whenStarted;
    std::function<void(Recorder&)> whenUpdated;
    std::function<void(Recorder&)> whenDestroyed;
    bool recordFixedSteps = false;

    void created() override {
        note("created");
        if (whenCreated_) whenCreated_(*this);
    }
    void started() override {
        note("started");
        if (whenStarted) whenStarted(*this);
    }
    void fixedUpdate(float) override {
        if (recordFixedSteps) note("fixedUpdate");
    }
    void update(float) override {
        note("update");
        if (whenUpdated) whenUpdated(*this);
    }
    void destroyed() override {
        note("destroyed");
        if (whenDestroyed) whenDestroyed(*this);
    }

    void note(std::string_view what) {
        journal_.push_back(label_ + " " + std::string(what) + " @" + std::to_string(engine().frameCount()));
    }
    int64_t frame() const { return engine().frameCount(); }

private:
    Journal& journal_;
    std::string label_;
    std::function<void(Recorder&)> whenCreated_;
};

}  // namespace engine_tests
