// The design tables that ship with the game: every table loads, and every id one table names in another
// is there.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "data/PlanentDataMaganer.h"
#include "data/ReadAchievementData.h"
#include "data/ReadAirshipData.h"
#include "data/ReadBuffData.h"
#include "data/ReadChestData.h"
#include "data/ReadCounselorData.h"
#include "data/ReadDFData.h"
#include "data/ReadEventActionData.h"
#include "data/ReadEventData.h"
#include "data/ReadGalaxyMapData.h"
#include "data/ReadSkillData.h"
#include "data/ReadTextConfig.h"
#include "data/ReadTyrrakData.h"
#include "data/ReadTyrrakProjectData.h"
#include "data/XmlTableFormat.h"
#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "state/LoadLogInRewardData.h"
#include "state/StartupScene.h"
#include "support/TestEngine.h"

namespace {

// Reads the chest table through its shared instance, so it can be called only once the startup
// scene has been built.
bool HasChest(int id) {
    return ReadChestData::_instance->GetDataByID(id) != nullptr;
}

// Every test here runs against a whole started game with the shipped assets, and reaches the
// tables through their static instances.
class ShippedTables : public ::testing::Test {
protected:
    void SetUp() override {
        // The report is shared by the whole process, so entries of an earlier test have to go
        // before this scene loads its tables.
        DataLoadReport::Get().Clear();
        BuildStartupScene(game.engine());
        // Some tables, such as the achievements, load when their component starts and not when it
        // is added, so one tick must pass before a test reads them.
        game.engine().tick(1.0 / 60);
    }

    testing_support::TestEngine game{{.assetsDir = testing_support::shippedAssets()}};
};

// Groups the rows by key and collects each group's levels in a set. If the lowest is 1 and the
// highest equals the number of distinct levels, none is left out: {1, 2, 4} has highest 4 but size
// 3 and fails. A level that occurs twice counts once and is not noticed here. No set is empty,
// since a group comes into being with its first level.
template <class Rows, class Key>
void ExpectContiguousLevels(const Rows& rows, Key key, const char* table) {
    std::map<std::string, std::set<int>> levels;
    for (const auto& row : rows) levels[key(row)].insert(row.Level);
    for (const auto& [kind, set] : levels) {
        EXPECT_EQ(*set.begin(), 1) << table << " kind " << kind;
        EXPECT_EQ(*set.rbegin(), static_cast<int>(set.size())) << table << " kind " << kind << " has a gap";
    }
}

// Looks up the fixed texts by section and id, once in each language. A lookup that throws fails
// that id alone, and the loop goes on to the next.
TEST_F(ShippedTables, TheBattlesTextsAreThereInBothLanguages) {
    const std::vector<std::pair<const char*, std::vector<const char*>>> texts = {
        {"PlanetInfo", {"miss"}},
        {"Stage", {"jumpStage", "distance", "shield", "soldier"}},
        {"Lost", {"string_1", "string_2", "string_3", "string_4", "string_5"}},
    };
    for (const auto language : {engine::SystemLanguage::English, engine::SystemLanguage::ChineseSimplified}) {
        // The language is an option of the game's start, so each pass restarts the game, then
        // builds and ticks the scene again as SetUp does.
        game.restart({.language = language, .assetsDir = testing_support::shippedAssets()});
        BuildStartupScene(game.engine());
        game.engine().tick(1.0 / 60);
        for (const auto& [section, ids] : texts)
            for (const char* id : ids) EXPECT_NO_THROW(ReadTextConfig::_instance->GetText(section, id)) << id;
    }
}

}  // namespace

TEST_F(ShippedTables, EveryTableLoads) {
    EXPECT_FALSE(DataLoadReport::Get().AnyFailure());
    for (const auto& entry : DataLoadReport::Get().Entries()) {
        // The message is evaluated only when the expectation fails, so the failure is dereferenced
        // only when there is one.
        EXPECT_FALSE(entry.failure) << *entry.failure;
        // A table that was read without error but holds no rows counts as broken too.
        EXPECT_GT(entry.rows, 0) << entry.resource;
    }
}

