/*
 * Drives the upgrade screen from its tabs to its pop-ups, equip slots and closing effects, over
 * the tables of UpgradeGame. A test first gives the player items and money, then opens a tab,
 * presses rows and buttons, and compares the managers' records with the texts and states on
 * screen. Buying is tried in two ways: through the button, which may refuse the press, and by
 * calling the handler directly, which must refuse by itself. Rows and pop-ups exist only after
 * Open, and rows stand for owned items, so items are given before the screen is opened.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "battle/AutomaticMissile.h"
#include "battle/AutomaticMissileView.h"
#include "battle/SkillItem.h"
#include "battle/SkillList.h"
#include "engine/widgets/Image.h"
#include "ui/Counselor.h"
#include "ui/EquipItem.h"
#include "ui/EquipListManager.h"
#include "ui/Missise.h"
#include "ui/PopUp.h"
#include "ui/PopUpCounselor.h"
#include "ui/PopUpSkill.h"
#include "ui/Skill.h"
#include "ui/Tyrrak.h"
#include "ui/UnlockEquipItem.h"
#include "ui/UpgradeGame.h"
#include "ui/skillEquipList.h"

namespace {

using battle_game::Shown;
using battle_game::TextOf;
using upgrade_game::Interactable;
using upgrade_game::Press;
using upgrade_game::ShownRows;
using upgrade_game::UpgradeGame;

// What a row shows: its level, its progress (a rank row: its price) and its state (a rank row: localtype).
struct RowView {
    std::string level;
    std::string progress;
    int state;
    // Lets whole lists of rows be compared in one expectation, so a wrong order or an extra row
    // fails as surely as a wrong text.
    bool operator==(const RowView&) const = default;
};

// Makes a failed comparison readable: the test library prints a row as {L1, 3/3, 1} instead of raw
// bytes. It has to stay in the namespace of RowView to be found.
std::ostream& operator<<(std::ostream& out, const RowView& row) {
    return out << "{" << row.level << ", " << row.progress << ", " << row.state << "}";
}

// Reads a tab into plain values. Tab 1 has its own row class and shows a price; tabs 2 to 4 share
// UpgradeRow and index the lists below by tab - 2, so tab 4 reads the counselors at index 2. A tab
// outside 1 to 4 would index past the array.
std::vector<RowView> TabRows(const SkillsLayer& screen, int tab) {
    std::vector<RowView> views;
    if (tab == 1) {
        for (const Tyrrak* row : ShownRows<Tyrrak>(screen.tyrrakViewList))
            views.push_back({TextOf(row->level), TextOf(row->tx_gold), row->localtype});
        return views;
    }
    const std::vector<engine::ObjectHandle>* lists[] = {&screen.skillsViewList, &screen.missileViewList,
                                                        &screen.counselorViewList};
    for (const UpgradeRow* row : ShownRows<UpgradeRow>(*lists[tab - 2]))
        views.push_back({TextOf(row->level), TextOf(row->progress), static_cast<int>(row->type)});
    return views;
}

// The owned collection of every case: skills 1 (3 spare fragments), 2 (at its last level) and 3; airships
// 4001 (2 spare) and 4002 (last level); counselor 1002; rank projects 1001 and 1002 at level 1.
void OwnSomeOfEach(UpgradeGame& game) {
    // The first fragment pays for level 1, whose Piece is 1, and the other three stay as spares.
    // Level 2 asks for three, hence the 3/3 that the skills tab shows. A failed ASSERT here leaves
    // only this helper, and the calling test goes on.
    ASSERT_TRUE(game.skills().AddSkillFragment(DataStruct::LASER, 4));
    ASSERT_TRUE(game.skills().AddSkillFragment(DataStruct::NUCLEAR_BOMB, 1));
    ASSERT_TRUE(game.skills().AddSkillFragment(DataStruct::DOUBLE_ATK, 1));
    ASSERT_TRUE(game.airships().AddDFFragment("4001", 3));
    ASSERT_TRUE(game.airships().AddDFFragment("4002", 1));
    ASSERT_TRUE(game.counselors().AddCounselorFragment("1002", 1));
    // Ranks have no fragments. Going from nothing to level 1 costs no gold in the table, so this
    // works with an empty wallet, and the next level of both projects then costs 300.
    ASSERT_TRUE(game.ranks().UpProjectLevel(1001));
    ASSERT_TRUE(game.ranks().UpProjectLevel(1002));
}

TEST(UpgradeScreen, EachTabShowsOneRowPerOwnedItemWithItsLevelProgressAndState) {
    // Cast to int because RowView keeps one plain state field for two sources: the enum of the
    // upgrade rows and the integer localtype of the rank rows.
    constexpr int kUp = static_cast<int>(GradeType::UPGRADE);
    constexpr int kShort = static_cast<int>(GradeType::NOUPGRADE);
    constexpr int kMax = static_cast<int>(GradeType::MAXGRADE);
    struct Case {
        const char* name;
        int tab;
        int64_t gold;
        std::vector<RowView> rows;
    };
    // 299 and 300 gold lie on either side of the price of 300, which moves localtype from 2 to 1.
    // The other tabs run with no diamonds, yet the laser with 3/3 still expects kUp: the state
    // speaks of fragments alone, while the up arrow also waits for diamonds.
    const Case cases[] = {
        {"ranks too dear", 1, 299, {{"L1", "G300", 2}, {"L1", "G300", 2}}},
        {"ranks affordable", 1, 300, {{"L1", "G300", 1}, {"L1", "G300", 1}}},
        // By card quality, highest first; the skills never unlocked (level 0) are no rows.
        {"skills", 2, 0, {{"L1", "max", kMax}, {"L1", "0/2", kShort}, {"L1", "3/3", kUp}}},
        {"airships", 3, 0, {{"L1", "2/2", kUp}, {"L1", "max", kMax}}},
        {"counselors", 4, 0, {{"L1", "0/2", kShort}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UpgradeGame game;
        OwnSomeOfEach(game);
        game.wallet().ChangeGold(c.gold);
        const SkillsLayer& screen = game.Open(c.tab);
        EXPECT_EQ(TabRows(screen, c.tab), c.rows);
        const engine::ObjectHandle* panels[] = {&screen.tyrrakGO, &screen.skillGO, &screen.missleGO,
                                                &screen.counselorGO};
        // Checks all four panels, not just the chosen one, so a panel left open from another tab
        // is caught.
        for (int tab = 1; tab <= 4; ++tab)
            EXPECT_EQ(Shown(*panels[tab - 1]), tab == c.tab) << "panel " << tab;
    }
}

TEST(UpgradeScreen, AnAffordableItemShowsItsUpArrowOnlyOnceTheDiamondsAreThere) {
    UpgradeGame game;
    OwnSomeOfEach(game);
    const SkillsLayer& screen = game.Open(3);
    const Missise* airship = ShownRows<Missise>(screen.missileViewList).front();
    // Airship 4001 has 2 of 2 fragments and lacks only the 5 diamonds of its second level. The
    // assertion pins the row, since 4002 is at its last level and would have no arrow to wait for.
    ASSERT_EQ(airship->data.key, "4001");
    EXPECT_FALSE(Shown(airship->upGO));
    game.wallet().ChangeDiamond(5);
    // The arrow is read after a frame has passed; nothing here promises it sooner.
    game.game.frame();
    EXPECT_TRUE(Shown(airship->upGO));
}

TEST(UpgradeScreen, ARankProjectBuysItsNextLevelWithGoldUntilItsLastLevel) {
    UpgradeGame game;
    OwnSomeOfEach(game);
    game.wallet().ChangeGold(1000);
    const SkillsLayer& screen = game.Open(1);
    Tyrrak& project = *ShownRows<Tyrrak>(screen.tyrrakViewList).front();
    ASSERT_EQ(project._data.ID, 1001);

    // Two presses spend 300 and then 400 out of 1000, leaving 700 and then 300. Level 3 is the
    // last row of project 1001, so its price text gives way to the "max" state, localtype 3.
    ASSERT_TRUE(Press(project.button));
    EXPECT_EQ(game.wallet().GoldCoin, 700);
    EXPECT_EQ(game.ranks().GetAllTyrrakData().at(1001), 2);
    EXPECT_EQ(TextOf(project.level), "L2");
    EXPECT_EQ(TextOf(project.tx_gold), "G400");

    ASSERT_TRUE(Press(project.button));
    EXPECT_EQ(game.wallet().GoldCoin, 300);
    EXPECT_EQ(project.localtype, 3);
    EXPECT_EQ(TextOf(project.tx_button), "max");
    EXPECT_FALSE(Interactable(project.button));
    EXPECT_FLOAT_EQ(battle_game::FillOf(project.sp_progress), 1.0f);
    // Called directly, since the disabled button would swallow a press. This reaches the method's
    // own check for the last level.
    project.OnButton();  // at the last level nothing is bought
    EXPECT_EQ(game.wallet().GoldCoin, 300);

    // Too dear once the gold is spent elsewhere: disabled, and a press buys nothing.
    Tyrrak& other = *ShownRows<Tyrrak>(screen.tyrrakViewList).back();
    // Project 1002 still asks 300 for its second level, and 300 - 1 = 299 is the largest balance
    // that falls short.
    game.wallet().ChangeGold(-1);
    game.game.frame();
    EXPECT_EQ(other.localtype, 2);
    EXPECT_FALSE(Interactable(other.button));
    other.OnButton();
    EXPECT_EQ(game.wallet().GoldCoin, 299);
    EXPECT_EQ(game.ranks().GetAllTyrrakData().at(1002), 1);
}

// One item of each kind on its tab, its row and its pop-up.
struct Kind {
    const char* name;
    int tab;
    std::function<void(UpgradeGame&)> own;  // owns the item with the fragments for its next level
    // Follows the pointer from the manager without a null check, so it may be called only after
    // own has given the item.
    std::function<std::pair<int, int>(UpgradeGame&)> record;  // level, fragments
    // Diamonds for level 2, copied from the tables: 20 for the laser, 5 for airship 4001 and 10
    // for counselor 1002.
    int64_t price;
};

// The fragments given are the sum of levels 1 and 2, for example 1 + 3 = 4 for the laser and 1 + 2
// = 3 for the airship. One upgrade therefore leaves exactly none.
const Kind kKinds[] = {
    {"skill", 2, [](UpgradeGame& g) { ASSERT_TRUE(g.skills().AddSkillFragment(DataStruct::LASER, 4)); },
     [](UpgradeGame& g) {
         const auto* record = g.skills().GetSkillData(DataStruct::LASER);
         return std::pair{record->_level, record->_piece};
     },
     20},
    {"airship", 3, [](UpgradeGame& g) { ASSERT_TRUE(g.airships().AddDFFragment("4001", 3)); },
     [](UpgradeGame& g) {
         const auto* record = g.airships().GetData("4001");
         return std::pair{record->Level, record->Piece};
     },
     5},
    {"counselor", 4, [](UpgradeGame& g) { ASSERT_TRUE(g.counselors().AddCounselorFragment("1002", 3)); },
     [](UpgradeGame& g) {
         const auto* record = g.counselors().GetCounselorData("1002");
         return std::pair{record->_level, record->_piece};
     },
     10},
};

// Takes the top row of tabs 2 to 4. At least one item must be owned on that tab, because front()
// on an empty list is undefined.
UpgradeRow& FirstRow(const SkillsLayer& screen, int tab) {
    const std::vector<engine::ObjectHandle>* lists[] = {&screen.skillsViewList, &screen.missileViewList,
                                                        &screen.counselorViewList};
    return *ShownRows<UpgradeRow>(*lists[tab - 2]).front();
}

TEST(UpgradePopUps, ARowOpensItsPopUpWhichBuysTheNextLevelWithFragmentsAndDiamonds) {
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        UpgradeGame game;
        kind.own(game);
        const int level = kind.record(game).first;
        // The 7 extra diamonds make the charge exact: ending at 7 means the price was taken once
        // and in full. With no surplus, a purchase that emptied the wallet would look the same.
        game.wallet().ChangeDiamond(kind.price + 7);
        const SkillsLayer& screen = game.Open(kind.tab);
        UpgradeRow& row = FirstRow(screen, kind.tab);
        ASSERT_TRUE(Press(row.button));
        auto& popUp = *engine::componentOf<UpgradePopUp>(row.popUp);
        ASSERT_TRUE(Shown(row.popUp));
        // The mask is the first child of the object that holds the pop-up, so the order of
        // children under that parent matters here.
        EXPECT_TRUE(popUp.gameObject().parent()->children().front()->activeSelf()) << "its mask";
        EXPECT_EQ(TextOf(popUp.tx_diamondsOrGold), std::to_string(kind.price));

        ASSERT_TRUE(Press(popUp.button_1));
        const auto [after, left] = kind.record(game);
        EXPECT_EQ(after, level + 1);
        EXPECT_EQ(left, 0) << "the fragments of the level reached are taken";
        EXPECT_EQ(game.wallet().Diamond, 7);
        // Level 2 is the last one for the counselor, whose pop-up therefore says "max". The laser
        // and airship 4001 have a third level and show the number 2.
        EXPECT_EQ(TextOf(popUp.tx_level), after >= 2 && kind.tab == 4 ? "max" : std::to_string(after));
        EXPECT_EQ(TextOf(row.level), "L" + std::to_string(after)) << "the row follows";
    }
}

TEST(UpgradePopUps, ALevelUpChecksFragmentsAndDiamondsAtThePressAndTakesNothingWhenShort) {
    struct Case {
        const char* name;
        std::function<void(UpgradeGame&)> before;  // before the pop-up is filled
        std::function<void(UpgradeGame&)> after;   // after it is filled, before the press
        // Whether the button takes input, judged from what the player had when the pop-up was
        // filled. In the two "spent since" cases it stays true although the purchase can no longer
        // be paid.
        bool interactable;
    };
    // Each amount misses by a known margin. "Fragments spent since" leaves 1 of 2, and "diamonds
    // spent since" leaves 4 of 5.
    const Case cases[] = {
        {"fragments short", [](UpgradeGame& g) { g.wallet().ChangeDiamond(100); }, [](UpgradeGame&) {},
         false},
        {"fragments spent since",
         [](UpgradeGame& g) {
             ASSERT_TRUE(g.airships().AddDFFragment("4001", 2));
             g.wallet().ChangeDiamond(100);
         },
         [](UpgradeGame& g) { ASSERT_TRUE(g.airships().AddDFFragment("4001", -1)); }, true},
        {"diamonds short", [](UpgradeGame& g) { ASSERT_TRUE(g.airships().AddDFFragment("4001", 2)); },
         [](UpgradeGame&) {}, false},
        {"diamonds spent since",
         [](UpgradeGame& g) {
             ASSERT_TRUE(g.airships().AddDFFragment("4001", 2));
             g.wallet().ChangeDiamond(5);
         },
         [](UpgradeGame& g) { g.wallet().ChangeDiamond(-1); }, true},
        // 3,000,000,000 diamonds cut to 32 bits would have paid the player.
        {"a price beyond 32 bits",
         [](UpgradeGame& g) {
             ASSERT_TRUE(g.airships().AddDFFragment("4001", 2));
             // Raises the level in the manager with an empty wallet, which shows that this call
             // does not ask for diamonds; charging is left to the pop-up. Level 3 then needs 4
             // fragments and 3,000,000,000 diamonds. The largest 32-bit balance is 2,147,483,647,
             // while the price cut to 32 bits would be -1,294,967,296 and look affordable.
             ASSERT_TRUE(g.airships().UpDFLevel("4001"));
             ASSERT_TRUE(g.airships().AddDFFragment("4001", 4));
             g.wallet().ChangeDiamond(std::numeric_limits<int32_t>::max());
         },
         [](UpgradeGame&) {}, false},
        {"at the last level",
         [](UpgradeGame& g) {
             ASSERT_TRUE(g.airships().AddDFFragment("4002", 5));
             g.wallet().ChangeDiamond(100);
         },
         [](UpgradeGame&) {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UpgradeGame game;
        ASSERT_TRUE(game.airships().AddDFFragment("4001", 1));
        c.before(game);
        const SkillsLayer& screen = game.Open(3);
        UpgradeRow& row = FirstRow(screen, 3);
        ASSERT_TRUE(Press(row.button));
        auto& popUp = *engine::componentOf<PopUp>(row.popUp);
        // Runs between filling and buying, so the pop-up holds figures that may be out of date.
        c.after(game);
        EXPECT_EQ(Interactable(popUp.button_1), c.interactable);
        // Copies level and fragments of the airship records, so a fragment taken without a level
        // gained shows up too.
        const auto levels = [&] {
            std::vector<std::pair<int, int>> owned;
            for (const auto& record : game.airships().dFJsonDataStructs)
                owned.push_back({record.Level, record.Piece});
            return owned;
        };
        // Taken after c.after, so the change made by the case itself is not mistaken for an effect
        // of the purchase.
        const auto owned = levels();
        const int32_t diamonds = game.wallet().Diamond;
        // Bypasses the button, because in four of the cases or more it is disabled and a press
        // would prove nothing about the handler.
        popUp.OnButtonFunction();
        EXPECT_EQ(levels(), owned);
        EXPECT_EQ(game.wallet().Diamond, diamonds);
    }
}

TEST(UpgradePopUps, TheEquipButtonEquipsIntoAFreeSlotUnequipsAndHidesWhenNoSlotIsFree) {
    UpgradeGame game;
    ASSERT_TRUE(game.skills().AddSkillFragment(DataStruct::LASER, 1));
    ASSERT_TRUE(game.skills().AddSkillFragment(DataStruct::DOUBLE_ATK, 1));
    const SkillsLayer& screen = game.Open(2);
    const auto rows = ShownRows<Skill>(screen.skillsViewList);
    ASSERT_EQ(rows.size(), 2u);
    // The rows come by card quality, not by skill number, so double strike stands before the
    // laser. The assertion on the laser's type guards this assumption.
    Skill& doubleStrike = *rows[0];
    Skill& laser = *rows[1];
    ASSERT_EQ(laser.data.type, DataStruct::LASER);
    auto& popUp = *engine::componentOf<PopUpSkill>(laser.popUp);
    const auto& strip =
        *engine::componentOf<skillEquipList>(screen.gameObject().getComponent<EquipListManager>()->skillList);
    // Looks the component up anew at each call, so the state read is the current one. The states
    // seen in these tests are -1 for a locked slot, 0 for an open empty one and 1 for a filled
    // one.
    const auto slot = [&](int i) { return engine::componentOf<EquipItem>(strip.list[i]); };

    ASSERT_TRUE(Press(laser.button));
    ASSERT_TRUE(Shown(popUp.equip));
    EXPECT_EQ(TextOf(popUp.tx_button), "equip");
    ASSERT_TRUE(Press(popUp.equip));
    EXPECT_TRUE(game.skills().IsEquip(DataStruct::LASER));
    EXPECT_EQ(slot(0)->state, 1);
    // The slot keeps the skill's type as text: the laser is Type 1, hence "1".
    EXPECT_EQ(slot(0)->equipId, "1");
    EXPECT_TRUE(Shown(laser.EquipImg));

    // The only open slot is taken: no equip button for the other skill, and its equip does nothing.
    ASSERT_TRUE(Press(doubleStrike.button));
    auto& other = *engine::componentOf<PopUpSkill>(doubleStrike.popUp);
    EXPECT_FALSE(Shown(other.equip));
    // The button is hidden, so the handler is called directly. It must find no free slot and leave
    // the laser where it is.
    other.OnEquip();
    EXPECT_EQ(game.skills()._skillEquipList[0], DataStruct::LASER);
    EXPECT_FALSE(game.skills().IsEquip(DataStruct::DOUBLE_ATK));

    // The equipped slot opens the pop-up too; "unload" empties the slot.
    ASSERT_TRUE(Press(strip.list[0]));
    // popUp was taken from the laser's row, so this also shows that the slot and the row lead to
    // the same pop-up.
    EXPECT_EQ(popUp.data.type, DataStruct::LASER);
    EXPECT_EQ(TextOf(popUp.tx_button), "unload");
    ASSERT_TRUE(Press(popUp.equip));
    EXPECT_FALSE(game.skills().IsEquip(DataStruct::LASER));
    EXPECT_EQ(slot(0)->state, 0);
}

TEST(EquipSlots, ALockedSlotSellsForItsDiamondsOnceAndOnlyWhileLocked) {
    UpgradeGame game;
    // 120 covers both the 50 of skill slot 1 and the 30 of airship slot 1. After the sale 70
    // remain, enough for a second charge of 50, so a double sale would be visible.
    game.wallet().ChangeDiamond(120);
    const SkillsLayer& screen = game.Open(2);
    const auto& strips = *screen.gameObject().getComponent<EquipListManager>();
    const auto& skillStrip = *engine::componentOf<skillEquipList>(strips.skillList);
    ASSERT_EQ(skillStrip.list.size(), 3u);
    EquipItem& locked = *engine::componentOf<EquipItem>(skillStrip.list[1]);
    EXPECT_EQ(locked.state, -1);
    EXPECT_EQ(TextOf(locked.costTxt), "50");
    EXPECT_TRUE(Press(skillStrip.list[0])) << "an empty slot takes the press";

    ASSERT_TRUE(Press(skillStrip.list[1]));
    UnlockEquipItem& dialog = *UnlockEquipItem::_instance;
    EXPECT_TRUE(Shown(screen.UnlockLayer));
    EXPECT_EQ(TextOf(dialog.costTxt), "50");
    ASSERT_TRUE(Press(dialog.unlockBtn));
    EXPECT_EQ(game.wallet().Diamond, 70);
    // NULL_ marks a slot that is open and empty, LOCK one that is still closed. The strip mirrors
    // this as state 0 and state -1.
    EXPECT_EQ(game.skills()._skillEquipList[1], DataStruct::NULL_);
    EXPECT_EQ(locked.state, 0);
    EXPECT_TRUE(dialog.isClose);
    // No time has passed since the sale, so the dialog is still in its closing animation when this
    // call arrives.
    dialog.UnLock();  // a second press of the same sale
    EXPECT_EQ(game.wallet().Diamond, 70);
    // The first argument picks the strip, 1 for skills and 2 for airships, and the second is the
    // slot index.
    dialog.SetData(1, 1);  // the slot is open already
    dialog.UnLock();
    EXPECT_EQ(game.wallet().Diamond, 70);

    // A slot priced in planets is not sold here, and the dialog stays open.
    dialog.SetData(1, 2);
    dialog.UnLock();
    EXPECT_FALSE(dialog.isClose);
    EXPECT_EQ(game.skills()._skillEquipList[2], DataStruct::LOCK);

    // Too few diamonds: nothing is paid or opened, and the dialog closes.
    game.wallet().ChangeDiamond(-50);
    dialog.SetData(2, 1);
    dialog.UnLock();
    EXPECT_TRUE(dialog.isClose);
    EXPECT_EQ(game.wallet().Diamond, 20);
    // Airship slots hold text keys, so a locked one is the string "-1".
    EXPECT_EQ(game.airships().dFEquipDataStructs[1], "-1");
    // The dialog and the pop-ups go once the closing animation is over.
    game.game.run(0.5);
    EXPECT_FALSE(Shown(screen.UnlockLayer));
}

TEST(UpgradeScreen, ClosingFlashesTheBattleSkillSlotsAndSideListItemsThatWereNewlyEquipped) {
    UpgradeGame game;
    ASSERT_TRUE(game.skills().AddSkillFragment(DataStruct::LASER, 1));
    ASSERT_TRUE(game.skills().AddSkillFragment(DataStruct::DOUBLE_ATK, 1));
    // Opens slot 1 through the manager with an empty wallet, since the test needs two usable slots
    // and not a sale. Double strike then goes into slot 0, the first free one.
    ASSERT_TRUE(game.skills().UnLockEquipItem(1));
    ASSERT_TRUE(game.skills().EquipSkill(DataStruct::DOUBLE_ATK));
    game.game.frame();
    // Counts plays of the flash animation recorded so far. The count keeps growing through the
    // test, so the checks compare it with a value taken earlier.
    const auto flashes = [](size_t slot) {
        const auto* animator =
            SkillList::_instance->skillsList.at(slot)->gameObject().getComponent<engine::Animator>();
        return std::ranges::count_if(animator->plays(),
                                     [](const auto& play) { return play.state == "ShowEquipAni"; });
    };
    // Both slots are read together, so a flash on the wrong slot fails as well.
    const auto flashed = [&] { return std::pair{flashes(0), flashes(1)}; };

    // Unequipping only flashes nothing.
    game.game.run(1);
    SkillsLayer& screen = game.Open(2);
    auto before = flashed();
    ASSERT_TRUE(game.skills().UnloadSkill(DataStruct::DOUBLE_ATK));
    screen.OnClose();
    EXPECT_EQ(flashed(), before);
    EXPECT_TRUE(MainWindow_UI::_MainWindow_UI->is_inMainLayer);

    // Equipping both again flashes both slots.
    game.game.run(1);
    // The result is dropped because screen still refers to the same object; the layer is reused,
    // not created again, when it opens a second time.
    game.Open(2);
    before = flashed();
    // Equipping has to fall between Open and OnClose, as the flash is for what changed while the
    // screen was up. The laser takes slot 0 and double strike slot 1.
    ASSERT_TRUE(game.skills().EquipSkill(DataStruct::LASER));
    ASSERT_TRUE(game.skills().EquipSkill(DataStruct::DOUBLE_ATK));
    ASSERT_TRUE(game.airships().AddDFFragment("4001", 1));
    ASSERT_TRUE(game.airships().EquipDF("4001"));
    // The equipped airship is expected in the first item of the side list. Its flashes are counted
    // separately from those of the skill slots.
    const auto* sideItem =
        AutomaticMissile::_instence->missileList.at(0)->gameObject().getComponent<engine::Animator>();
    const auto sideFlashes = [&] {
        return std::ranges::count_if(sideItem->plays(),
                                     [](const auto& play) { return play.state == "ShowEquipAni"; });
    };
    const auto sideBefore = sideFlashes();
    screen.OnClose();
    EXPECT_EQ(flashed(), std::pair(before.first + 1, before.second + 1));
    EXPECT_EQ(sideFlashes(), sideBefore + 1);
}

}  // namespace
