/*
 * Exercises the UI widgets through their public calls: which clicks are accepted, which sprite a
 * button picks, when change handlers fire and how text is revealed. The widget tests share a
 * fixture, which GoogleTest builds anew for each test, so no objects or handlers carry over
 * between them. Handlers write to local counters and vectors captured by reference, and the
 * assertions then compare those records with the expected calls. The text cases call static
 * functions and need no engine.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/widgets/Button.h"
#include "engine/core/Log.h"
#include "engine/widgets/Slider.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/Toggle.h"
#include "support/TestEngine.h"

namespace {

using engine::Button;
using engine::GameObject;
using engine::Slider;
using engine::Text;
using engine::Toggle;

class WidgetsTest : public ::testing::Test {
protected:
    // Declaration order matters here: members initialise top to bottom, so the engine must exist
    // before the reference to it, and the panel before the child created under it.
    testing_support::TestEngine test;
    engine::Engine& game = test.engine();
    GameObject& panel = game.createObject("Panel");
    GameObject& widget = game.createObject("Widget", &panel);
};

TEST_F(WidgetsTest, ButtonClickRunsHandlersOnlyWhenItTakesInput) {
    struct Case {
        const char* name;
        bool interactable;
        bool widgetActive;
        bool panelActive;
        bool enabled;
        bool pressed;
    };
    // After the first row, each row switches off exactly one condition, so a failure points to the
    // condition that was ignored.
    const Case cases[] = {
        {"interactable and shown", true, true, true, true, true},
        {"not interactable", false, true, true, true, false},
        {"own object hidden", true, false, true, true, false},
        {"parent hidden", true, true, false, true, false},
        {"component disabled", true, true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& object = game.createObject(c.name, &panel);
        auto& button = object.addComponent<Button>();
        int clicks = 0;
        button.onClick([&] { ++clicks; });
        button.interactable = c.interactable;
        button.setEnabled(c.enabled);
        object.setActive(c.widgetActive);
        panel.setActive(c.panelActive);
        EXPECT_EQ(button.click(), c.pressed);
        EXPECT_EQ(clicks, c.pressed ? 1 : 0);
        // The panel is shared by all rows, so it is shown again before the next row creates its
        // object beneath it.
        panel.setActive(true);
    }
}

TEST_F(WidgetsTest, AButtonShowsTheSpriteOfItsStateAndItsOwnWhereAStateHasNone) {
    auto& button = widget.addComponent<Button>();
    button.spriteState = {"hi", "down", ""};
    const std::string normal = "normal";
    EXPECT_EQ(button.stateSprite(normal, false, false), "normal");
    EXPECT_EQ(button.stateSprite(normal, false, true), "hi");
    // With both flags true, the second argument wins over the third: "down" is returned, not "hi".
    EXPECT_EQ(button.stateSprite(normal, true, true), "down");
    button.interactable = false;
    // Being non-interactable overrides both flags, and without a disabled sprite the name passed
    // in comes back.
    EXPECT_EQ(button.stateSprite(normal, true, true), "normal") << "no disabled sprite";
    button.spriteState.disabledSprite = "off";
    EXPECT_EQ(button.stateSprite(normal, false, false), "off");
}

TEST_F(WidgetsTest, ButtonHandlersRunInOrderAndAThrowingOneEndsOnlyItself) {
    auto& button = widget.addComponent<Button>();
    std::vector<std::string> calls;
    // Must be in place before the click, so that the handler's error message is captured.
    engine::LogCapture log;
    button.onClick([&] { calls.push_back("first"); });
    button.onClick([&] {
        calls.push_back("second");
        throw std::runtime_error("broken handler");
    });
    // Registered after the throwing handler, so its "third" entry shows that the exception did not
    // stop the remaining handlers.
    button.onClick([&] {
        calls.push_back("third");
        button.clearClickHandlers();  // takes effect from the next click
    });

    EXPECT_TRUE(button.click());
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "third"}));
    EXPECT_TRUE(log.contains("Widget/engine::Button click: broken handler"));

    calls.clear();
    // The result tells whether the click was accepted, not whether a handler ran: it is still true
    // with the list cleared.
    EXPECT_TRUE(button.click());
    EXPECT_TRUE(calls.empty());
}

TEST_F(WidgetsTest, ToggleNotifiesOnlyChangesAndClicksOnlyWhenItTakesInput) {
    auto& toggle = widget.addComponent<Toggle>();
    std::vector<bool> seen;
    toggle.onValueChanged([&](bool on) { seen.push_back(on); });

    toggle.setIsOn(false);  // unchanged
    toggle.setIsOn(true);
    EXPECT_TRUE(toggle.click());
    toggle.interactable = false;
    EXPECT_FALSE(toggle.click());
    toggle.setIsOn(true);  // game code still sets it

    // The first set matches the initial false and is silent; then set gives true, click flips to
    // false, the refused click adds nothing, and the last set gives true.
    EXPECT_EQ(seen, (std::vector<bool>{true, false, true}));
    EXPECT_TRUE(toggle.isOn());
}

TEST_F(WidgetsTest, SliderClampsIntoItsRangeAndNotifiesChanges) {
    auto& slider = widget.addComponent<Slider>();
    std::vector<float> seen;
    slider.onValueChanged([&](float v) { seen.push_back(v); });

    slider.setValue(0.25f);
    // The starting range is 0 to 1, so -3 is stored and reported as 0, and 7 below as 1.
    slider.setValue(-3.0f);
    slider.setValue(-1.0f);  // still 0: no change
    slider.setValue(7.0f);
    slider.setRange(10.0f, 2.0f);  // put in order: [2, 10]; 1 is clamped up to 2
    EXPECT_EQ(seen, (std::vector<float>{0.25f, 0.0f, 1.0f, 2.0f}));
    EXPECT_EQ(slider.minValue(), 2.0f);
    EXPECT_EQ(slider.maxValue(), 10.0f);
    slider.setRange(0.0f, 100.0f);  // 2 fits: no change
    EXPECT_EQ(seen.size(), 4u);
}

TEST(TextReveal, CountsCodePointsAndKeepsTagsWellFormed) {
    struct Case {
        const char* name;
        const char* text;
        bool richText;
        // Number of code points to reveal; it may exceed the text's length, as 9 does for "Hello",
        // which then comes back whole.
        size_t count;
        size_t visible;
        const char* shown;
    };
    // With rich text, "a<i>b</i>c" has 3 visible characters; revealing 1 keeps "a", drops "b" and
    // "c", and still copies both tags. Without it, "<i>b</i>" counts 3 + 1 + 4 = 8.
    const Case cases[] = {
        {"plain prefix", "Hello", false, 2, 5, "He"},
        {"all of it", "Hello", false, 9, 5, "Hello"},
        {"nothing", "Hello", false, 0, 5, ""},
        {"Chinese counts characters, not bytes", "征服星球", false, 2, 4, "征服"},
        {"tags do not count and stay closed", "<b>你好</b>世界", true, 1, 4, "<b>你</b>"},
        {"tags after the cut are kept", "a<i>b</i>c", true, 1, 3, "a<i></i>"},
        {"tags are text without rich text", "<i>b</i>", false, 2, 8, "<i"},
        {"a lone '<' is a character", "1 < 2", true, 3, 5, "1 <"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Text::visibleLength(c.text, c.richText), c.visible);
        EXPECT_EQ(Text::reveal(c.text, c.count, c.richText), c.shown);
    }
}

}  // namespace
