/*
 * Checks what instantiating an object copies and what stays with the original. The fixture builds
 * a small ship tree, and each test adds the components it needs, makes a copy and compares the
 * two. Settings, local transforms and children come along, while click handlers, plays, delayed
 * calls and routines do not. Components are copied through their own clone method, and one without
 * it is left out. Lifecycle tests read a shared journal of lines, so they clear it before the part
 * they check.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/Journaled.h"
#include "support/TestEngine.h"

namespace {

using engine::GameObject;
using engine_tests::Journaled;

// Not copied: it has no clone.
class Plain : public engine::Component {};

// Each test starts from the same tree: AirShip holds HP and Mesh, and HP holds a hidden Blood. The
// ship's settings are set to distinct values so that a copy which left one out would show it.
class CloneTest : public ::testing::Test {
protected:
    CloneTest() {
        ship.layer = 11;
        ship.setTag("Player");
        ship.transform().setLocalPosition({1.0f, 2.0f, 3.0f});
        ship.transform().setLocalEulerAngles({0.0f, 90.0f, 0.0f});
        ship.transform().setLocalScale(glm::vec3(0.5f));
        GameObject& hp = game.createObject("HP", &ship);
        hp.transform().setLocalPosition({0.0f, 1.0f, 0.0f});
        GameObject& bar = game.createObject("Blood", &hp);
        bar.setActive(false);
        game.createObject("Mesh", &ship);
    }

    // Members are initialised in this order, and the order matters: the engine reference comes
    // from the test engine, and the ship is made through that reference. The constructor's body
    // runs after all of them.
    testing_support::TestEngine test;
    engine::Engine& game = test.engine();
    GameObject& ship = game.createObject("AirShip");
    std::vector<std::string> journal;
};

TEST_F(CloneTest, CopiesTheTreeWithItsSettings) {
    GameObject& parent = game.createObject("Fleet");
    // The offset tells kept local values from kept world ones: a copy that stayed at the ship's
    // world place (1, 2, 3) would have the local position (-9, 2, 3) here.
    parent.transform().setLocalPosition({10.0f, 0.0f, 0.0f});

    GameObject& copy = game.instantiate(ship, &parent);

    EXPECT_NE(&copy, &ship);
    EXPECT_EQ(copy.parent(), &parent);
    EXPECT_EQ(copy.name(), "AirShip");
    EXPECT_EQ(copy.layer, 11);
    EXPECT_EQ(copy.tag(), "Player");
    EXPECT_EQ(copy.transform().localPosition(), ship.transform().localPosition());  // local values kept
    EXPECT_EQ(copy.transform().localRotation(), ship.transform().localRotation());
    EXPECT_EQ(copy.transform().localScale(), ship.transform().localScale());
    ASSERT_EQ(copy.children().size(), 2u);
    EXPECT_EQ(copy.children()[0]->name(), "HP");
    EXPECT_EQ(copy.children()[1]->name(), "Mesh");
    GameObject* bar = copy.findChild("HP/Blood");
    ASSERT_NE(bar, nullptr);
    EXPECT_NE(bar, ship.findChild("HP/Blood"));
    EXPECT_FALSE(bar->activeSelf());
    EXPECT_EQ(copy.findChild("HP")->transform().localPosition(), glm::vec3(0.0f, 1.0f, 0.0f));
    EXPECT_EQ(ship.children().size(), 2u);  // the original is untouched
}

// A copy placed inside the tree it copies holds that tree as it was, not a copy of itself.
TEST_F(CloneTest, ACopyUnderTheOriginalOrItsChildHoldsTheTreeAsItWas) {
    const auto names = [](const GameObject& object) {
        std::vector<std::string> found;
        for (const GameObject* child : object.children()) found.push_back(child->name());
        return found;
    };
    for (const char* where : {"", "HP"}) {
        SCOPED_TRACE(where);
        GameObject& parent = *where ? *ship.findChild(where) : ship;
        // Taken before the copy is made, since the copy joins this same parent as its last child.
        // Under the ship the list goes from HP, Mesh to HP, Mesh, AirShip; under HP it goes from
        // Blood to Blood, AirShip.
        const std::vector<std::string> before = names(parent);

        GameObject& copy = game.instantiate(ship, &parent);

        EXPECT_EQ(copy.parent(), &parent);
        EXPECT_EQ(names(copy), (std::vector<std::string>{"HP", "Mesh"}));
        EXPECT_EQ(names(*copy.findChild("HP")), std::vector<std::string>{"Blood"});
        std::vector<std::string> after = before;
        after.push_back("AirShip");
        EXPECT_EQ(names(parent), after);
        // The copy has to be gone before the next round, or the ship would have a third child and
        // the next copy would bring it along.
        copy.destroy();
        game.tick(engine::Engine::kHeadlessStep);
    }
}

TEST_F(CloneTest, CopiesComponentsThatCloneThemselves) {
    auto& button = ship.addComponent<engine::Button>();
    button.interactable = false;
    int clicks = 0;
    button.onClick([&] { ++clicks; });
    auto& image = ship.findChild("HP")->addComponent<engine::Image>();
    image.sprite = "TreasureBox_UI/AtkType/2";
    image.color = {1.0f, 0.0f, 0.0f, 0.5f};
    image.setFillAmount(0.25f);
    auto& animator = ship.addComponent<engine::Animator>();
    animator.setStateLength("ShowEquipAni", 1.0);
    animator.SetBool("Idle", true);
    animator.Play("ShowEquipAni");
    ship.addComponent<Plain>();

    GameObject& copy = game.instantiate(ship);

    auto* buttonCopy = copy.getComponent<engine::Button>();
    ASSERT_NE(buttonCopy, nullptr);
    EXPECT_NE(buttonCopy, &button);
    EXPECT_FALSE(buttonCopy->interactable);
    // Made clickable first, so that the zero count below comes from the missing handler and not
    // from a button that refuses clicks.
    buttonCopy->interactable = true;
    EXPECT_TRUE(buttonCopy->click());
    EXPECT_EQ(clicks, 0);  // handlers stay with the original

    auto* imageCopy = copy.findChild("HP")->getComponent<engine::Image>();
    ASSERT_NE(imageCopy, nullptr);
    EXPECT_EQ(imageCopy->sprite, "TreasureBox_UI/AtkType/2");
    EXPECT_EQ(imageCopy->color, glm::vec4(1.0f, 0.0f, 0.0f, 0.5f));
    EXPECT_EQ(imageCopy->fillAmount(), 0.25f);

    auto* animatorCopy = copy.getComponent<engine::Animator>();
    ASSERT_NE(animatorCopy, nullptr);
    EXPECT_TRUE(animatorCopy->GetBool("Idle"));
    // The original was told to play before it was copied, so an empty list shows that its plays
    // were not carried over.
    EXPECT_TRUE(animatorCopy->plays().empty());
    bool ended = false;
    animatorCopy->onStateEnd("ShowEquipAni", [&] { ended = true; });
    animatorCopy->Play("ShowEquipAni");
    // Runs for just the length that was set on the original; the copy was never given one itself.
    game.runFor(1.0);
    EXPECT_TRUE(ended);  // the state length came along

    EXPECT_EQ(copy.getComponent<Plain>(), nullptr);
    // Button and Animator; Plain was dropped, and the Image sits on the HP child.
    EXPECT_EQ(copy.components().size(), 2u);
}

TEST_F(CloneTest, TheCopyGoesThroughTheLifecycleOnceItsTreeExists) {
    ship.addComponent<Journaled>(journal);
    ship.findChild("Mesh")->addComponent<Journaled>(journal);
    ship.findChild("HP/Blood")->addComponent<Journaled>(journal);  // hidden: not created
    // Lets the originals pass through their own created and started hooks, so that after the clear
    // the journal holds the copy's lines alone.
    game.tick(engine::Engine::kHeadlessStep);
    journal.clear();

    game.instantiate(ship);
    // The created lines are there before any further tick, parent first. That the ship already
    // sees 2 children shows the whole tree is built before the first hook runs; started follows in
    // the next tick.
    EXPECT_EQ(journal, (std::vector<std::string>{"AirShip created @1, sees 2 children",
                                                 "Mesh created @1, sees 0 children"}));
    journal.clear();
    game.tick(engine::Engine::kHeadlessStep);
    EXPECT_EQ(journal, (std::vector<std::string>{"AirShip started @2, sees 2 children",
                                                 "Mesh started @2, sees 0 children"}));
}

TEST_F(CloneTest, AHiddenOriginalGivesAHiddenCopyCreatedWhenShown) {
    // Hidden before the component is added, so the original writes nothing to the journal at any
    // point. Its lines would carry the same name as the copy's and could not be told apart.
    ship.setActive(false);
    ship.addComponent<Journaled>(journal);

    GameObject& copy = game.instantiate(ship);
    game.tick(engine::Engine::kHeadlessStep);
    EXPECT_FALSE(copy.activeSelf());
    EXPECT_TRUE(journal.empty());

    copy.setActive(true);
    game.tick(engine::Engine::kHeadlessStep);
    // One tick passed while the copy was hidden, so it is created at frame 1 when shown, and
    // started in the tick after.
    EXPECT_EQ(journal, (std::vector<std::string>{"AirShip created @1, sees 2 children",
                                                 "AirShip started @2, sees 2 children"}));
    EXPECT_FALSE(ship.activeSelf());
}

// Schedules a delayed call and runs a routine; the copy's clone brings neither.
class Ticker : public engine::Component {
public:
    explicit Ticker(std::vector<std::string>& journal) : journal_(&journal) {}
    // The copy constructor runs the base class's too, so this also relies on the base not handing
    // over pending calls or routines. The journal pointer is copied, so both objects write to the
    // same list.
    std::shared_ptr<engine::Component> clone() const override { return std::make_shared<Ticker>(*this); }
    void Schedule() {
        invoke("Tick", 1.0, [this] { journal_->push_back(gameObject().name() + " ticked"); });
        startRoutine(Beat(journal_, gameObject().name()));
    }

private:
    // The parameters are taken by value because they live on in the coroutine across the wait. A
    // reference to the name would dangle, as the caller's temporary is gone by the time the
    // routine resumes.
    static engine::Routine Beat(std::vector<std::string>* journal, std::string name) {
        co_await engine::WaitSeconds{1.5};
        journal->push_back(name + " beat");
    }
    std::vector<std::string>* journal_;
};

TEST_F(CloneTest, TheOriginalKeepsItsDelayedCallsAndRoutinesWhateverBecomesOfTheCopy) {
    const struct {
        const char* what;
        void (*toCopy)(GameObject&);
    } cases[] = {
        {"the copy destroyed", [](GameObject& copy) { copy.destroy(); }},
        {"the copy's calls cancelled", [](GameObject& copy) { copy.getComponent<Ticker>()->cancelAllInvokes(); }},
        {"the copy's routines stopped", [](GameObject& copy) { copy.getComponent<Ticker>()->stopAllRoutines(); }},
        {"the copy hidden", [](GameObject& copy) { copy.setActive(false); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        journal.clear();
        GameObject& original = game.createObject("Drone");
        original.addComponent<Ticker>(journal).Schedule();
        GameObject& copy = game.instantiate(original);
        // A call that came along with the copy would add a line, under the new name or as a second
        // "Drone", and either breaks the exact match below.
        copy.setName("DroneCopy");
        // The first case destroys the copy, so after time has run the reference can't be used; the
        // handle tells whether there is still an object to clear away.
        const engine::ObjectHandle copyHandle = copy.handle();
        c.toCopy(copy);
        // Long enough for both: the delayed call comes at 1.0 and the routine at 1.5, which also
        // fixes the order of the two lines.
        game.runFor(2.0);
        EXPECT_EQ(journal, (std::vector<std::string>{"Drone ticked", "Drone beat"}));
        original.destroy();
        if (GameObject* left = copyHandle.get()) left->destroy();
        game.tick(engine::Engine::kHeadlessStep);
    }
}

TEST_F(CloneTest, AnAnimatorCopyLeavesTheOriginalsStateEnd) {
    auto& animator = ship.addComponent<engine::Animator>();
    animator.setStateLength("ShowEquipAni", 1.0);
    bool ended = false;
    animator.onStateEnd("ShowEquipAni", [&] { ended = true; });
    animator.Play("ShowEquipAni");

    GameObject& copy = game.instantiate(ship);
    // The copy plays the same state and is destroyed before any time passes. The original's end,
    // due at 1.0, must still arrive within the 1.5 run.
    copy.getComponent<engine::Animator>()->Play("ShowEquipAni");
    copy.destroy();
    game.runFor(1.5);
    EXPECT_TRUE(ended);
}

TEST_F(CloneTest, AudioSourceCopyKeepsItsClipButPlaysNothing) {
    test.writeAsset("Sound/engine.wav", "RIFF");
    auto& source = ship.addComponent<engine::AudioSource>();
    source.setClip(engine::AudioClip::load(game.resources(), "Sound/engine"));
    source.loop = true;
    source.volume = 0.3f;
    // The original is playing when it is copied, so a playing state that was carried over would
    // show in the copy.
    source.play();

    auto* copy = game.instantiate(ship).getComponent<engine::AudioSource>();
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->isPlaying());
    EXPECT_TRUE(copy->played().empty());
    ASSERT_TRUE(copy->clip());
    EXPECT_EQ(copy->clip()->path, "Sound/engine");
    EXPECT_TRUE(copy->loop);
    EXPECT_EQ(copy->volume, 0.3f);
}

}  // namespace
