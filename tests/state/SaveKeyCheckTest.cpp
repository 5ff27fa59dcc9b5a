// The save key's check record: a wrong key is told from a damaged save, and nothing is touched then.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "SaveStoreSupport.h"
#include "state/SaveKeyCheck.h"

namespace {

using save_test::kTestKey;
// As long as kTestKey, 32 characters, so the cases vary which key sealed a file and not the key's
// length.
constexpr std::string_view kOtherKey = "abcdefghijklmnopqrstuvwxyz012345";

TEST(SaveKeyCheck, TellsAWrongKeyFromADamagedFile) {
    const auto sealed = [](std::string_view text, std::string_view key) {
        return RSAEncryption::Encrypt(text, key).value_or("");
    };
    struct Case {
        const char* name;
        // Empty means the file is not written at all, unlike "damaged", which is written as text
        // that was never sealed.
        std::optional<std::string> record;
        std::optional<std::string> save;  // PassedPlanet.json
        bool wrongKey;
    };
    // A record sealed with either key settles the answer, whatever the save was sealed with. The
    // save decides when the record is damaged or missing, and a save that is itself damaged is not
    // taken as a sign of a wrong key.
    const Case cases[] = {
        {"a record of this key", sealed(SaveKeyCheck::kText, kTestKey), sealed("[]", kOtherKey), false},
        {"a record of another key", sealed(SaveKeyCheck::kText, kOtherKey), sealed("[]", kTestKey), true},
        {"a damaged record, saves of this key", "damaged", sealed("[]", kTestKey), false},
        {"a damaged record, saves of another key", "damaged", sealed("[]", kOtherKey), true},
        {"no record, saves of another key", std::nullopt, sealed("[]", kOtherKey), true},
        {"no record, a damaged save", std::nullopt, "damaged", false},
        {"no record, no saves", std::nullopt, std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        save_test::SaveStore store;
        const auto& folder = store.game.engine().dataFolder();
        if (c.record) store.game.writeDataFile(SaveKeyCheck::kFileName, *c.record);
        if (c.save) store.game.writeDataFile("PassedPlanet.json", *c.save);
        engine::LogCapture log;

        const auto problem = SaveKeyCheck::Verify(folder);

        EXPECT_EQ(problem.has_value(), c.wrongKey) << problem.value_or("");
        // Both sides are optionals, so a save that was absent must stay absent.
        EXPECT_EQ(folder.read("PassedPlanet.json"), c.save) << "the saves are left for the loads";
        if (c.wrongKey) {
            EXPECT_NE(problem->find("the save key does not open the saves"), std::string::npos);
            EXPECT_EQ(folder.read(SaveKeyCheck::kFileName), c.record) << "nothing written";
            EXPECT_FALSE(folder.exists(std::string(SaveKeyCheck::kFileName) + ".bad-1"));
        } else {
            // A damaged or missing record is replaced by a good one. Comparing sealed texts works
            // because the same text and key seal to the same result.
            EXPECT_EQ(folder.read(SaveKeyCheck::kFileName), sealed(SaveKeyCheck::kText, kTestKey));
            // An empty optional is unequal to "damaged", so a missing record must leave no copy
            // behind.
            EXPECT_EQ(folder.exists(std::string(SaveKeyCheck::kFileName) + ".bad-1"), c.record == "damaged");
        }
    }
}

}  // namespace
