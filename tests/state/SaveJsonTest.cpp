/*
 * Pins how records become save text and back. SAVE_JSON_RECORD lists a struct's fields,
 * savejson::write turns a value into a JSON object of the library, savejson::dump writes the same
 * text directly, and parseRecord reads text into an existing value. Reading is all or nothing:
 * text that does not fit throws and leaves the target as it was. The last test holds dump to the
 * text that write gives, so a change to one has to be matched in the other.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "state/SaveJson.h"
#include "state/UserDataStruct.h"

namespace {

// The numbers have gaps, so a test can tell a saved enum value from its position: Storm is written
// as 7, not 2.
enum class Kind { None = 0, Laser = 3, Storm = 7 };

// Most defaults differ from zero or empty, so a default that was kept can be told from a field
// that was cleared.
struct Sample {
    std::string _key = "1";
    int _level = 1;
    bool _isNew = true;
    int64_t gold = 0;
    std::vector<Kind> slots = {Kind::None};
    std::map<int, bool> claimed;
};
SAVE_JSON_RECORD(Sample, _key, _level, _isNew, gold, slots, claimed)

std::string saved(const auto& value) {
    return savejson::write(value).dump();
}

TEST(SaveJson, RecordIsItsFieldsInDeclarationOrderCompact) {
    Sample sample;
    sample._key = "1001";
    sample.gold = 9007199254740993;  // 2^53 + 1: lost if the integer ever passed through a double
    sample.slots = {Kind::Storm, Kind::Laser};
    // Given out of order on purpose. The text has 7 before 1001, the order of integers; sorted as
    // strings, "1001" would come first.
    sample.claimed = {{1001, true}, {7, false}};
    const std::string text = saved(sample);
    EXPECT_EQ(text, R"({"_key":"1001","_level":1,"_isNew":true,"gold":9007199254740993,"slots":[7,3],)"
                    R"("claimed":{"7":false,"1001":true}})");

    Sample loaded;
    ASSERT_TRUE(savejson::parseRecord(text, loaded));
    EXPECT_EQ(loaded.gold, sample.gold);
    // The new record starts with one slot, so equality also shows that reading replaces a list and
    // does not append to it.
    EXPECT_EQ(loaded.slots, sample.slots);
    EXPECT_EQ(loaded.claimed, sample.claimed);
}

TEST(SaveJson, IntKeyedDictionaryRoundTripsThroughStringKeys) {
    std::map<int, Sample> byId;
    byId[1001]._level = 4;
    byId[-1]._key = "locked";
    const std::string text = saved(byId);
    EXPECT_EQ(text.substr(0, 6), R"({"-1":)");
    // The entry 5 must be gone after reading, leaving the two entries of the text.
    std::map<int, Sample> loaded = {{5, Sample{}}};
    ASSERT_TRUE(savejson::parseRecord(text, loaded));
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_EQ(loaded[1001]._level, 4);
    EXPECT_EQ(loaded[-1]._key, "locked");

    // Trailing letters, an empty key, a number beyond int, and the list of pairs that the library
    // itself uses for maps with integer keys.
    for (const char* bad :
         {R"({"1001x":true})", R"({"":true})", R"({"99999999999":true})", R"([[1001,true]])"}) {
        std::map<int, bool> flags = {{1, true}};
        EXPECT_ANY_THROW(savejson::parseRecord(bad, flags)) << bad;
        EXPECT_EQ(flags, (std::map<int, bool>{{1, true}})) << bad;
    }
}

TEST(SaveJson, ReadingOverwritesOnlyTheKeysPresent) {
    const struct {
        const char* name;
        const char* json;
        std::string key;
        int level;
    } cases[] = {
        {"no keys: every default kept", "{}", "1", 1},
        {"a missing key keeps its default", R"({"_level":5})", "1", 5},
        {"unknown keys are ignored, names are case-sensitive", R"({"_level":5,"_Key":"x","extra":[1,{}]})",
         "1", 5},
        {"a null value keeps the default", R"({"_key":null,"_level":2})", "1", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh record for each row, so no value read by an earlier row can pass for a default.
        Sample sample;
        ASSERT_TRUE(savejson::parseRecord(c.json, sample));
        EXPECT_EQ(sample._key, c.key);
        EXPECT_EQ(sample._level, c.level);
        EXPECT_TRUE(sample._isNew);
        EXPECT_EQ(sample.slots, std::vector<Kind>{Kind::None});
    }
}

TEST(SaveJson, NullOrAnotherShapeLeavesTheRecordUntouched) {
    Sample sample;
    sample._level = 9;
    // The text null is reported by false, while malformed or ill-fitting text throws.
    EXPECT_FALSE(savejson::parseRecord("null", sample));
    // Numbers a field cannot hold (the fuzzer found the float one) are not the record either.
    for (const char* bad :
         {R"({"_level":"high"})", R"({"_level":3,"slots":{"0":1}})", "[]", "{", R"({"_level":6.66667e+25})",
          R"({"_level":2.5})", R"({"_level":4294967296})", R"({"gold":18446744073709551615})",
          R"({"slots":[3,1e300]})", R"({"claimed":{"1":2}})"}) {
        EXPECT_ANY_THROW(savejson::parseRecord(bad, sample)) << bad;
        EXPECT_EQ(sample._level, 9) << bad;
    }
}

TEST(SaveJson, UserDataStructMapsTheSocialLoginKeys) {
    UserDataStruct user;
    ASSERT_TRUE(savejson::parseRecord(
        R"({"country":"CN","language":"zh","picURL":"https://p/1.png","email":"a@b.c","nickname":"星","id":"77"})",
        user));
    // Not among the login keys, so it is set by hand. The saved text follows the struct's field
    // order, not that of the input, and the input's id is absent from it.
    user.picLocalPath = "/data/UserIcon.z";
    EXPECT_EQ(
        saved(user),
        R"({"nickname":"星","email":"a@b.c","picURL":"https://p/1.png","picLocalPath":"/data/UserIcon.z",)"
        R"("language":"zh","country":"CN"})");
}

// Every kind of value a saved record holds, for the direct text.
struct Everything {
    std::string text;
    int level = 0;
    int64_t gold = 0;
    uint64_t big = 0;
    bool flag = false;
    Kind kind = Kind::None;
    float share = 0.0f;
    double rate = 0.0;
    engine::DateTime when;
    std::vector<Sample> list;
    std::map<int, Sample> byId;
    // For example {{1, 2}, {-5, 6}} becomes [[-5,6],[1,2]], while byId, a field of the record
    // itself, gets string keys.
    std::vector<std::map<int, int>> nested;  // the library writes these maps as pairs
    std::map<int, std::vector<float>> floats;
};
SAVE_JSON_RECORD(Everything, text, level, gold, big, flag, kind, share, rate, when, list, byId, nested,
                 floats)

TEST(SaveJson, TheDirectTextIsTheLibrarysTextByteForByte) {
    Everything empty;
    Everything full;
    full.text = "plain ASCII, with spaces ~";
    // Written as a subtraction because 2147483648 does not fit an int, so negating it would not be
    // an int expression.
    full.level = -2147483647 - 1;
    full.gold = 9007199254740993;
    full.big = 18446744073709551615u;
    full.flag = true;
    full.kind = Kind::Storm;
    // The library holds floats as doubles, so this prints as 0.10000000149011612 and the direct
    // text has to widen it in the same way.
    full.share = 0.1f;
    full.rate = 1e300;
    full.when = *engine::DateTime::parse("2026-03-14 09:00:00.250");
    full.list = {Sample{}, Sample{}};
    full.list[1].claimed = {{-3, true}, {12, false}};
    full.byId[-1]._key = "locked";
    full.byId[1001].slots = {};
    full.nested = {{}, {{1, 2}, {-5, 6}}};
    full.floats = {{1, {0.5f, -0.0f, 3.0f}}, {2, {}}};
    const struct {
        const char* name;
        std::string text;
    } texts[] = {
        {"quote and backslash", "say \"hi\" \\ bye"},
        {"control characters", std::string("tab\t new\n cr\r bell\x01 nul") + '\0'},
        {"delete and non-ASCII", "\x7f 星 é"},
    };
    auto expectSame = [](const auto& value) {
        EXPECT_EQ(savejson::dump(value), savejson::write(value).dump());
    };
    expectSame(empty);
    expectSame(full);
    expectSame(full.byId);
    expectSame(std::vector<Everything>{empty, full});
    // An empty map at the top level has no entry to show its shape, so it is compared separately.
    expectSame(std::map<int, Everything>{});
    for (const auto& c : texts) {
        SCOPED_TRACE(c.name);
        full.text = c.text;
        expectSame(full);
    }
    // The library throws when it dumps a string that is not UTF-8; the direct writer must refuse
    // it too instead of producing text.
    full.text = "not UTF-8: \xff";
    EXPECT_ANY_THROW(savejson::write(full).dump());
    EXPECT_ANY_THROW(savejson::dump(full));
}

}  // namespace
