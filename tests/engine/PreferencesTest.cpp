// The preference store: "preferences.json" in the data folder, int/float/string keys apart.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/files/Preferences.h"
#include "engine/files/PreferencesVersion.h"
#include "support/TestEngine.h"

namespace {

using testing_support::TestEngine;

// The values strain the text form: a negative int, a float with no exact decimal in binary, and a
// string with multi-byte characters, quotes and a line break.
TEST(Preferences, SurviveARestart) {
    TestEngine test;
    auto& prefs = test.engine().prefs();
    prefs.setInt("coins", -1234567);
    prefs.setFloat("volume", 0.1f);
    prefs.setString("name", "指挥官 \"Nova\"\n");
    prefs.setInt("deleted", 1);
    prefs.deleteKey("deleted");

    // The restart replaces the engine and its store over the same data folder, so `prefs` must not
    // be used after it; the store is fetched again below.
    test.restart();

    auto& reloaded = test.engine().prefs();
    EXPECT_EQ(reloaded.getInt("coins"), -1234567);
    // Compared exactly, not within a tolerance: the text must carry enough digits to give back the
    // same float.
    EXPECT_EQ(reloaded.getFloat("volume"), 0.1f);
    EXPECT_EQ(reloaded.getString("name"), "指挥官 \"Nova\"\n");
    EXPECT_FALSE(reloaded.hasKey("deleted"));
    EXPECT_TRUE(test.engine().dataFolder().exists("preferences.json"));
}

// A lookup goes by kind and key together, so one name can hold 3, 2.5 and "three" at once without
// any of them replacing another.
TEST(Preferences, EachKindIsItsOwnNamespace) {
    TestEngine test;
    auto& prefs = test.engine().prefs();
    prefs.setInt("level", 3);
    prefs.setFloat("level", 2.5f);
    prefs.setString("level", "three");

    EXPECT_EQ(prefs.getInt("level"), 3);
    EXPECT_EQ(prefs.getFloat("level"), 2.5f);
    EXPECT_EQ(prefs.getString("level"), "three");
    // The second argument is what a getter gives when its own kind does not hold the key.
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
    // The question is put to the store loaded afresh, not to the one that was just emptied.
    test.restart();
    EXPECT_FALSE(test.engine().prefs().hasKey("coins"));
}

// A store loads whole or not at all when its shape is wrong: three of the texts hold a "coins"
// entry, yet none of it may show up in the store.
TEST(Preferences, AnUnreadableFileGivesAnEmptyStoreALogLineAndIsKeptAside) {
    struct Case {
        const char* name;
        const char* text;
    };
    // Each text fails at a different point: nothing to parse, an object never closed, an array at
    // the top, no "strings" part, and text where an int belongs.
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
        // The running engine has no changes of its own to save, so ending it leaves this text in
        // place for the next one to load.
        test.writeDataFile("preferences.json", c.text);
        // Made before the restart, because the line it waits for is logged while the new engine
        // loads its store.
        engine::LogCapture log;

        test.restart();

        auto& prefs = test.engine().prefs();
        EXPECT_FALSE(prefs.hasKey("coins"));
        EXPECT_EQ(log.count("unreadable preference store"), 1);
        const auto& folder = test.engine().dataFolder();
        // The bad text is moved, not copied or dropped: it stays readable byte for byte under the
        // new name, and the old name is free for the next write.
        EXPECT_EQ(folder.read("preferences.json.bad-1"), c.text);
        EXPECT_FALSE(folder.exists("preferences.json"));

        // The next change writes a fresh store that loads again.
        prefs.setInt("coins", 7);
        test.restart();
        EXPECT_EQ(test.engine().prefs().getInt("coins"), 7);
        // The capture spans both restarts, so a count still at 1 shows that the second load found
        // nothing to complain about.
        EXPECT_EQ(log.count("unreadable preference store"), 1);
    }
}

// Values JSON cannot hold are refused with a log line, so that the file stays readable.
TEST(Preferences, ValuesTheFileCannotHoldAreRefused) {
    struct Case {
        const char* name;
        // A plain function pointer is enough, since the lambdas capture nothing and get the store
        // as their argument.
        void (*set)(engine::Preferences&);
        const char* logged;
    };
    // JSON has no number for NaN or infinity. 0xFF and 0xFE occur nowhere in UTF-8, and 0xC3
    // begins a two-byte character whose second byte is absent here.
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
        // "coins" was set before the refusal and "gems" after it. Both coming back shows that a
        // refused call neither loses what the store held nor blocks the next write.
        test.engine().prefs().setInt("gems", 2);  // later saves still work
        test.restart();

        EXPECT_TRUE(log.contains(c.logged));
        EXPECT_FALSE(log.contains("unreadable preference store"));
        EXPECT_EQ(test.engine().prefs().getInt("coins"), 5);
        EXPECT_EQ(test.engine().prefs().getInt("gems"), 2);
    }
}

