/*
 * Pins RSAEncryption in two parts. The plain TEST cases pass the key with each call and check the
 * text form, padded AES-256-ECB written as Base64, against fixed answers, computed lengths and
 * input that must give nullopt. The SaveKey cases go through loadKey, whose result stays in static
 * state that key(), keyProblem() and the one-argument Encrypt read. That state outlives a test, so
 * a load has to run before a SaveKey case asks about the key.
 */
#include <gtest/gtest.h>

#include <string>

#include "SaveStoreSupport.h"
#include "state/RSAEncryption.h"

namespace {

using save_test::kTestKey;

struct KnownAnswer {
    const char* name;
    std::string_view plain;
    std::string_view cipher;
};

// Each cipher text is the output of
//   printf '%s' '<plain>' | openssl enc -aes-256-ecb -K <hex of kTestKey> -base64 -A
const KnownAnswer kKnownAnswers[] = {
    {"empty text: one padding block, 24 characters", "", "zKGJcn0+JLNUCgiokKlCUw=="},
    {"one block: two '=' of Base64 padding", R"({"_key":"3"})", "S3lz1tYtqg15X6nEK1WwlQ=="},
    {"two blocks: one '='", R"({"Key":"1001","Level":3})", "bDtsjj0TsgDPZG1WQOmLWO4qOUGx/vCFicqJiYI+pY0="},
    {"three blocks: no '='", R"(["1001","1002","1003","1004","1005","1006"])",
     "8GAw4AXSq9yUdL27f15S1eIyN05MhNHfgFgZeAM8Fks9KT0r83C6IYJeQx/RVtQa"},
    {"Chinese text", R"({"nickname":"星际指挥官"})", "pLYUYmnWAAW0MekznBT8zalnOn+V77MbB1Vf/ZpwO+A="},
};

TEST(RSAEncryption, MatchesOpensslBothWays) {
    for (const auto& c : kKnownAnswers) {
        SCOPED_TRACE(c.name);
        // Both calls return an optional; comparing it with a plain string turns a refusal into an
        // ordinary mismatch, where dereferencing nullopt would be undefined.
        EXPECT_EQ(RSAEncryption::Encrypt(c.plain, kTestKey), std::string(c.cipher));
        EXPECT_EQ(RSAEncryption::Decipher(c.cipher, kTestKey), std::string(c.plain));
    }
}

// The text grows by one character at the end of each pass, so its size equals length at the top of
// the loop.
TEST(RSAEncryption, RoundTripsEveryLengthAcrossBlockAndPaddingBoundaries) {
    std::string text;
    for (int length = 0; length <= 70; ++length) {
        SCOPED_TRACE(length);
        const auto cipher = RSAEncryption::Encrypt(text, kTestKey);
        ASSERT_TRUE(cipher);
        // Padding adds 1 to 16 bytes, hence the + 1: 15 characters give one block, 16 give two.
        // Base64 writes 4 characters for each started group of 3 bytes, so 16 bytes give 4 * (18 /
        // 3) = 24 and 32 bytes give 4 * (34 / 3) = 44.
        const std::size_t blocks = text.size() / 16 + 1;
        EXPECT_EQ(cipher->size(), 4 * ((16 * blocks + 2) / 3));
        EXPECT_EQ(cipher->find('\n'), std::string::npos);
        EXPECT_EQ(RSAEncryption::Decipher(*cipher, kTestKey), text);
        // Runs from '!' (33) to 'g' (103), so the text stays ASCII and Decipher's UTF-8 check
        // cannot refuse it.
        text += static_cast<char>('!' + length);
    }
}

TEST(RSAEncryption, EqualPlainRunsGiveEqualCipherRuns) {
    // 48 bytes are three AES blocks and exactly 64 Base64 characters, so ECB's repeats show in the text.
    const std::string run = R"({"_key":"1","_level":1,"_piece":0,"_isNew":true})";
    ASSERT_EQ(run.size(), 48u);
    const auto once = RSAEncryption::Encrypt(run, kTestKey);
    // 96 bytes and a padding block make 112 bytes, or 152 characters, so both substr ranges exist
    // and the padding lies behind them.
    const auto twice = RSAEncryption::Encrypt(run + run, kTestKey);
    ASSERT_TRUE(once && twice);
    EXPECT_EQ(twice->substr(0, 64), twice->substr(64, 64));
    EXPECT_EQ(twice->substr(0, 64), once->substr(0, 64));
    EXPECT_EQ(RSAEncryption::Encrypt(run + run, kTestKey), twice);
}

TEST(RSAEncryption, RefusesWhatDoesNotDecipher) {
    // Encrypt accepts bytes that are not UTF-8, so these two texts have proper Base64, key and
    // padding and can fail only at Decipher's UTF-8 check. C0 AF is a two-byte spelling of '/',
    // which UTF-8 permits only as the single byte 2F.
    const std::string notUtf8 = *RSAEncryption::Encrypt("\xff\xfe{}", kTestKey);
    const std::string overlong = *RSAEncryption::Encrypt("\xc0\xaf", kTestKey);
    // The text cut short has 40 characters, which decode to 30 bytes and so to no whole number of
    // 16-byte blocks. A wrong key is not recognised as such; it shows because this text deciphers
    // to bytes without valid padding.
    const struct {
        const char* name;
        std::string text;
        std::string_view key;
    } cases[] = {
        {"empty text", "", kTestKey},
        {"a character outside Base64", "zKGJcn0+JLNUCgio*KlCUw==", kTestKey},
        {"length not a multiple of four", "zKGJcn0+JLNUCgiokKlCUw=", kTestKey},
        {"'=' inside the text", "zKGJ=n0+JLNUCgiokKlCUw==", kTestKey},
        {"three '='", "zKGJcn0+JLNUCgiokKlCU===", kTestKey},
        {"cut short (not whole blocks)", "bDtsjj0TsgDPZG1WQOmLWO4qOUGx/vCFicqJiYI+", kTestKey},
        {"another key (padding check fails)",
         "bDtsjj0TsgDPZG1WQOmLWO4qOUGx/vCFicqJiYI+pY0=", "vutsrqponmlkjihgfedcba9876543210"},
        {"deciphers to bytes that are not UTF-8", notUtf8, kTestKey},
        {"deciphers to an overlong UTF-8 form", overlong, kTestKey},
        {"a key of 31 characters", "zKGJcn0+JLNUCgiokKlCUw==", kTestKey.substr(1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RSAEncryption::Decipher(c.text, c.key), std::nullopt);
    }
    // 31 and 33 characters are both refused: a key is neither filled up nor cut to length.
    EXPECT_EQ(RSAEncryption::Encrypt("{}", kTestKey.substr(1)), std::nullopt);
    EXPECT_EQ(RSAEncryption::Encrypt("{}", std::string(kTestKey) + "w"), std::nullopt);
}

// The save key setting: the environment variable, else the settings file of the assets.
class SaveKey : public ::testing::Test {
protected:
    // Members are built in this order and destroyed in reverse, so the variable is unset and the
    // log captured before the engine exists, and both outlast it.
    save_test::ScopedEnvironment noKeyVariable{RSAEncryption::kKeyVariable, std::nullopt};
    engine::LogCapture log;
    testing_support::TestEngine game;

    bool load() { return RSAEncryption::loadKey(game.engine().resources()); }
};

TEST_F(SaveKey, ComesFromTheSettingsFile) {
    game.writeAsset("Settings/save.json", save_test::settingsWithKey(kTestKey));
    EXPECT_TRUE(load());
    EXPECT_EQ(RSAEncryption::key(), kTestKey);
    EXPECT_EQ(RSAEncryption::Encrypt(""), RSAEncryption::Encrypt("", kTestKey));
}

TEST_F(SaveKey, EnvironmentVariableOverridesTheSettingsFile) {
    game.writeAsset("Settings/save.json", save_test::settingsWithKey(kTestKey));
    const std::string other = "abcdefghijklmnopqrstuvwxyz012345";
    // Destroyed before the fixture's own scope for the same variable, so the two nest. The
    // settings hold a usable key too, which makes this a test of precedence.
    save_test::ScopedEnvironment variable(RSAEncryption::kKeyVariable, other);
    EXPECT_TRUE(load());
    EXPECT_EQ(RSAEncryption::key(), other);
}

TEST_F(SaveKey, ShippedSettingsCarryAUsableKey) {
    testing_support::TestEngine::Options shipped;
    shipped.assetsDir = testing_support::shippedAssets();
    game.restart(shipped);
    EXPECT_TRUE(load());
    // Without the length check an empty key would pass, since the loop below would have nothing to
    // look at.
    EXPECT_EQ(RSAEncryption::key().size(), RSAEncryption::kKeyLength);
    for (const char c : RSAEncryption::key())
        EXPECT_TRUE((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) << c;
}

TEST_F(SaveKey, WrongOrMissingKeyIsOneErrorAndEverySaveAndLoadFailsLoudly) {
    const std::string shortKey = "0123456789abcdefghijklmnopqrstu";
    // A wrong variable does not fall back to the settings: set to 33 characters or to an empty
    // string, it fails although the file holds the right key. nullopt leaves the file or the
    // variable out.
    const struct {
        const char* name;
        std::optional<std::string> settings;
        std::optional<std::string> variable;
    } cases[] = {
        {"settings key too short", save_test::settingsWithKey(shortKey), std::nullopt},
        {"variable too long, settings right", save_test::settingsWithKey(kTestKey),
         std::string(kTestKey) + "x"},
        {"variable set but empty", save_test::settingsWithKey(kTestKey), std::string()},
        {"no settings file", std::nullopt, std::nullopt},
        {"settings without saveKey", R"({"key": "0123456789abcdefghijklmnopqrstuv"})", std::nullopt},
        {"settings not JSON", "saveKey=0123456789abcdefghijklmnopqrstuv", std::nullopt},
        {"saveKey not a string", R"({"saveKey": ["0123456789abcdefghijklmnopqrstuv"]})", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        game.restart();
        // Clears what an earlier row may have written; remove only returns false when the file is
        // not there.
        std::filesystem::remove(game.assetsDir() / "Settings" / "save.json");
        if (c.settings) game.writeAsset("Settings/save.json", *c.settings);
        save_test::ScopedEnvironment variable(RSAEncryption::kKeyVariable, c.variable);
        // Enciphered with an explicit key, so the file itself is good and only the missing loaded
        // key can stop the service from reading it.
        const std::string saved = *RSAEncryption::Encrypt("[]", kTestKey);
        game.writeDataFile("PassedPlanet.json", saved);
        log.clear();

        auto& service = game.engine().createObject("SaveService").addComponent<WriteReadDJsonData>();
        EXPECT_EQ(log.count("save key:"), 1);
        EXPECT_FALSE(RSAEncryption::keyUsable());
        EXPECT_FALSE(service.ForceSaveJson("[\"1001\"]", "PassedPlanet.json"));
        EXPECT_EQ(service.LoadJsonFromFile("PassedPlanet.json"), std::nullopt);
        // Still one: the failed save and load must not report the key problem again.
        EXPECT_EQ(log.count("save key:"), 1);
        EXPECT_TRUE(log.contains("保存文件失败:" + game.engine().dataFolder().pathOf("PassedPlanet.json")));
        EXPECT_TRUE(log.contains("no usable save key"));
        EXPECT_FALSE(log.contains("保存文件成功"));
        // Nothing was written or moved aside: the file waits for the right key.
        EXPECT_EQ(game.engine().dataFolder().read("PassedPlanet.json"), saved);
        EXPECT_FALSE(game.engine().dataFolder().exists("PassedPlanet.json.bad-1"));
        // The 31 characters of shortKey also begin the full-length literals in the table, so this
        // search finds those in the log as well.
        for (const auto& line : log.lines()) {
            EXPECT_EQ(line.find(shortKey), std::string::npos) << line;
        }
    }
}

TEST_F(SaveKey, TheProblemNamesTheSettingAndWhatIsWrong) {
    const struct {
        const char* name;
        std::string settings;
        std::string problem;
    } cases[] = {
        {"not a string", R"({"saveKey": 12345})", "Settings/save.json is not a string but a number"},
        {"short", save_test::settingsWithKey("0123456789"),
         "Settings/save.json is 10 characters long, not 32"},
        {"missing", "{}", "Settings/save.json is missing or empty"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row overwrites the file without a restart, so load() has to read it afresh.
        game.writeAsset("Settings/save.json", c.settings);
        EXPECT_FALSE(load());
        EXPECT_NE(RSAEncryption::keyProblem().find(c.problem), std::string::npos)
            << RSAEncryption::keyProblem();
        EXPECT_NE(RSAEncryption::keyProblem().find("set IDLESHOOTER_SAVE_KEY, or \"saveKey\" of "
                                                   "assets/Settings/save.json, to the 32-character key"),
                  std::string::npos);
    }
    game.writeAsset("Settings/save.json", save_test::settingsWithKey(kTestKey));
    EXPECT_TRUE(load());
    // A successful load must also clear the problem left by the failed ones.
    EXPECT_EQ(RSAEncryption::keyProblem(), "");
}

}  // namespace
