/*
 * Checks the save service against the real files of a SaveStore: what a saved record looks like on
 * disk, what a load gives when the file is missing or damaged, and what is left after a failed
 * write. The tests write or read the data folder directly and compare it with JSON enciphered
 * under the test key, then go through the service to see the same content from the game's side.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "SaveStoreSupport.h"
#include "state/UserDataStruct.h"
#include "state/WriteReadDJsonData.h"

namespace {

using save_test::kTestKey;

// The tests compare this result with the file on disk, which works only as long as Encrypt gives
// the same text for the same input and key.
std::string enciphered(std::string_view json) {
    return *RSAEncryption::Encrypt(json, kTestKey);
}

// The nickname is not empty, so a record left alone by a failed load differs from one overwritten
// with blank fields.
UserDataStruct defaults() {
    UserDataStruct user;
    user.nickname = "default";
    return user;
}

TEST(WriteReadDJsonData, SavesTheEnvelopeAndRestoresItAfterARestart) {
    save_test::SaveStore store;
    UserDataStruct user = defaults();
    user.nickname = "星际指挥官";
    user.country = "CN";
    ASSERT_TRUE(store.service->SaveRecord("User.json", user));

    // Empty fields are written too, and the field order is part of the comparison.
    const std::string json =
        R"({"nickname":"星际指挥官","email":"","picURL":"","picLocalPath":"","language":"","country":"CN"})";
    EXPECT_EQ(store.dataFile("User.json"), enciphered(json));
    EXPECT_TRUE(store.log.contains("保存文件成功:" + store.path("User.json")));

    store.restart();
    UserDataStruct loaded = defaults();
    EXPECT_TRUE(store.service->LoadRecord("User.json", loaded));
    EXPECT_EQ(loaded.nickname, "星际指挥官");
    EXPECT_EQ(loaded.country, "CN");
    EXPECT_TRUE(store.log.contains("User.json数据读取成功"));
    EXPECT_EQ(store.service->LoadJsonFromFile("User.json"), json);
}

TEST(WriteReadDJsonData, UnreadableFilesGiveDefaultsAndAreKeptAside) {
    // The truncated case cuts the last four characters from this text, one Base64 group.
    const std::string valid = enciphered(R"({"nickname":"kept"})");
    // A missing file, an empty one and a JSON null hold nothing worth keeping and are not set
    // aside, though the load still returns false. Null is even logged as read successfully.
    const struct {
        const char* name;
        std::optional<std::string> content;  // nothing: no file
        const char* logged;
        bool keptAside;
    } cases[] = {
        {"missing", std::nullopt, "文件不存在", false},
        {"empty", "", "User.json文件内无数据", false},
        {"JSON null", enciphered("null"), "User.json数据读取成功", false},
        {"not Base64", "this is not a save file", "does not decipher", true},
        {"truncated", valid.substr(0, valid.size() - 4), "does not decipher", true},
        {"enciphered under another key",
         *RSAEncryption::Encrypt(R"({"nickname":"x"})", "vutsrqponmlkjihgfedcba9876543210"),
         "does not decipher", true},
        {"deciphers to bytes that are not UTF-8", enciphered("{\"nickname\":\"\xff\"}"), "does not decipher",
         true},
        {"deciphers to text that is not JSON", enciphered(R"({"nickname":)"), "parse error", true},
        {"JSON of another shape", enciphered(R"(["1001"])"), "expected an object", true},
        {"a field of the wrong type", enciphered(R"({"nickname":5})"), "type must be string", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        save_test::SaveStore store;
        // Nothing means that no file is written, unlike "", which creates an empty one.
        if (c.content) store.game.writeDataFile("User.json", *c.content);
        store.log.clear();

        UserDataStruct user = defaults();
        EXPECT_FALSE(store.service->LoadRecord("User.json", user));
        EXPECT_EQ(user.nickname, "default");
        EXPECT_TRUE(store.log.contains(c.logged));
        if (!c.keptAside) {
            EXPECT_FALSE(store.game.engine().dataFolder().exists("User.json.bad-1"));
            continue;
        }
        // The damaged file is moved, not copied, so its old name is free for the next save.
        EXPECT_FALSE(store.game.engine().dataFolder().exists("User.json"));
        EXPECT_EQ(store.dataFile("User.json.bad-1"), c.content);
        EXPECT_TRUE(store.log.contains("kept as User.json.bad-1"));
        // The owner's next save leaves the kept file alone.
        ASSERT_TRUE(store.service->SaveRecord("User.json", user));
        EXPECT_EQ(store.dataFile("User.json.bad-1"), c.content);
    }
}

TEST(WriteReadDJsonData, AFailedWriteIsLoggedAsAFailureAndLeavesTheOldFile) {
    save_test::SaveStore store;
    ASSERT_TRUE(store.service->ForceSaveJson(R"(["1001"])", "PassedPlanet.json"));
    // The raw file content, to show later that the failed write did not touch a single byte.
    const auto before = store.dataFile("PassedPlanet.json");
    // A folder where the temporary file must go makes the write fail, also for root.
    std::filesystem::create_directory(store.path("PassedPlanet.json") + ".tmp");
    store.log.clear();

    EXPECT_FALSE(store.service->ForceSaveJson(R"(["1001","1002"])", "PassedPlanet.json"));
    EXPECT_TRUE(store.log.contains("保存文件失败:" + store.path("PassedPlanet.json")));
    EXPECT_FALSE(store.log.contains("保存文件成功"));
    EXPECT_EQ(store.dataFile("PassedPlanet.json"), before);
    EXPECT_EQ(store.service->LoadJsonFromFile("PassedPlanet.json"), R"(["1001"])");
}

}  // namespace
