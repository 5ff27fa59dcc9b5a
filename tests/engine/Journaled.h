#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace engine_tests {

// Notes "<object> <hook> @<frame>, sees <n> children" and copies itself: shows when a copy's hooks run
// and how much of its tree exists by then.
class Journaled : public engine::Component {
public:
    explicit Journaled(std::vector<std::string>& journal) : journal_(&journal) {}

    void created() override { note("created"); }
    void started() override { note("started"); }
    std::shared_ptr<Component> clone() const override { return std::make_shared<Journaled>(*this); }

private:
    void note(const char* hook) {
        journal_->push_back(gameObject().name() + " " + hook + " @" + std::to_string(engine().frameCount()) +
                            ", sees " + std::to_string(gameObject().children().size()) + " children");
    }
    std::vector<std::string>* journal_;
};

}  // namespace engine_tests