// Galaxies must be numbered 1, 2, 3 and so on without a gap. Each needs at least eight planets and
// exactly one first planet, and the planets that a planet opens must lie in its own galaxy.
TEST_F(ShippedTables, PlanetsFormGalaxiesLinkedInside) {
    const auto& planets = *PlanentDataMaganer::_instance;
    const auto galaxies = planets.GetAllGalaxy();
    ASSERT_GE(galaxies.size(), 3u);
    for (size_t i = 0; i < galaxies.size(); ++i) {
        EXPECT_EQ(galaxies[i], static_cast<int>(i + 1)) << "galaxies numbered in order of appearance";
        const auto ids = planets.GetPlanetIDsByGalaxyID(galaxies[i]);
        EXPECT_GE(ids.size(), 8u);
        int firsts = 0;
        // Counting the first planets catches both a galaxy without one and a galaxy with two.
        for (int id : ids) firsts += planets.IsFirstPlanet(id) ? 1 : 0;
        EXPECT_EQ(firsts, 1) << "galaxy " << galaxies[i];
        // The lookup answers -1 when it finds no first planet.
        EXPECT_NE(planets.GetFirstPlanetIDByGalaxy(galaxies[i]), -1);
    }
    for (const auto& planet : planets.GetAllData()) {
        for (int next : planet.NextIDs) {
            const auto* successor = planets.GetPlanetData(next);
            // An assertion and not an expectation, because the next line dereferences the
            // successor. The first unknown id therefore ends the test.
            ASSERT_NE(successor, nullptr) << planet.ID << " opens unknown planet " << next;
            EXPECT_EQ(successor->Galaxy, planet.Galaxy) << planet.ID << " opens " << next;
        }
    }
}

// Follows the ids in the planet rows into the buff, chest, ship and template tables, then the
// chests that the ships name. Only the buff may be absent; the box is required of every planet.
TEST_F(ShippedTables, PlanetsNameExistingBuffsChestsShipsAndTemplates) {
    const auto& planets = *PlanentDataMaganer::_instance;
    for (const auto& planet : planets.GetAllData()) {
        // An Effect of 0 means the planet has no buff, so there is nothing to look up.
        if (planet.Effect != 0) {
            EXPECT_NE(ReadBuffData::_instance->GetDataByID(planet.Effect), nullptr) << planet.ID;
        }
        EXPECT_TRUE(HasChest(planet.Box)) << planet.ID << " box " << planet.Box;
        // The six lists share one type of id and weight pairs. The loop goes over their addresses,
        // so no list is copied, and only the ids are checked.
        for (const auto* list : {&planet.SingleShipType, &planet.ShipGroupType, &planet.AirShip_Type,
                                 &planet.AirshipGroup_Type, &planet.WarShip_Type, &planet.TransportShip_Type})
            for (const auto& [ship, weight] : *list)
                EXPECT_NE(ReadAirshipData::_instance->SelectAirshipDataWithID(ship), nullptr) << planet.ID;
        // Each rule pairs a template id with a number of seconds; only the id is looked up.
        for (const auto& [templateId, seconds] : planet.FirstStageFightRule)
            EXPECT_NE(planets.GetPlanetResById(templateId), nullptr)
                << planet.ID << " template " << templateId;
    }
    for (const auto& ship : ReadAirshipData::_instance->GetAllData())
        for (const auto& [chest, weight] : ship.ChestID) EXPECT_TRUE(HasChest(chest)) << "ship " << ship.ID;
}

