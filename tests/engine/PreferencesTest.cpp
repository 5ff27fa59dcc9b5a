// The preference store: "preferences.json" in the data folder, int/float/string keys apart.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/Log.h"
#include "engine/Preferences.h"
#include "support/TestEngine.h"

namespace {

using testing_support::TestEngine;

TEST(Preferences, SurviveARestart) {
    TestEngine test;
    auto& prefs = test.engine().prefs();
    prefs.setInt("coins", -1234567);
    prefs.setFloat("volume", 0.1f);
    prefs.setString("name", "指挥官 \"Nova\"\n");
    prefs.setInt("deleted", 1);
    prefs.deleteKey("deleted");

    test.restart();

    auto& reloaded = test.engine().prefs();
    EXPECT_EQ(reloaded.getInt("coins"), -1234567);
    EXPECT_EQ(reloaded.getFloat("volume"), 0.1f);
    EXPECT_EQ(reloaded.getString("name"), "指挥官 \"Nova\"\n");
    EXPECT_FALSE(reloaded.hasKey("deleted"));
    EXPECT_TRUE(test.engine().dataFolder().exists("preferences.json"));
}

TEST(Preferences, EachKindIsItsOwnNamespace) {
    TestEngine test;
    auto& prefs = test.engine().prefs();
    prefs.setInt("level", 3);
    prefs.setFloat("level", 2.5f);
    prefs.setString("level", "three");

    EXPECT_EQ(prefs.getInt("level"), 3);
    EXPECT_EQ(prefs.getFloat("level"), 2.5f);
    EXPECT_EQ(prefs.getString("level"), "three");
    EXPECT_EQ(prefs.getInt("missing", 9), 9);
    EXPECT_EQ(prefs.getString("missing", "none"), "none");

    prefs.deleteKey("level");  // every kind
    EXPECT_FALSE(prefs.hasKey("level"));
    EXPECT_EQ(prefs.getFloat("level", -1.0f), -1.0f);
}

TEST(Preferences, DeleteAllEmptiesTheStoreForGood) {
    TestEngine test;
    test.engine().prefs().setInt("coins", 5);
    test.engine().prefs().deleteAll();
    test.restart();
    EXPECT_FALSE(test.engine().prefs().hasKey("coins"));
}

TEST(Preferences, AnUnreadableFileGivesAnEmptyStoreALogLineAndIsKeptAside) {
    struct Case {
        const char* name;
        const char* text;
    };
    const Case cases[] = {
        {"empty", ""},
        {"cut short", R"({"ints":{"coins":5)"},
        {"not an object", "[1,2]"},
        {"a part missing", R"({"ints":{"coins":5},"floats":{}})"},
        {"a value of the wrong kind", R"({"ints":{"coins":"five"},"floats":{},"strings":{}})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestEngine test;
        test.writeDataFile("preferences.json", c.text);
        engine::LogCapture log;

        test.restart();

        auto& prefs = test.engine().prefs();
        EXPECT_FALSE(prefs.hasKey("coins"));
        EXPECT_EQ(log.count("unreadable preference store"), 1);
        const auto& folder = test.engine().dataFolder();
        EXPECT_EQ(folder.read("preferences.json.bad-1"), c.text);
        EXPECT_FALSE(folder.exists("preferences.json"));

        // The next change writes a fresh store that loads again.
        prefs.setInt("coins", 7);
        test.restart();
        EXPECT_EQ(test.engine().prefs().getInt("coins"), 7);
        EXPECT_EQ(log.count("unreadable preference store"), 1);
    }
}

// Values JSON cannot hold are refused with a log line, so that the file stays readable.
TEST(Preferences, ValuesTheFileCannotHoldAreRefused) {
    struct Case {
        const char* name;
        void (*set)(engine::Preferences&);
        const char* logged;
    };
    const Case cases[] = {
        {"NaN", [](engine::Preferences& p) { p.setFloat("speed", std::nanf("")); }, "not a finite number"},
        {"infinity",
         [](engine::Preferences& p) { p.setFloat("speed", std::numeric_limits<float>::infinity()); },
         "not a finite number"},
        {"a string that is not UTF-8", [](engine::Preferences& p) { p.setString("speed", "\xff\xfe"); },
         "not UTF-8"},
        {"a key that is not UTF-8", [](engine::Preferences& p) { p.setInt("\xc3", 1); }, "not UTF-8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestEngine test;
        test.engine().prefs().setInt("coins", 5);
        engine::LogCapture log;

        c.set(test.engine().prefs());
        EXPECT_FALSE(test.engine().prefs().hasKey("speed"));
        test.engine().prefs().setInt("gems", 2);  // later saves still work
        test.restart();

        EXPECT_TRUE(log.contains(c.logged));
        EXPECT_FALSE(log.contains("unreadable preference store"));
        EXPECT_EQ(test.engine().prefs().getInt("coins"), 5);
        EXPECT_EQ(test.engine().prefs().getInt("gems"), 2);
    }
}

}  // namespace
