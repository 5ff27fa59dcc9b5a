// Pointer and key events: delivered in the input stage, to the scene or to the button under the pointer,
// from the platform's queue or a scripted timeline.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "PhysicsScene.h"
#include "engine/widgets/Button.h"
#include "engine/physics/Collision.h"
#include "engine/input/InputTimeline.h"
#include "support/TestEngine.h"

namespace {

using engine::Engine;
using Journal = std::vector<std::string>;

std::string point(const glm::vec2& p) {
    return "(" + std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y)) + ")";
}

// Notes its hooks and the events it hears as "<label> <what> @<frame>".
class Listener : public engine::Component {
public:
    Listener(Journal& journal, std::string label) : journal_(journal), label_(std::move(label)) {}

    bool noteFrames = false;  // fixedUpdate and update
    std::function<void()> whenUpdated;

    void fixedUpdate(float) override {
        if (noteFrames) note("fixedUpdate");
    }
    void update(float) override {
        if (noteFrames) note("update");
        if (whenUpdated) whenUpdated();
    }
    void onCollisionEnter(const engine::Collision&) override { note("collision"); }
    void onPointerDown(const engine::PointerEvent& e) override { note("down " + point(e.position)); }
    void onPointerMove(const engine::PointerEvent& e) override { note("move " + point(e.position)); }
    void onPointerUp(const engine::PointerEvent& e) override { note("up " + point(e.position)); }
    void onKey(engine::Key key) override {
        note("key " + std::string(1, static_cast<char>('A' + static_cast<int>(key))));
    }

    void note(const std::string& what) {
        journal_.push_back(label_ + " " + what + " @" + std::to_string(engine().frameCount()));
    }

private:
    Journal& journal_;
    std::string label_;
};

class InputTest : public ::testing::Test {
protected:
    Listener& addListener(const std::string& name) {
        return game.createObject(name).addComponent<Listener>(journal, name);
    }
    engine::Button& addButton(const std::string& name, const engine::ScreenRect& rect) {
        auto& button = game.createObject(name).addComponent<engine::Button>();
        button.screenRect = rect;
        button.onClick(
            [this, name] { journal.push_back(name + " clicked @" + std::to_string(game.frameCount())); });
        return button;
    }
    void frame() { game.tick(Engine::kHeadlessStep); }

    testing_support::TestEngine test;
    Engine& game = test.engine();
    engine::Input& input = game.input();
    Journal journal;
};

TEST_F(InputTest, EventsComeAfterThePhysicsStageAndBeforeTheUpdatesInTheOrderQueued) {
    auto& first = addListener("first");
    first.noteFrames = true;
    addListener("second");
    // A body touching a wall in the first step, so that the physics stage speaks too.
    auto& wall = engine_tests::addBox(game, "Wall", {0, 0, 1}, glm::vec3(1.0f));
    wall.gameObject().addComponent<Listener>(journal, "wall");
    engine_tests::addBall(game, "Ball", {0, 0, 0}, 0.6f).gameObject().addComponent<engine::Rigidbody>();
    frame();  // starts the listeners
    EXPECT_EQ(journal, (Journal{"first update @1"}));
    journal.clear();

    input.press(10, 20);
    input.move(30, 40);
    input.pressKey(engine::Key::A);
    input.release(50, 60);
    first.noteFrames = true;
    game.tick(Engine::kFixedStep);  // one physics step in this frame
    // Each event reaches every component, in creation order, before the next.
    EXPECT_EQ(journal, (Journal{"first fixedUpdate @2", "wall collision @2", "first down (10,20) @2",
                                "second down (10,20) @2", "wall down (10,20) @2", "first move (30,40) @2",
                                "second move (30,40) @2", "wall move (30,40) @2", "first key A @2",
                                "second key A @2", "wall key A @2", "first up (50,60) @2",
                                "second up (50,60) @2", "wall up (50,60) @2", "first update @2"}));
    EXPECT_EQ(input.pointerPosition(), glm::vec2(50, 60));
    EXPECT_FALSE(input.isPointerDown());

    // Queued during a frame's updates: heard in the next frame's input stage.
    journal.clear();
    first.noteFrames = false;
    bool pressed = false;
    first.whenUpdated = [&] {
        if (!std::exchange(pressed, true)) input.press(1, 2);
    };
    frame();
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(input.isPointerDown());
    frame();
    EXPECT_EQ(journal, (Journal{"first down (1,2) @4", "second down (1,2) @4", "wall down (1,2) @4"}));
    EXPECT_TRUE(input.isPointerDown());
}