// Planet models and inhabitant templates are found by path, with the planet's ID as the last part.
// A new planet row therefore needs both prefabs, with the components checked below.
TEST_F(ShippedTables, EveryPlanetHasItsModelAndInhabitantTemplates) {
    engine::Engine& engine = game.engine();
    // Opened before the first prefab is loaded, because the test ends by requiring that loading
    // all of them logged nothing.
    engine::LogCapture log;
    for (const auto& planet : PlanentDataMaganer::_instance->GetAllData()) {
        const std::string id = std::to_string(planet.ID);
        SCOPED_TRACE("planet " + id);
        engine::GameObject* model = engine.instantiate("Prefab/Planet/" + id, glm::vec3(0.0f));
        ASSERT_NE(model, nullptr);
        // The planet takes the model as its child "Mesh": weapons tell it by that name and its layer, and
        // the inhabitants stand on its sphere.
        EXPECT_EQ(model->layer, 10);
        const auto* sphere = model->getComponent<engine::SphereCollider>();
        ASSERT_NE(sphere, nullptr);
        EXPECT_GT(sphere->radius, 0.0f);
        // The limit itself is excluded: a radius of 7.5 fails.
        EXPECT_LT(sphere->radius, 7.5f) << "inside the shield";
        // Each model is given up before the next planet's turn, so that they do not pile up in the
        // scene.
        model->destroy();

        // The template is only loaded, not placed in the scene, so its components are read from
        // its root and there is nothing to destroy.
        const engine::Template* alien = engine.templates().load("Prefab/Alien/" + id);
        ASSERT_NE(alien, nullptr);
        EXPECT_NE(alien->root.getComponent<engine::Animator>(), nullptr);
        // The planet places its inhabitants by the height of this capsule.
        EXPECT_NE(alien->root.getComponent<engine::CapsuleCollider>(), nullptr);
    }
    // Taking the first line is sound only because the message is evaluated on failure, when there
    // is at least one line.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
}

// Levels are checked within each kind: skills by Type, equipment and counselors by Key. Then come
// the number of kinds and the slot settings of the three collections.
TEST_F(ShippedTables, CollectionsHaveEveryKindWithContiguousLevels) {
    // Type is a number while the other two tables have text keys, so it is turned into text to
    // share the helper.
    ExpectContiguousLevels(
        ReadSkillData::_instance->GetAllData(), [](const auto& row) { return std::to_string(row.Type); },
        "skills");
    ExpectContiguousLevels(
        ReadDFData::_instance->GetAllData(), [](const auto& row) { return row.Key; }, "equipment");
    ExpectContiguousLevels(
        ReadCounselorData::_instance->GetAllData(), [](const auto& row) { return row.Key; }, "counselors");

    const auto kinds = ReadSkillData::_instance->GetAllType();
    // Going through a set means that a kind listed twice does not help to reach 27.
    EXPECT_EQ(std::set<int>(kinds.begin(), kinds.end()).size(), 27u) << "every skill kind";
    EXPECT_GE(ReadDFData::_instance->GetAllDF().size(), 3u);
    EXPECT_GE(ReadCounselorData::_instance->GetAllCounselor().size(), 3u);
    for (const auto* config :
         {&ReadDFData::_instance->DFEquipConfig, &ReadSkillData::_instance->skillEquipConfig,
          &ReadCounselorData::_instance->CounselorEquipConfig}) {
        // The last entry of an empty map must not be read, so this check has to come before the
        // next one.
        ASSERT_FALSE(config->empty());
        // Map keys are distinct and sorted. With slots counted from 0, the highest key is one less
        // than the size: four slots end at 3, and a skipped number would push the last key higher.
        EXPECT_EQ(config->rbegin()->first, static_cast<int>(config->size()) - 1) << "slots numbered from 0";
        // The first slot of every collection has to be open from the table itself.
        EXPECT_EQ(config->at(0).open, 1);
    }
}