// A saved number its kind cannot hold drops that key alone, with a warning; the rest of the store loads,
// and the next write holds no null and no infinity.
TEST(Preferences, ASavedNumberItsKindCannotHoldIsDroppedAlone) {
    struct Case {
        const char* name;
        // `ints` and `floats` are the JSON text of a whole part, pasted unchanged into the file
        // built below; the strings part is the same in every case.
        const char* ints;
        const char* floats;
        const char* logged;
    };
    // The bounds are tried one step outside: 2147483647 is the largest 32-bit int and -2147483648
    // the least. A float ends near 3.4e38, so 1e308 and -1e39 are good JSON numbers that would
    // turn infinite. The expected line quotes the number as the log prints it, so 1e308 appears as
    // 1e+308.
    const Case cases[] = {
        {"an int of 1e308", R"({"bad":1e308})", "{}", R"(preference int "bad" dropped: 1e+308)"},
        {"an int past 32 bits", R"({"bad":2147483648})", "{}", R"(preference int "bad" dropped: 2147483648)"},
        {"an int below 32 bits", R"({"bad":-2147483649})", "{}",
         R"(preference int "bad" dropped: -2147483649)"},
        {"an int with a fraction", R"({"bad":2.5})", "{}", R"(preference int "bad" dropped: 2.5)"},
        {"a float of 1e308", "{}", R"({"bad":1e308})",
         R"(preference float "bad" dropped: 1e+308 is not a finite float)"},
        {"a float below the least", "{}", R"({"bad":-1e39})", R"(preference float "bad" dropped: -1e+39)"},
        {"a null an older build wrote for a float", "{}", R"({"bad":null})",
         R"(preference float "bad" dropped: null)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestEngine test;
        test.writeDataFile("preferences.json", std::string(R"({"ints":)") + c.ints + R"(,"floats":)" +
                                                   c.floats + R"(,"strings":{"CurrentPlanetID":"1002"}})");
        engine::LogCapture log;
        test.restart();

        auto& prefs = test.engine().prefs();
        EXPECT_TRUE(log.contains(c.logged)) << testing::PrintToString(log.lines());
        EXPECT_FALSE(log.contains("unreadable preference store"));
        EXPECT_FALSE(prefs.hasKey("bad"));
        // The string stands beside the bad number in the same file, so finding it shows that one
        // bad entry does not cost the others.
        EXPECT_EQ(prefs.getString("CurrentPlanetID"), "1002");

        // A change makes the store due for writing, so the file read after the restart is one the
        // store wrote itself, not the text planted above.
        prefs.setInt("coins", 7);
        test.restart();
        const auto text = test.engine().dataFolder().read("preferences.json").value_or("");
        // The key must be gone from the file too, or the same warning would come back at every
        // start.
        EXPECT_EQ(text.find("bad"), std::string::npos) << text;
        EXPECT_EQ(test.engine().prefs().getInt("coins"), 7);
        EXPECT_EQ(test.engine().prefs().getString("CurrentPlanetID"), "1002");
    }
}

// The file holds the JSON library's text of the three maps, byte for byte, whatever the keys and values:
// escapes, multi-byte text, the ends of the int range, float digits, empty parts.
TEST(Preferences, TheFileIsTheJsonTextOfTheStore) {
    std::string controls;
    // All 32 control characters, which JSON allows inside a string only as escapes. The first is a
    // zero byte, so the text must travel as a std::string with its length; as a C string it would
    // end at once.
    for (char c = 0; c < 0x20; ++c) controls += c;
    struct Case {
        const char* name;
        std::map<std::string, int> ints;
        std::map<std::string, float> floats;
        std::map<std::string, std::string> strings;
    };
    // The cases aim at places where a hand-made writer and the library could part: empty parts,
    // the sign of -0.0, exponents, denormals, and key order. std::map compares bytes, so "B" comes
    // before "a", and "ab" before "b".
    const Case cases[] = {
        {"an empty store", {}, {}, {}},
        {"one int", {{"coins", 5}}, {}, {}},
        {"one float", {}, {{"volume", 0.5f}}, {}},
        {"one string", {}, {}, {{"planet", "1002"}}},
        {"the ends of the int range",
         {{"least", std::numeric_limits<int>::min()},
          {"most", std::numeric_limits<int>::max()},
          {"zero", 0},
          {"minus one", -1}},
         {},
         {}},
        {"float digits",
         {},
         {{"a tenth", 0.1f},
          {"minus zero", -0.0f},
          {"zero", 0.0f},
          {"whole", 100.0f},
          {"small", 1e-5f},
          {"large", 1.5e17f},
          {"most", std::numeric_limits<float>::max()},
          {"least normal", std::numeric_limits<float>::min()},
          {"denormal", std::numeric_limits<float>::denorm_min()},
          {"negative", -2.75f},
          {"many digits", 123456.789f}},
         {}},
        {"escapes and multi-byte text",
         {{"\"quoted\" \\ key", 1}},
         {},
         {{"controls", controls},
          {"json in a string", R"({"stage":4,"planetId":1002,"path":"a\\b"})"},
          {"multi-byte", "指挥官 é \xf0\x9f\x9a\x80 \x7f end"},
          {"", ""},
          {controls, "a control in the key"}}},
        {"keys in the maps' order",
         {{"b", 2}, {"B", 1}, {"a", 3}, {"ab", 4}},
         {{"b", 2.0f}, {"a", 1.0f}},
         {{"zz", "1"}, {"z", "2"}, {"Z", "3"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestEngine test;
        auto& prefs = test.engine().prefs();
        prefs.setInt("gone", 1);  // written even when empty
        prefs.deleteKey("gone");
        for (const auto& [key, value] : c.ints) prefs.setInt(key, value);
        for (const auto& [key, value] : c.floats) prefs.setFloat(key, value);
        for (const auto& [key, value] : c.strings) prefs.setString(key, value);
        prefs.flush();

        // The library sorts object keys, so the parts come out as floats, ints, strings whatever
        // the order here, and dump() without arguments adds no spaces. It holds a float as a
        // double, so 0.1f is written as 0.10000000149011612, which still reads back as the same
        // float.
        const nlohmann::json json{{"ints", c.ints}, {"floats", c.floats}, {"strings", c.strings}};
        EXPECT_EQ(test.engine().dataFolder().read("preferences.json"), json.dump());
    }
}

// Sets preferences in its update and notes what the file held meanwhile.
class PreferenceSetter : public engine::Component {
public:
    // Both callbacks may stay empty, which does nothing, and may be replaced between ticks: that
    // is how a test chooses what the next frame sets.
    std::function<void(engine::Preferences&)> onUpdate;
    std::function<void(engine::Preferences&)> onPause;
    void update(float) override {
        if (onUpdate) onUpdate(engine().prefs());
    }
    void applicationPaused(bool paused) override {
        // Only a call with `paused` true runs the callback, so a return to the foreground sets
        // nothing.
        if (paused && onPause) onPause(engine().prefs());
    }
};

// A marker in place of the file shows whether the store wrote it since.
constexpr const char* kMarker = R"({"ints":{"marker":1},"floats":{},"strings":{}})";

TEST(Preferences, TheChangesOfAFrameAreOneWriteAtItsEndAndAnUnchangedStoreIsNotWritten) {
    TestEngine test;
    // Made before the watcher so that it updates first. The other way round, the watcher would
    // read the file before anything was set, and its check would prove nothing.
    auto& setter = test.engine().createObject("setter").addComponent<PreferenceSetter>();
    auto& watcher = test.engine().createObject("watcher").addComponent<PreferenceSetter>();
    std::optional<std::string> seenMidFrame;
    watcher.onUpdate = [&](engine::Preferences&) {
        seenMidFrame = test.engine().dataFolder().read("preferences.json");
    };
    test.engine().tick(engine::Engine::kHeadlessStep);  // started
    // Planted behind the back of the running store, which has already loaded and knows nothing of
    // "marker". A write replaces the whole file, so the marker goes with the first one.
    test.writeDataFile("preferences.json", kMarker);
    setter.onUpdate = [](engine::Preferences& prefs) {
        prefs.setInt("coins", 5);
        prefs.setFloat("volume", 0.5f);
        prefs.setString("planet", "1002");
    };
    test.engine().tick(engine::Engine::kHeadlessStep);
    EXPECT_EQ(seenMidFrame, kMarker) << "nothing written before the end of the frame";
    // All three values are there after one tick and no call to flush(), so the end of the frame
    // did the writing.
    EXPECT_EQ(test.engine().dataFolder().read("preferences.json"),
              R"({"floats":{"volume":0.5},"ints":{"coins":5},"strings":{"planet":"1002"}})");

    // The same values again, as the fight's autosave sets them every second: no write.
    test.writeDataFile("preferences.json", kMarker);
    // The setter's callback still runs in this tick, but each value equals the one held.
    test.engine().tick(engine::Engine::kHeadlessStep);
    EXPECT_EQ(test.engine().dataFolder().read("preferences.json"), kMarker);

    // A change and its undoing within one frame: no write either.
    setter.onUpdate = [](engine::Preferences& prefs) {
        // The last write held 5, so going from 5 to 6 and back leaves nothing to save. A flag
        // merely raised on each change would cause a write here; what counts is whether the
        // content differs at the end of the frame.
        prefs.setInt("coins", 6);
        prefs.setInt("coins", 5);
    };
    test.engine().tick(engine::Engine::kHeadlessStep);
    EXPECT_EQ(test.engine().dataFolder().read("preferences.json"), kMarker);
}

// Three ways out are tried, none with a call to flush(): pausing the application, ending the
// engine, and destroying a store that stands alone.
TEST(Preferences, GoingToTheBackgroundOrEndingWritesTheChanges) {
    TestEngine test;
    auto& setter = test.engine().createObject("setter").addComponent<PreferenceSetter>();
    setter.onPause = [](engine::Preferences& prefs) {
        prefs.setString("OfflineTime", "2026-03-14 09:00:00");
    };
    test.engine().tick(engine::Engine::kHeadlessStep);

    // No tick follows, so the write has to happen within this call, after the components were
    // told. A system may end an application in the background without giving it another frame.
    test.engine().setApplicationPaused(true);
    EXPECT_NE(test.engine().dataFolder().read("preferences.json").value_or("").find("OfflineTime"),
              std::string::npos);

    test.engine().prefs().setInt("coins", 9);  // outside a frame: written when the engine ends
    test.restart();
    EXPECT_EQ(test.engine().prefs().getInt("coins"), 9);
    {
        // A second store over the same folder, with no engine to end its frames. Leaving the block
        // destroys it, and that alone must write "gems".
        engine::Preferences own(test.engine().dataFolder());
        own.setInt("gems", 3);
    }
    EXPECT_NE(test.engine().dataFolder().read("preferences.json").value_or("").find("gems"),
              std::string::npos);
}

// What was read from a store holds while the version stays: it moves on every change of content, and on
// a store made anew (which may sit where a freed one was), never on a call that changes nothing.
TEST(Preferences, TheVersionMovesExactlyWhenWhatAStoreHoldsMayDiffer) {
    TestEngine test;
    // A pointer, not a reference, because the restart case has to aim it at the new store. The
    // lambdas capture it by reference, so the cases after that one act on the new store as well.
    engine::Preferences* prefs = &test.engine().prefs();
    prefs->setString("name", "Nova");
    struct Case {
        const char* name;
        std::function<void()> act;
        bool moves;
    };
    // The order matters, since each case starts from what the earlier ones left. "The same int"
    // needs coins at 1 from the case before it, and "a held key" needs coins still there. After
    // the restart the store holds name and volume, which deleteAll() removes, leaving the last
    // case an empty store.
    const Case cases[] = {
        {"a new key", [&] { prefs->setInt("coins", 1); }, true},
        {"the same int", [&] { prefs->setInt("coins", 1); }, false},
        {"another int", [&] { prefs->setInt("coins", 2); }, true},
        {"the same string", [&] { prefs->setString("name", "Nova"); }, false},
        {"another string", [&] { prefs->setString("name", "Vega"); }, true},
        {"a float", [&] { prefs->setFloat("volume", 0.5f); }, true},
        {"a refused float", [&] { prefs->setFloat("volume", std::nanf("")); }, false},
        {"a refused string", [&] { prefs->setString("name", "\xff"); }, false},
        {"a key not held", [&] { prefs->deleteKey("gems"); }, false},
        {"a held key", [&] { prefs->deleteKey("coins"); }, true},
        {"a write", [&] { prefs->flush(); }, false},
        {"a restart", [&] { test.restart(), prefs = &test.engine().prefs(); }, true},
        {"all of a store that holds keys", [&] { prefs->deleteAll(); }, true},
        {"all of an empty store", [&] { prefs->deleteAll(); }, false},
    };
    engine::LogCapture log;  // the refused values' errors
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The version is asked for without naming a store, so it also covers the change from one
        // store to another. Only equality is compared: how far it moves is left open.
        const uint64_t before = engine::PreferencesVersion::current();
        c.act();
        EXPECT_EQ(engine::PreferencesVersion::current() != before, c.moves);
    }
}

}  // namespace
