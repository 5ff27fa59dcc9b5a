/*
 * Runs the same checks on the equipment slot rules of three table readers. kKinds describes each
 * reader by its files, its messages and a load function, and each test writes those files into a
 * fresh TestEngine, calls load and looks at the rules, the row count, the log and the load report.
 * The rules are read before the table: missing or empty rules let the table load, while rules that
 * cannot be read stop it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "data/ReadCounselorData.h"
#include "data/ReadDFData.h"
#include "data/ReadSkillData.h"
#include "data/XmlTableFormat.h"
#include "engine/core/Log.h"
#include "support/TestEngine.h"

namespace {

using testing_support::TestEngine;

// One kind of slot rules: where they come from, what is logged without them, and the reader that owns them.
struct Kind {
    const char* name;
    // Has no extension: the tests append .json to write the file, and the load report gives the
    // resource in this form.
    const char* resource;
    const char* missing;
    const char* empty;
    const char* table;  // the reader's table, loaded after the rules
    // Creates the reader, lets it load, and gives its rules and its row count.
    std::function<std::pair<const EquipOpenConfig*, size_t>(TestEngine&)> load;
};

// The member pointer picks the rules field, whose name differs from reader to reader. The tick is
// needed for ReadDFData, which loads when it first starts; the other two have loaded by the time
// addComponent returns. The returned pointer leads into the component, so it is good only while
// the TestEngine lives.
template <class Reader>
std::pair<const EquipOpenConfig*, size_t> Load(TestEngine& t, EquipOpenConfig Reader::*rules) {
    auto& reader = t.engine().createObject("Start").addComponent<Reader>();
    t.engine().tick(engine::Engine::kHeadlessStep);
    return {&(reader.*rules), reader._data_list.size()};
}

const Kind kKinds[] = {
    {"airships", "Json/AirshipEquip", "AirshipEquip.json文件不存在", "AirshipEquip.json文件内容为空",
     "Xml/飞船装备.xml", [](TestEngine& t) { return Load(t, &ReadDFData::DFEquipConfig); }},
    {"skills", "Json/SkillEquip", "SkillEquip.json文件不存在", "SkillEquip.json文件内容为空",
     "Xml/技能表.xml", [](TestEngine& t) { return Load(t, &ReadSkillData::skillEquipConfig); }},
    {"counselors", "Json/CounselorEquip", "CounselorEquip.json文件不存在", "CounselorEquip.json文件内容为空",
     "Xml/顾问表.xml", [](TestEngine& t) { return Load(t, &ReadCounselorData::CounselorEquipConfig); }},
};

// One row every one of the three tables accepts.
constexpr const char* kOneRow = R"(<root><row ID="1" Key="1" Level="1" CDTime="1" buffID="0"/></root>)";

// The file lists slot 1 before slot 0, so the values can only match if the slot comes from the
// member's name and not from its position.
TEST(EquipSlotRules, MembersAreSlotIndicesInAnyOrder) {
    for (const auto& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        TestEngine t;
        t.writeAsset(std::string(kind.resource) + ".json", R"({"1": {"open": 0, "costType": 3, "costNum": 12},
                                        "0": {"open": 1, "costType": 2, "costNum": 50}})");
        t.writeAsset(kind.table, kOneRow);
        const auto [rules, rows] = kind.load(t);
        ASSERT_EQ(rules->size(), 2u);
        EXPECT_EQ(rules->at(0).open, 1);
        EXPECT_EQ(rules->at(0).costType, 2);
        EXPECT_EQ(rules->at(0).costNum, 50);
        EXPECT_EQ(rules->at(1).open, 0);
        EXPECT_EQ(rules->at(1).costType, 3);
        EXPECT_EQ(rules->at(1).costNum, 12);
        EXPECT_EQ(rows, 1u);
    }
}

TEST(EquipSlotRules, MissingOrEmptyRulesLogTheirMessageAndTheTableStillLoads) {
    for (const auto& kind : kKinds) {
        for (const bool present : {false, true}) {
            SCOPED_TRACE(std::string(kind.name) + (present ? " empty" : " missing"));
            TestEngine t;
            // The report is shared by the whole process, so it is cleared for each case; otherwise
            // entry 0 could belong to an earlier load.
            DataLoadReport::Get().Clear();
            if (present) t.writeAsset(std::string(kind.resource) + ".json", "");
            t.writeAsset(kind.table, kOneRow);
            // The capture has to exist before load runs, as the message is logged during it.
            engine::LogCapture log;
            const auto [rules, rows] = kind.load(t);
            EXPECT_TRUE(rules->empty());
            EXPECT_TRUE(log.contains(present ? kind.empty : kind.missing));
            EXPECT_EQ(rows, 1u);
            // The rules come first, so their failure is entry 0. The total is left unchecked: the
            // airship reader goes on to a missile table that is not written here.
            const auto& entry = DataLoadReport::Get().Entries().at(0);
            EXPECT_EQ(entry.resource, kind.resource);
            EXPECT_EQ(entry.failure, present ? kind.empty : kind.missing);
        }
    }
}

TEST(EquipSlotRules, RulesThatDoNotReadFailTheLoadBeforeTheTable) {
    // In order: text that breaks off, an array in place of an object, a member name that is no
    // number, and a value of the wrong type.
    const char* broken[] = {R"({"0": {"open": 1)", R"([1, 2])", R"({"first": {"open": 1}})",
                            R"({"0": {"open": "yes"}})"};
    for (const auto& kind : kKinds) {
        for (const char* text : broken) {
            SCOPED_TRACE(std::string(kind.name) + " " + text);
            TestEngine t;
            DataLoadReport::Get().Clear();
            t.writeAsset(std::string(kind.resource) + ".json", text);
            t.writeAsset(kind.table, kOneRow);
            const auto [rules, rows] = kind.load(t);
            // The table file is valid, so zero rows mean that the reader stopped before it.
            EXPECT_EQ(rows, 0u);
            EXPECT_TRUE(rules->empty());
            // A single entry shows that the load tried nothing more after the rules failed.
            ASSERT_EQ(DataLoadReport::Get().Entries().size(), 1u);
            EXPECT_EQ(DataLoadReport::Get().Entries()[0].resource, kind.resource);
            EXPECT_TRUE(DataLoadReport::Get().Entries()[0].failure);
        }
    }
}

}  // namespace