// Checks references between rows: skills and counselors to buffs, equipment and ships to missiles,
// and chest rewards to the table that their chest type selects.
TEST_F(ShippedTables, RowsNameExistingBuffsMissilesAndCards) {
    const auto* buffs = ReadBuffData::_instance;
    for (const auto& skill : ReadSkillData::_instance->GetAllData())
        for (int buff : skill.BuffID) EXPECT_NE(buffs->GetDataByID(buff), nullptr) << "skill " << skill.ID;
    // A counselor has a single buff, and unlike a planet's Effect it may not be 0 to mean none.
    for (const auto& counselor : ReadCounselorData::_instance->GetAllData())
        EXPECT_NE(buffs->GetDataByID(counselor.EFFECT), nullptr) << "counselor " << counselor.ID;
    for (const auto& equipment : ReadDFData::_instance->GetAllData())
        EXPECT_NE(ReadDFData::_instance->GetMissileDataById(equipment.resID), nullptr)
            << "equipment " << equipment.ID;
    // Ships look up their missiles in the same table as the equipment does.
    for (const auto& ship : ReadAirshipData::_instance->GetAllData())
        EXPECT_NE(ReadDFData::_instance->GetMissileDataById(ship.resID), nullptr) << "ship " << ship.ID;

    // Card chests hold cards of their own collection; gold multipliers name timed buffs; upgrade chests
    // name equipment rows.
    for (const auto& chest : ReadChestData::_instance->_data_list) {
        EXPECT_GE(chest.Type, 1) << "chest " << chest.ID;
        EXPECT_LE(chest.Type, 9) << "chest " << chest.ID;
        // Number is a lowest and highest count. Equal ends are allowed, which is how a bare count
        // such as 7 is stored.
        EXPECT_LE(chest.Number[0], chest.Number[1]) << "chest " << chest.ID;
        for (const auto& [reward, weight] : chest.Reward) {
            // Positive weights are required only of card chests and type 7; the weights of other
            // types are left unchecked.
            if (IsCardChest(chest.Type) || chest.Type == 7) {
                EXPECT_GT(weight, 0) << "chest " << chest.ID;
            }
            // The chest type decides which table a reward id belongs to: 3 and 7 mean equipment, 8
            // skills and 9 counselors.
            if (chest.Type == 3 || chest.Type == 7) {
                EXPECT_NE(ReadDFData::_instance->GetData(reward), nullptr) << "chest " << chest.ID;
            }
            if (chest.Type == 8) {
                EXPECT_NE(ReadSkillData::_instance->GetData(reward), nullptr) << "chest " << chest.ID;
            }
            if (chest.Type == 9) {
                EXPECT_NE(ReadCounselorData::_instance->GetData(reward), nullptr) << "chest " << chest.ID;
            }
        }
        if (chest.Type == 4 || chest.Type == 5) {
            // getChestReward gives an id only when the reward is a single pair and 0 when there
            // are several, so these two types depend on having exactly one reward.
            const auto* buff = buffs->GetDataByID(chest.getChestReward());
            ASSERT_NE(buff, nullptr) << "chest " << chest.ID;
            EXPECT_GT(buff->Duration, 0) << "chest " << chest.ID;
        }
    }
}

