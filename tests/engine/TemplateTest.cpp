/*
 * Checks how object trees are read from JSON templates and copied into the game. Files are written
 * to the test's asset directory, loaded through the engine's templates, and copied with
 * instantiate, by path or from an existing object. The tests follow settings, placement and the
 * order of hooks into the copies, then what a faulty or absent file leaves behind. A path is read
 * once and its result kept, good or bad, so kinds must be registered and files written before the
 * first load of that path.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/widgets/Image.h"
#include "engine/Journaled.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/ShieldRipple.h"
#include "engine/widgets/Text.h"
#include "support/TestEngine.h"

namespace {

using engine::GameObject;
using engine_tests::Journaled;

// Keeps where its object was when it was created.
class Placed : public engine::Component {
public:
    // Starts at a place none of the tests use, so a created() that did not run cannot pass for one
    // that ran at the origin.
    glm::vec3 createdAt{-1.0f};
    void created() override { createdAt = gameObject().transform().position(); }
    // Copies createdAt along with the rest; the copy's own created() then writes its own place
    // over it.
    std::shared_ptr<Component> clone() const override { return std::make_shared<Placed>(*this); }
};

// A kind whose components do not copy themselves.
class Uncopied : public engine::Component {};

// The root has no name, as it gets one from the path. HP leaves out its layer and Blood is
// inactive, so defaults and hidden objects are covered by the same tree.
constexpr const char* kShip = R"({
  "layer": 11, "tag": "Player", "scale": [2, 2, 2],
  "components": [
    {"kind": "Journaled"}, {"kind": "Placed"},
    {"kind": "Animator", "states": {"降落": 1.5}, "bools": {"Idle": true}},
    {"kind": "AudioSource", "clip": "Sounds/engine", "length": 2.5, "loop": true, "volume": 0.5}
  ],
  "children": [
    {"name": "HP", "position": [0, 1.5, 0], "rotation": [0, 90, 0],
     "components": [
       {"kind": "Text", "text": "<b>100</b>", "color": [1, 0, 0], "richText": false},
       {"kind": "Image", "sprite": "UI/bar", "fillAmount": 0.25, "color": [0, 1, 0, 0.5], "enabled": false}
     ],
     "children": [{"name": "Blood", "active": false, "components": [{"kind": "Journaled"}]}]},
    {"name": "Mesh", "layer": 10,
     "components": [
       {"kind": "Journaled"},
       {"kind": "ParticleSystem", "duration": 2, "looping": false, "playOnAwake": false, "startLifetime": 0.5,
        "rateOverTime": 4, "burstCount": 3, "stopAction": "Destroy"},
       {"kind": "ShieldRipple", "fadeTime": 0.4}
     ]}
  ]
})";

class TemplateTest : public ::testing::Test {
protected:
    // Kinds come first: a component whose kind is unknown when its template is read is left out,
    // and the template is not read again. The factory for Journaled hands its components this
    // fixture's journal.
    TemplateTest() {
        // A game's own kind.
        game.templates().kinds().add(
            "Journaled", [this](const auto&, const auto&) { return std::make_shared<Journaled>(journal); });
        game.templates().kinds().add("Placed",
                                     [](const auto&, const auto&) { return std::make_shared<Placed>(); });
        test.writeAsset("Prefab/Test/Ship.json", kShip);
        // The file holds no audio, so the clip length of 2.5 that is expected later comes from the
        // template.
        test.writeAsset("Sounds/engine.wav", "");
    }

    testing_support::TestEngine test;
    engine::Engine& game = test.engine();
    std::vector<std::string> journal;
};

// Goes through the copy setting by setting. The log must stay empty, which shows that every key in
// kShip is known and accepted.
TEST_F(TemplateTest, ACopyHasTheTreeWithItsSettings) {
    const glm::vec3 position{3.0f, 4.0f, 5.0f};
    const glm::quat rotation = glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 0, 1));
    engine::LogCapture log;
    GameObject* ship = game.instantiate("Prefab/Test/Ship", position, rotation);
    ASSERT_NE(ship, nullptr);
    // The message is built just when the check fails, that is when there is a line, so front() is
    // not called on an empty list.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();

    EXPECT_EQ(ship->name(), "Ship");  // the root is named after its path
    EXPECT_EQ(ship->parent(), nullptr);
    EXPECT_EQ(ship->layer, 11);
    EXPECT_EQ(ship->tag(), "Player");
    EXPECT_EQ(ship->transform().position(), position);
    EXPECT_EQ(ship->transform().rotation(), rotation);
    EXPECT_EQ(ship->transform().localScale(), glm::vec3(2.0f));
    ASSERT_EQ(ship->children().size(), 2u);
    EXPECT_EQ(ship->children()[0]->name(), "HP");
    EXPECT_EQ(ship->children()[1]->name(), "Mesh");
    GameObject& hp = *ship->findChild("HP");
    // Layers are not handed down: the root has 11, but HP names none and gets 0.
    EXPECT_EQ(hp.layer, 0);
    EXPECT_EQ(hp.transform().localPosition(), glm::vec3(0.0f, 1.5f, 0.0f));
    // The template gives rotations as angles in degrees about x, y and z.
    EXPECT_EQ(hp.transform().localRotation(), glm::quat(glm::radians(glm::vec3(0.0f, 90.0f, 0.0f))));
    ASSERT_NE(ship->findChild("HP/Blood"), nullptr);
    // The path lookup reaches inactive objects as well.
    EXPECT_FALSE(ship->findChild("HP/Blood")->activeSelf());
    EXPECT_EQ(ship->findChild("Mesh")->layer, 10);

    const auto* text = hp.getComponent<engine::Text>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, "<b>100</b>");
    EXPECT_EQ(text->color, glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));  // alpha 1 when left out
    EXPECT_FALSE(text->richText);
    const auto* image = hp.getComponent<engine::Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->sprite, "UI/bar");
    EXPECT_EQ(image->fillAmount(), 0.25f);
    EXPECT_EQ(image->color, glm::vec4(0.0f, 1.0f, 0.0f, 0.5f));
    EXPECT_FALSE(image->enabled());
    // "enabled": false belongs to the Image alone; the Text on the same object stays on.
    EXPECT_TRUE(text->enabled());

    auto* audio = ship->getComponent<engine::AudioSource>();
    ASSERT_NE(audio, nullptr);
    ASSERT_TRUE(audio->clip().has_value());
    EXPECT_EQ(audio->clip()->path, "Sounds/engine");
    EXPECT_EQ(audio->clip()->length, 2.5);
    EXPECT_TRUE(audio->loop);
    EXPECT_EQ(audio->volume, 0.5f);

    auto* particles = ship->findChild("Mesh")->getComponent<engine::ParticleSystem>();
    ASSERT_NE(particles, nullptr);
    EXPECT_EQ(particles->duration, 2.0);
    EXPECT_FALSE(particles->looping);
    EXPECT_EQ(particles->startLifetime, 0.5);
    EXPECT_EQ(particles->rateOverTime, 4.0);
    EXPECT_EQ(particles->burstCount, 3);
    EXPECT_EQ(particles->stopAction, engine::ParticleSystem::StopAction::Destroy);
    EXPECT_FALSE(particles->isPlaying()) << "not played on awake";
    const auto* ripple = ship->findChild("Mesh")->getComponent<engine::ShieldRipple>();
    ASSERT_NE(ripple, nullptr);
    EXPECT_EQ(ripple->fadeTime, 0.4);

    auto* animator = ship->getComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_TRUE(animator->GetBool("Idle"));
    double endedAt = -1;
    // Set before Play so the end cannot be missed. Running 2 s goes past the state's 1.5 s, and
    // endedAt would still be -1 if the end did not come.
    animator->onStateEnd("降落", [&] { endedAt = game.time(); });
    animator->Play("降落");
    game.runFor(2.0);
    EXPECT_NEAR(endedAt, 1.5, 1e-9);  // the state length came along
}

// The hooks see a finished copy: it has its children, parent and place by the time created() runs,
// and started() waits for the next tick.
TEST_F(TemplateTest, ACopyIsCreatedOnceItsTreeExistsAndStartedNextFrame) {
    GameObject& fleet = game.createObject("Fleet");
    fleet.transform().setLocalPosition({10.0f, 0.0f, 0.0f});
    // Brings the frame count to 1, the number the "created" lines carry.
    game.tick(engine::Engine::kHeadlessStep);

    // With a parent the position given is local: x is 1 under a fleet at 10, so 11 in the world.
    GameObject* ship = game.instantiate("Prefab/Test/Ship", &fleet, {1.0f, 2.0f, 3.0f});
    ASSERT_NE(ship, nullptr);
    EXPECT_EQ(ship->parent(), &fleet);
    EXPECT_EQ(ship->transform().localPosition(), glm::vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(ship->transform().position(), glm::vec3(11.0f, 2.0f, 3.0f));
    EXPECT_EQ(ship->getComponent<Placed>()->createdAt, glm::vec3(11.0f, 2.0f, 3.0f))
        << "placed before created";
    // The hidden "Blood" is not created.
    EXPECT_EQ(journal, (std::vector<std::string>{"Ship created @1, sees 2 children",
                                                 "Mesh created @1, sees 0 children"}));
    journal.clear();
    game.tick(engine::Engine::kHeadlessStep);
    EXPECT_EQ(journal, (std::vector<std::string>{"Ship started @2, sees 2 children",
                                                 "Mesh started @2, sees 0 children"}));

    // Each copy has its own components.
    GameObject* second = game.instantiate("Prefab/Test/Ship", &fleet);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second->getComponent<Journaled>(), ship->getComponent<Journaled>());
    // Neither the call nor the template's root gives a position, so the copy sits at its parent's
    // origin.
    EXPECT_EQ(second->transform().localPosition(), glm::vec3(0.0f));
}

// A copy's colliders move with the body of their new tree, not the one the original's colliders found.
TEST_F(TemplateTest, CopiesCollideWithTheBodyOfTheirNewParent) {
    test.writeAsset("Prefab/Test/Pod.json", R"({"children": [{"name": "Hull", "components": [
                                                  {"kind": "SphereCollider", "radius": 1}]}]})");
    // Takes the first collider in the tree, so the object passed in must have one on itself or
    // below.
    const auto bodyOf = [](const GameObject& object) {
        return object.getComponentsInChildren<engine::SphereCollider>().front()->attachedRigidbody();
    };
    GameObject& carrier = game.createObject("Carrier");
    auto& carrierBody = carrier.addComponent<engine::Rigidbody>();
    GameObject& tender = game.createObject("Tender");
    auto& tenderBody = tender.addComponent<engine::Rigidbody>();

    GameObject* pod = game.instantiate("Prefab/Test/Pod", &carrier);
    ASSERT_NE(pod, nullptr);
    // Asking here makes the pod's collider look up its body before it is copied; an answer carried
    // over into the copies would show in the next two checks.
    EXPECT_EQ(bodyOf(*pod), &carrierBody);
    EXPECT_EQ(bodyOf(game.instantiate(*pod, &tender)), &tenderBody);
    // Without a parent argument the copy becomes a root, even though the pod it is made from hangs
    // under the carrier.
    EXPECT_EQ(bodyOf(game.instantiate(*pod)), nullptr);
}

// Both ways of placing a copy give null, and the second attempt logs again instead of failing
// silently.
TEST_F(TemplateTest, AMissingTemplateGivesNothingAndALogLineEachTime) {
    engine::LogCapture log;
    EXPECT_EQ(game.instantiate("Prefab/Planet/9999", glm::vec3(0.0f)), nullptr);
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"no template \"Prefab/Planet/9999\""}));
    EXPECT_EQ(game.instantiate("Prefab/Planet/9999", &game.createObject("Planet")), nullptr);
    EXPECT_EQ(log.count("Prefab/Planet/9999"), 2);
    // Nothing named after the last part of the path is left in the game.
    EXPECT_EQ(game.find("9999"), nullptr);
}

// Draws the line between two kinds of fault. A bad component, setting or unknown key costs just
// itself, and the Image beside it must survive. Bad JSON, a root that is not an object, a nameless
// child, a layer outside 0 to 31 or a position without three numbers makes the whole template
// null.
TEST_F(TemplateTest, AProblemIsOneLogLineAndLeavesOutOnlyWhatItConcerns) {
    // Registered, so the case gets past the unknown kind check and fails for want of a clone() of
    // its own.
    game.templates().kinds().add("Uncopied",
                                 [](const auto&, const auto&) { return std::make_shared<Uncopied>(); });
    struct Case {
        const char* name;
        const char* json;
        const char* line;  // a part of the one line logged
        bool loads;        // else the template is malformed: nothing is made
    };
    const Case cases[] = {
        {"an unknown kind", R"({"components": [{"kind": "Warp"}, {"kind": "Image", "sprite": "kept"}]})",
         R"(object "Bad", Warp: unknown component kind; left out)", true},
        {"a component without a kind",
         R"({"components": [{"sprite": "x"}, {"kind": "Image", "sprite": "kept"}]})",
         R"(object "Bad", component: no "kind")", true},
        {"a setting of the wrong shape",
         R"({"children": [{"name": "HP", "components": [{"kind": "Text", "text": 5}]}],
             "components": [{"kind": "Image", "sprite": "kept"}]})",
         R"(object "Bad/HP", Text: "text" must be a string; left out)", true},
        {"a stop action that does not exist",
         R"({"components": [{"kind": "ParticleSystem", "stopAction": "Explode"}, {"kind": "Image", "sprite": "kept"}]})",
         R"(ParticleSystem: "stopAction" must be one of "Destroy", "Disable", "None", not "Explode")", true},
        {"a kind that does not copy",
         R"({"components": [{"kind": "Uncopied"}, {"kind": "Image", "sprite": "kept"}]})",
         "Uncopied: this kind cannot be copied; left out", true},
        {"a misspelt setting", R"({"components": [{"kind": "Image", "sprite": "kept", "fillAmuont": 0.5}]})",
         R"(object "Bad", Image: unknown setting "fillAmuont")", true},
        {"a misspelt key", R"({"layr": 3, "components": [{"kind": "Image", "sprite": "kept"}]})",
         R"(object "Bad": unknown key "layr")", true},
        {"not JSON", "{\n  \"layer\": 3,\n}", "parse error at line 3", false},
        {"not an object", "[1, 2]", "the root must be an object", false},
        {"a child without a name", R"({"children": [{"layer": 3}]})",
         R"(object "Bad": a child without a "name")", false},
        {"a layer out of range", R"({"children": [{"name": "Shield", "layer": 32}]})",
         R"(object "Bad/Shield": "layer" must be 0 to 31)", false},
        {"a position of two numbers", R"({"position": [1, 2]})",
         R"("position" must be an array of 3 numbers)", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The case name gives each template its own path, as a path is read once. The last part
        // stays "Bad", which is the root's name in the expected lines.
        const std::string path = std::string("Prefab/") + c.name + "/Bad";
        test.writeAsset(path + ".json", c.json);
        engine::LogCapture log;
        const engine::Template* loaded = game.templates().load(path);
        // Must hold before lines()[0] is read, and also catches one fault being reported twice.
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find("template \"" + path + "\""), std::string::npos) << log.lines()[0];
        EXPECT_NE(log.lines()[0].find(c.line), std::string::npos) << log.lines()[0];
        if (!c.loads) {
            EXPECT_EQ(loaded, nullptr);
            continue;
        }
        ASSERT_NE(loaded, nullptr);
        // Looks at the template's own tree; no copy is made, so the fault has to be found and
        // logged while loading.
        const auto* image = loaded->root.getComponent<engine::Image>();
        ASSERT_NE(image, nullptr) << "the rest loads";
        EXPECT_EQ(image->sprite, "kept");
    }
}

// Changing and then deleting the file makes no difference after the first load: the same pointer
// comes back, and copies are made from what was read.
TEST_F(TemplateTest, ATemplateIsReadOnce) {
    const engine::Template* first = game.templates().load("Prefab/Test/Ship");
    ASSERT_NE(first, nullptr);
    test.writeAsset("Prefab/Test/Ship.json", R"({"layer": 3})");
    EXPECT_EQ(game.templates().load("Prefab/Test/Ship"), first);
    EXPECT_EQ(first->root.layer, 11);
    std::filesystem::remove(test.assetsDir() / "Prefab/Test/Ship.json");
    GameObject* ship = game.instantiate("Prefab/Test/Ship", glm::vec3(0.0f));
    ASSERT_NE(ship, nullptr);
    EXPECT_EQ(ship->layer, 11);

    // A malformed template is read once too: it stays malformed after the file is mended.
    test.writeAsset("Prefab/Test/Broken.json", "{");
    EXPECT_EQ(game.templates().load("Prefab/Test/Broken"), nullptr);
    test.writeAsset("Prefab/Test/Broken.json", "{}");
    // Begins after the first failed load, so the one line counted below belongs to the second. It
    // is the old parse error, though the file now holds a valid object.
    engine::LogCapture log;
    EXPECT_EQ(game.templates().load("Prefab/Test/Broken"), nullptr);
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.count("parse error"), 1);
}

}  // namespace
