// An exception out of a hook, a delayed call, a routine or a scene builder is logged with the object
// and component, and ends only that call.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>

#include "Recorder.h"
#include "engine/core/Log.h"
#include "support/TestEngine.h"

namespace {

using engine_tests::Recorder;
using testing_support::TestEngine;

// The engine logs the message of a std::exception, and "unknown exception" for a thrown value of
// another type.
enum class Throw { StdException, Other };

// Throws once, from the hook named in `where`; counts its updates to show the other calls still come.
class Thrower : public engine::Component {
public:
    Thrower(std::string where, Throw kind) : where_(std::move(where)), kind_(kind) {}
    int updates = 0;

    void created() override {
        maybeThrow("created");
        // where_ holds the hook as the log spells it, quotes included, so one string both picks
        // the throwing place and builds the expected line.
        if (where_ == "delayed call \"boom\"")
            invoke("boom", 0, [this] { maybeThrow("delayed call \"boom\""); });
        if (where_ == "routine") startRoutine(failing(this));
    }
    void started() override { maybeThrow("started"); }
    void fixedUpdate(float) override { maybeThrow("fixedUpdate"); }
    void update(float) override {
        ++updates;
        maybeThrow("update");
    }
    void destroyed() override { maybeThrow("destroyed"); }

private:
    // Takes the component as a parameter, which is kept in the coroutine's frame and so stays
    // readable after the suspension. The wait puts the throw in a later resumption by the engine,
    // outside created.
    static engine::Routine failing(Thrower* self) {
        co_await engine::NextFrame{};
        self->maybeThrow("routine");
    }
    void maybeThrow(std::string_view hook) {
        if (hook != where_ || thrown_) return;
        // Set before the throw, so later calls of the same hook pass and the log can hold just one
        // such line.
        thrown_ = true;
        if (kind_ == Throw::StdException) throw std::runtime_error("boom");
        throw 42;
    }

    std::string where_;
    Throw kind_;
    bool thrown_ = false;
};

TEST(Exceptions, EndOnlyTheCallThatThrew) {
    struct Case {
        const char* hook;
        Throw kind;
        const char* logged;  // after "<object>/<component> <hook>: "
    };
    const Case cases[] = {
        {"created", Throw::StdException, "boom"},      {"started", Throw::StdException, "boom"},
        {"fixedUpdate", Throw::StdException, "boom"},  {"update", Throw::StdException, "boom"},
        {"update", Throw::Other, "unknown exception"}, {"delayed call \"boom\"", Throw::StdException, "boom"},
        {"routine", Throw::StdException, "boom"},      {"destroyed", Throw::StdException, "boom"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.hook) + " / " + c.logged);
        TestEngine test;
        auto& engine = test.engine();
        // Opened before the components are added, because created runs, and may throw, inside
        // addComponent.
        engine::LogCapture log;
        Recorder::Journal journal;
        auto& ship = engine.createObject("ship");
        auto& thrower = ship.addComponent<Thrower>(c.hook, c.kind);
        ship.addComponent<Recorder>(journal, "mate");
        engine.createObject("other").addComponent<Recorder>(journal, "witness");
        // Built before the ticks, since a destroyed thrower is no longer there to ask for its type
        // name afterwards.
        const std::string line = "ship/" + thrower.typeName() + " " + c.hook + ": " + c.logged;
        const bool destroyedCase = std::string_view(c.hook) == "destroyed";
        // A destroyed object still gets its updates in the coming frame and is let go at the end
        // of it, so mate is both updated and destroyed in frame 1, even though the thrower's own
        // destroyed hook throws.
        if (destroyedCase) ship.destroy();

        engine.tick(engine::Engine::kFixedStep);  // one physics step a frame
        engine.tick(engine::Engine::kFixedStep);

        EXPECT_EQ(log.count(line), 1) << "expected the line: " << line;
        const auto has = [&](const char* entry) {
            return std::find(journal.begin(), journal.end(), entry) != journal.end();
        };
        EXPECT_TRUE(has("mate update @1"));
        EXPECT_TRUE(has("witness update @2"));
        if (destroyedCase) {
            EXPECT_TRUE(has("mate destroyed @1"));
        } else {
            EXPECT_TRUE(has("mate update @2"));
            // The count is raised before the throw, so the throwing call is included; 2 means the
            // exception cost the component no later update.
            EXPECT_EQ(thrower.updates, 2);
        }
    }
}

TEST(Exceptions, SceneBuilderThatThrowsLeavesTheFrameLoopWorking) {
    TestEngine test;
    auto& engine = test.engine();
    engine::LogCapture log;
    Recorder::Journal journal;
    engine.registerScene("Broken", [](engine::Engine&) { throw std::runtime_error("no hangar"); });
    engine.registerScene("Hangar", [&](engine::Engine& e) { e.createObject("hangar"); });
    auto& keeper = engine.createObject("keeper");
    // Keeps the recorder alive through both scene loads, so it can witness the frame after the
    // broken one.
    keeper.dontDestroyOnLoad();
    keeper.addComponent<Recorder>(journal, "keeper").whenUpdated = [](Recorder& self) {
        if (self.frame() == 1) self.engine().loadScene("Broken");
    };

    engine.tick(engine::Engine::kHeadlessStep);
    engine.tick(engine::Engine::kHeadlessStep);
    engine.loadScene("Hangar");  // outside a frame: at once

    EXPECT_EQ(log.count("engine scene \"Broken\": no hangar"), 1);
    // With this as the last entry, frame 2 ran after the failed load, and loading Hangar did not
    // destroy the keeper.
    EXPECT_EQ(journal.back(), "keeper update @2");
    EXPECT_NE(engine.find("hangar"), nullptr);
}

}  // namespace