// Checks ids that are fixed in code first, then the login rewards, then the achievements. In the
// last two a code in the row decides whether the number beside it is an id or an amount.
TEST_F(ShippedTables, RewardsNameExistingChestsAndCards) {
    // The fragment chests of the shop and the tutorial, and the boosts of the rewarded videos.
    for (const int id : {3001, 3002, 8001, 8002, 9001, 9002}) EXPECT_TRUE(HasChest(id)) << id;
    for (const int id : {3001, 3002, 3003}) {
        const auto* boost = ReadBuffData::_instance->GetDataByID(id);
        ASSERT_NE(boost, nullptr) << id;
        EXPECT_GT(boost->Duration, 0) << id;
    }

    const auto& days = LoadLogInRewardData::_instance->LogInRewardDataDic;
    for (const int day : {1, 2, 3, 4, 5, 6, 7, 30, 31}) {
        // Checked first because at() throws for a day that is not there.
        ASSERT_TRUE(days.contains(day)) << "login day " << day;
        const auto& rewards = days.at(day);
        ASSERT_FALSE(rewards.Type.empty()) << "login day " << day;
        for (size_t i = 0; i < rewards.Type.size(); ++i) {
            // Type and Num are parallel lists: entry i of one belongs to entry i of the other.
            const int code = rewards.Type[i];
            const int value = rewards.Num[i];
            if (code == 3 || code == 8 || code == 9) {
                ASSERT_TRUE(HasChest(value)) << "login day " << day;
                // For these codes the value is a chest ID, and the chest's own Type must equal the
                // code. A reward of code 8 that names a chest of type 9 fails.
                EXPECT_EQ(ReadChestData::_instance->GetDataByID(value)->Type, code) << "login day " << day;
            } else if (code == 4) {
                // Codes 4 and 5 name a row directly, a skill or a piece of equipment, without a
                // chest in between.
                EXPECT_NE(ReadSkillData::_instance->GetData(value), nullptr) << "login day " << day;
            } else if (code == 5) {
                EXPECT_NE(ReadDFData::_instance->GetData(value), nullptr) << "login day " << day;
            } else {
                // Codes 1 and 2 carry a plain amount. Any code not handled above also ends up here
                // and fails.
                EXPECT_TRUE(code == 1 || code == 2) << "login day " << day;
                EXPECT_GT(value, 0) << "login day " << day;
            }
        }
    }

    const auto& achievements = *ReadAchievementData::_instance;
    std::set<int> types;
    for (const auto& row : achievements.GetAllData()) {
        types.insert(row.Type);
        EXPECT_GT(row.Count, 0) << "achievement " << row.ID;
        // The English text must keep its placeholder {0}.
        EXPECT_NE(row.Info_en.find("{0}"), std::string::npos) << "achievement " << row.ID;
        EXPECT_TRUE(row.RewardType >= 1 && row.RewardType <= 3) << "achievement " << row.ID;
        // Reward type 2 names a chest; for types 1 and 3 the reward is an amount and must be
        // positive.
        if (row.RewardType == 2) {
            EXPECT_TRUE(HasChest(row.Reward)) << "achievement " << row.ID;
        } else {
            EXPECT_GT(row.Reward, 0) << "achievement " << row.ID;
        }
    }
    // Compares the whole set, so a missing type fails and so does a new one that is not listed
    // here.
    EXPECT_EQ(types, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}));
    for (const int type : types) {
        int last = 0;
        for (const auto* row : achievements.GetTypeData(type)) {
            // The counts of one type must rise strictly in the order the lookup returns them: 10,
            // 20, 20 fails at the third row. Starting from 0 also requires the first count to be
            // positive.
            EXPECT_GT(row->Count, last) << "achievement " << row->ID << ": chains rise";
            last = row->Count;
        }
    }
}