TEST_F(InputTest, APressOnAButtonBelongsToTheButtonAlone) {
    addListener("scene");
    auto& skip = addButton("skip", {{0, 0}, {200, 100}});
    frame();

    // A press, a move and a release in one frame; what was heard, without the frame number.
    struct Case {
        const char* name;
        glm::vec2 down;
        glm::vec2 up;
        Journal heard;
    };
    const Case cases[] = {
        {"down and up on the button", {100, 50}, {150, 60}, {"skip clicked"}},
        {"up off the button", {100, 50}, {500, 900}, {}},
        {"down off the button, up on it",
         {500, 900},
         {100, 50},
         {"scene down (500,900)", "scene move (100,50)", "scene up (100,50)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        input.press(c.down.x, c.down.y);
        input.move(c.up.x, c.up.y);
        input.release(c.up.x, c.up.y);
        frame();
        Journal expected;
        for (const auto& line : c.heard) expected.push_back(line + " @" + std::to_string(game.frameCount()));
        EXPECT_EQ(journal, expected);
    }

    // A button that takes no input, or a hidden one, leaves the press to the scene; of two, the last made
    // takes it.
    skip.interactable = false;
    auto& hiddenButton = addButton("hidden", {{0, 0}, {200, 100}});
    hiddenButton.gameObject().setActive(false);
    journal.clear();
    input.press(10, 10);
    input.release(10, 10);
    frame();
    EXPECT_EQ(journal, (Journal{"scene down (10,10) @5", "scene up (10,10) @5"}));
    skip.interactable = true;
    addButton("over", {{0, 0}, {50, 50}});
    frame();  // the new button starts
    journal.clear();
    input.press(10, 10);
    input.release(10, 10);
    frame();
    EXPECT_EQ(journal, (Journal{"over clicked @7"}));
}

TEST_F(InputTest, ATimelinePlaysItsTapsAndPressesAtTheirTimes) {
    addListener("ship");
    frame();
    journal.clear();
    // Played after one frame: its times count from there. At 60 frames a second, time t of the timeline
    // falls in frame 1 + ceil(60 t).
    engine::InputTimeline timeline;
    timeline.taps(engine::TapSchedule({540, 960}, 4, 0.5, 1.25))
        .press(2.0, {100, 200})
        .key(2.0, engine::Key::E)
        .release(3.5, {110, 210});
    input.play(timeline);
    game.runFor(3.0);
    const Journal expected = {
        "ship down (540,960) @31",  "ship up (540,960) @34",  // 0.5 s, held 0.05 s
        "ship down (540,960) @46",  "ship up (540,960) @49",  // 0.75 s
        "ship down (540,960) @61",  "ship up (540,960) @64",  // 1.0 s; 1.25 s is the end, no tap
        "ship down (100,200) @121", "ship key E @121",        // a press and a key at 2 s, in the order added
    };
    EXPECT_EQ(journal, expected);
    EXPECT_TRUE(input.isPointerDown());
    EXPECT_EQ(input.pointerPosition(), glm::vec2(100, 200));
    game.runFor(1.0);
    EXPECT_EQ(journal.back(), "ship up (110,210) @211");
    EXPECT_FALSE(input.isPointerDown());
}

TEST_F(InputTest, PlayedTapsComeAsTheTimelineGivesThemWithoutBeingListed) {
    addListener("ship");
    frame();
    journal.clear();
    // As dense and long as a run may ask: listed up front, these would fill the memory.
    input.playTaps(engine::TapSchedule({540, 960}, 4, 0.5, 1.25));
    game.runFor(3.0);
    const Journal expected = {
        "ship down (540,960) @31", "ship up (540,960) @34",   "ship down (540,960) @46",
        "ship up (540,960) @49",   "ship down (540,960) @61", "ship up (540,960) @64",
    };
    EXPECT_EQ(journal, expected);

    journal.clear();
    input.playTaps(engine::TapSchedule({1, 2}, 1000, 0, 1e7));
    game.runFor(0.05);
    const auto count = [&](const std::string& what) {
        return std::count_if(journal.begin(), journal.end(),
                             [&](const auto& line) { return line.starts_with(what); });
    };
    EXPECT_EQ(count("ship down (1,2)"), 51) << "a press every millisecond from 0 to 0.05 s";
    EXPECT_EQ(count("ship up (1,2)"), 50);
}

TEST(InputTimeline, TapsFasterThanTheHoldAreHeldHalfTheirPeriod) {
    engine::InputTimeline timeline;
    timeline.taps(engine::TapSchedule({0, 0}, 20, 0, 0.1));
    std::vector<double> times;
    for (const auto& [at, event] : timeline.events()) times.push_back(at);
    EXPECT_THAT(times,
                testing::Pointwise(testing::DoubleNear(1e-12), std::vector<double>{0, 0.025, 0.05, 0.075}));
}

}  // namespace
