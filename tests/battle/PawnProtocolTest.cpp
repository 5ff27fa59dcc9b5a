// A hit through Pawn::TakeDamage: the adjusted amount comes off Health (never below 0), the causer is
// recorded, then KilledBy at 0 or else HitBy.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/Pawn.h"
#include "support/TestEngine.h"

namespace {

using testing_support::TestEngine;

// Takes `kept` of every hit and writes down each step it hears, with what it saw then.
class RecordingPawn : public Pawn {
public:
    // The share of the damage let through: 1 passes it whole, 0 swallows it.
    float kept = 1.0f;
    std::vector<std::string> steps;
    glm::vec3 hitSeen{0.0f};
    std::vector<float> customSeen;

    // Also notes LastDamageCauser as it stands at this moment, which is how the tests can tell
    // that the adjustment runs before the new causer is stored.
    float AdjustDamage(float DamageAmount, int DamageType, engine::GameObject* DamageCauser) override {
        steps.push_back("Adjust " + std::to_string(DamageType) + " causer " + causerName(DamageCauser) +
                        " last " + causerName(LastDamageCauser.get()));
        return DamageAmount * kept;
    }
    void HitBy(int DamageType, engine::GameObject* DamageCauser, glm::vec3 hit,
               const std::vector<float>& custom) override {
        steps.push_back("HitBy " + std::to_string(DamageType) + " causer " + causerName(DamageCauser) +
                        " last " + causerName(LastDamageCauser.get()));
        // Both are copied, since `custom` is a reference to the caller's list and may be gone by
        // the time a test looks at it.
        hitSeen = hit;
        customSeen = custom;
    }
    // Gets neither a hit point nor extra values, so hitSeen and customSeen keep what an earlier
    // HitBy left there.
    void KilledBy(int DamageType, engine::GameObject* DamageCauser) override {
        steps.push_back("KilledBy " + std::to_string(DamageType) + " causer " + causerName(DamageCauser) +
                        " last " + causerName(LastDamageCauser.get()));
    }

private:
    // Gives a null causer a name too, so that a step can be written down before any causer was
    // recorded.
    static std::string causerName(const engine::GameObject* object) {
        return object ? object->name() : "none";
    }
};

// The engine comes first because the other members are references to objects created in it.
struct PawnScene {
    TestEngine t;
    RecordingPawn& pawn = t.engine().createObject("Unit").addComponent<RecordingPawn>();
    engine::GameObject& laser = t.engine().createObject("Laser");
    engine::GameObject& missile = t.engine().createObject("Missile");
};

TEST(PawnProtocol, AHitIsAdjustedThenRecordedAndTakenThenHeardAsAHitOrAKill) {
    struct Case {
        const char* name;
        float health;
        float kept;
        float amount;
        float healthAfter;
        const char* last;
    };
    // Health after a hit is max(0, health - amount x kept). For the overkill 30 - 500 = -470
    // becomes 0; for the swallowed hit 100 - 30 x 0 = 100. What counts for the last step is the
    // health that is left, not the damage done, so a unit already at 0 is killed again even by a
    // hit of 0.
    const Case cases[] = {
        {"a hit that leaves health", 100, 1, 30, 70, "HitBy 1 causer Laser last Laser"},
        {"an adjusted hit of 0 is still a hit", 100, 0, 30, 100, "HitBy 1 causer Laser last Laser"},
        {"a hit to exactly 0 kills", 30, 1, 30, 0, "KilledBy 1 causer Laser last Laser"},
        {"an overkill stops at 0", 30, 1, 500, 0, "KilledBy 1 causer Laser last Laser"},
        {"a hit on a dead unit kills again", 0, 1, 10, 0, "KilledBy 1 causer Laser last Laser"},
        {"a hit of 0 on a dead unit kills again", 0, 0, 10, 0, "KilledBy 1 causer Laser last Laser"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new pawn for each case: the first step is expected to see no earlier causer, which
        // would fail on a pawn that had been hit before.
        PawnScene s;
        s.pawn.Health = c.health;
        s.pawn.kept = c.kept;
        s.pawn.TakeDamage(c.amount, DamageTap, &s.laser, {1, 2, 3}, {0.5f, 7.0f, 3.0f});
        EXPECT_EQ(s.pawn.Health, c.healthAfter);
        EXPECT_EQ(s.pawn.LastDamageCauser.get(), &s.laser);
        // The adjustment runs before the causer is recorded.
        EXPECT_EQ(s.pawn.steps, (std::vector<std::string>{"Adjust 1 causer Laser last none", c.last}));
    }
}

TEST(PawnProtocol, HitByGetsTheHitPointAndExtraValuesAndEachHitRecordsItsOwnCauser) {
    PawnScene s;
    s.pawn.TakeDamage(10, DamageAirship, &s.laser, {1, 2, 3}, {0.5f, 7.0f, 3.0f});
    EXPECT_EQ(s.pawn.hitSeen, glm::vec3(1, 2, 3));
    EXPECT_EQ(s.pawn.customSeen, (std::vector<float>{0.5f, 7.0f, 3.0f}));
    s.pawn.TakeDamage(10, DamageMissile, &s.missile, {}, {});
    // Two hits of 10 from 100, so damage adds up across different causers.
    EXPECT_EQ(s.pawn.Health, 80);
    EXPECT_EQ(s.pawn.LastDamageCauser.get(), &s.missile);
    // The new causer is already recorded when HitBy runs, so an override may rely on
    // LastDamageCauser there.
    EXPECT_EQ(s.pawn.steps.back(), "HitBy 0 causer Missile last Missile");
    // The second hit brought no extra values, and those of the first must not linger.
    EXPECT_TRUE(s.pawn.customSeen.empty());

    // A hit without a causer leaves no causer behind.
    s.pawn.TakeDamage(10, DamageMissile, nullptr, {}, {});
    // Cleared rather than kept: otherwise the missile from the previous hit would be blamed for
    // this one.
    EXPECT_FALSE(s.pawn.LastDamageCauser);
}

TEST(PawnProtocol, TheBaseTakesTheWholeAmountAndStartsAtAHundred) {
    TestEngine t;
    Pawn& pawn = t.engine().createObject("Unit").addComponent<Pawn>();
    EXPECT_EQ(pawn.HealthMax, 100);
    EXPECT_EQ(pawn.Health, 100);
    EXPECT_EQ(pawn.choose, 0);
    // The base class hands the amount back unchanged and must cope with a null causer.
    EXPECT_EQ(pawn.AdjustDamage(42.5f, DamageSkill, nullptr), 42.5f);
    pawn.TakeDamage(42.5f, DamageSkill, nullptr, {}, {});
    // 100 - 42.5 = 57.5. Both values are exact in a float, so plain equality is enough, and the
    // fraction shows that health is not rounded.
    EXPECT_EQ(pawn.Health, 57.5f);
}

}  // namespace