// Follows a planet to its triggers, a trigger to its action, and an action to its texts and
// target. The constellation rows are compared with the ranges of GetGalaxyID at the end.
TEST_F(ShippedTables, EventsAndConstellationsNameExistingRows) {
    for (const auto& planet : PlanentDataMaganer::_instance->GetAllData())
        for (const int trigger : planet.Event_list)
            if (trigger != 0) {
                EXPECT_NE(ReadEventData::_instance->GetData(trigger), nullptr) << "planet " << planet.ID;
            }
    using namespace DataStruct::Event_Action_Type;
    for (const auto& trigger : ReadEventData::_instance->GetAllData()) {
        EXPECT_GE(trigger.Type, 1) << "trigger " << trigger.ID;
        EXPECT_LE(trigger.Type, 11) << "trigger " << trigger.ID;
        EXPECT_NE(ReadEventActionData::_instance->GetData(trigger.Action), nullptr)
            << "trigger " << trigger.ID;
    }
    for (const auto& action : ReadEventActionData::_instance->GetAllData()) {
        // The events windows show both texts of every event.
        for (const char* text : {"name_", "text_"})
            EXPECT_NO_THROW(ReadTextConfig::_instance->GetText("Event", text + std::to_string(action.ID)))
                << "action " << action.ID;
        EXPECT_GE(action.button_type, 1) << "action " << action.ID;
        EXPECT_LE(action.button_type, 6) << "action " << action.ID;
        if (action.Action_type == UP_MISSILE_LEVEL) {
            // The action number is an equipment key, not a row ID. The table keys equipment by
            // text, hence the conversion, and finding level 1 shows that the kind exists.
            EXPECT_NE(ReadDFData::_instance->GetData(std::to_string(action.Action_number), 1), nullptr);
        }
        if (action.Action_type == UP_SKILL_LEVEL) {
            // Here too the number names a kind of skill and not a row, so it is cast to the enum
            // and looked up at level 1.
            EXPECT_NE(ReadSkillData::_instance->GetData(
                          static_cast<DataStruct::Skill_Type>(action.Action_number), 1),
                      nullptr);
        }
        if (action.Action_type == ADD_BUFF) {
            EXPECT_NE(ReadBuffData::_instance->GetDataByID(action.Action_number), nullptr);
        }
    }

    // One constellation per group of planets that the handbook numbers.
    const auto& constellations = ReadGalaxyMapData::_instance->GetAllData();
    // The count is asserted because the IDs below are derived from the position, 1001 for the
    // first row up to 1006 for the sixth.
    ASSERT_EQ(constellations.size(), 6u);
    for (size_t i = 0; i < constellations.size(); ++i) {
        const auto& row = constellations[i];
        EXPECT_EQ(row.ID, 1001 + static_cast<int>(i));
        int planets = 0;
        // Counts the numbers that GetGalaxyID assigns to this row. Numbers 1 to 8 give 8 for 1001,
        // and 9 to 19 give 11 for 1002. The loop starts at 1 because 0 also maps to 1001 and would
        // add one too many.
        for (int number = 1; number <= 60; ++number)
            planets += ReadGalaxyMapData::GetGalaxyID(number) == row.ID;
        EXPECT_EQ(row.Number, planets) << "constellation " << row.ID;
        // Content is the ID of a buff.
        EXPECT_NE(ReadBuffData::_instance->GetDataByID(row.Content), nullptr) << "constellation " << row.ID;
    }
}

// Every rank above level 0 must name a project. Each level of each project must lead to a buff
// whose Function equals the project ID less 1000, so project 1001 may hold only buffs of Function
// 1.
TEST_F(ShippedTables, TitleRanksBringProjectsWhoseBuffsMatchTheirKind) {
    for (const auto& rank : ReadTyrrakData::_instance->GetAllTyrrak()) {
        if (rank.Level == 0) continue;  // the rank before the first brings nothing
        EXPECT_NE(ReadTyrrakProjectData::_instance->GetDataByID(rank.Project_1), nullptr)
            << "rank " << rank.Level;
    }
    for (const auto& project : ReadTyrrakProjectData::_instance->GetAllData()) {
        // Levels count from 1, so the last one equals the length of the buff list.
        for (int level = 1; level <= static_cast<int>(project._buff_list.size()); ++level) {
            const auto* buff = ReadTyrrakProjectData::_instance->GetBuffID(project.ID, level);
            ASSERT_NE(buff, nullptr) << "project " << project.ID << " level " << level;
            EXPECT_EQ(buff->Function, project.ID - 1000) << "project " << project.ID;
        }
    }
}

// Buff names are looked up by Function and not by ID, so buffs with the same Function share one
// name.
TEST_F(ShippedTables, EveryBuffHasItsNameInBothLanguages) {
    for (const auto language : {engine::SystemLanguage::English, engine::SystemLanguage::ChineseSimplified}) {
        game.restart({.language = language, .assetsDir = testing_support::shippedAssets()});
        BuildStartupScene(game.engine());
        game.engine().tick(1.0 / 60);
        for (const auto& buff : ReadBuffData::_instance->_data_list) {
            const auto name =
                ReadTextConfig::_instance->GetText("Buff", "buff_" + std::to_string(buff.Function));
            // A result that is just the section and id run together is no name: for Function 5
            // that would be "Buffbuff_5".
            EXPECT_NE(name, "Buffbuff_" + std::to_string(buff.Function));
        }
        EXPECT_NO_THROW(ReadTextConfig::_instance->GetText("PlanetInfo", "noWay"));
    }
}
