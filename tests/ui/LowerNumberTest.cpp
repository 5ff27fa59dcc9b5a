/*
 * Checks the floating damage numbers that the display copies from a template text under a parent
 * object. Each scene builds the template, its animator, the text table and the display by hand,
 * then runs one frame. LowerNumber adds a copy under the parent, and Copies finds it there, so the
 * tests can read its text, colour, place and animation and watch it disappear.
 */
#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "data/ReadTextConfig.h"
#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/widgets/Text.h"
#include "support/TestEngine.h"
#include "ui/UIManagerData.h"
#include "ui/UIScene.h"

namespace {

using testing_support::TestEngine;

const glm::vec4 kTemplateColor{0.1f, 0.2f, 0.3f, 1.0f};

// The number template under its parent, the text table and the number display.
struct NumberScene {
    TestEngine t;
    engine::GameObject* parent = nullptr;
    engine::GameObject* original = nullptr;
    UIManagerData* display = nullptr;

    NumberScene() {
        t.writeAsset(
            "Xml/文本表.xml",
            R"(<Root><PlanetInfo><Text ID="miss" Chinese="未命中" English="Miss"/></PlanetInfo></Root>)");
        engine::Engine& e = t.engine();
        e.createObject("Texts").addComponent<ReadTextConfig>();
        auto& scene = e.createObject("UIScene").addComponent<UIScene>();
        parent = &e.createObject("LowerNumberParent");
        original = &e.createObject("LowerNumberText", parent);
        original->addComponent<engine::Text>().color = kTemplateColor;
        // A length of one second gives the animation a known end, which matches the second that a
        // number is expected to live.
        original->addComponent<engine::Animator>().setStateLength("PeopleNumber", 1.0);
        // The template stays inactive, so a copy has to be switched on by LowerNumber itself; the
        // first test checks this with activeSelf.
        original->setActive(false);
        scene.LowerNumberParent = parent->handle();
        scene.LowerNumberText = original->handle();
        display = &e.createObject("UIManagerData").addComponent<UIManagerData>();
        display->setEnabled(false);  // its start-up shows the wallet, which is not here
        e.tick(engine::Engine::kHeadlessStep);
    }
    // Leaves out the template, which shares the parent, and children already marked destroyed that
    // may still be listed.
    std::vector<engine::GameObject*> Copies() const {
        std::vector<engine::GameObject*> copies;
        for (engine::GameObject* child : parent->children())
            if (child != original && !child->isDestroyed()) copies.push_back(child);
        return copies;
    }
};

TEST(LowerNumber, TheTypeColoursTheNumberAndFourShowsMiss) {
    struct Case {
        int type;
        const char* text;
        glm::vec4 color;
        bool plays;
    };
    // Type 0 stands for a value outside the four handled types: the copy keeps the template's
    // colour and no animation is played. Type 4 ignores the amount and shows the table's word.
    const Case cases[] = {
        {1, "-1.5K", {1, 1, 1, 1}, true},
        {2, "-1.5K", {1, 1, 0, 1}, true},
        {3, "-1.5K", {219 / 255.0f, 39 / 255.0f, 210 / 255.0f, 1}, true},
        {4, "Miss", {0.5f, 0.5f, 0.5f, 1}, true},
        {0, "-1.5K", kTemplateColor, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        // A new scene for each case keeps copies from earlier cases out of the count of one.
        NumberScene s;
        s.display->LowerNumber(1500, c.type);
        const auto copies = s.Copies();
        ASSERT_EQ(copies.size(), 1u);
        engine::GameObject& copy = *copies[0];
        EXPECT_TRUE(copy.activeSelf());
        EXPECT_EQ(copy.transform().localPosition(), glm::vec3(5.0f, 4.2f, 0.0f));
        EXPECT_EQ(copy.transform().localScale(), glm::vec3(1.0f));
        const auto& text = *copy.getComponent<engine::Text>();
        EXPECT_EQ(text.text, c.text);
        EXPECT_EQ(text.color, c.color);
        using Plays = std::vector<engine::Animator::PlayRecord>;
        const Plays expected = c.plays ? Plays{{0, "PeopleNumber", 0}} : Plays{};
        EXPECT_EQ(copy.getComponent<engine::Animator>()->plays(), expected);
    }
}

TEST(LowerNumber, EachNumberIsRemovedASecondAfterItAppears) {
    NumberScene s;
    s.display->LowerNumber(7, 1);
    // The first number appears at 0 s and the second at 0.5 s. At 1.01 s only the second is left,
    // and at 1.51 s it has gone too, while the template is still there and inactive.
    s.t.engine().runFor(0.5);
    s.display->LowerNumber(8, 1);
    s.t.engine().runFor(0.51);
    const auto copies = s.Copies();
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies[0]->getComponent<engine::Text>()->text, "-8");
    s.t.engine().runFor(0.5);
    EXPECT_TRUE(s.Copies().empty());
    EXPECT_FALSE(s.original->activeSelf());
}

}  // namespace
