/*
 * Runs the data check in-process over an assets folder and judges it by its exit code and captured
 * text. One test gives it the shipped assets and wants each listed table reported with at least
 * one row. The other copies those assets to a scratch folder, spoils one cell and wants a failure
 * that says where the cell is.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "state/DataCheck.h"
#include "support/TestEngine.h"

namespace {

struct CheckRun {
    int exitCode;
    std::string output;
};

CheckRun Check(const std::filesystem::path& assets) {
    engine::EngineSettings settings;
    settings.assetsDir = assets;
    std::ostringstream out;
    const int code = RunDataCheck(std::move(settings), out);
    return {code, out.str()};
}

}  // namespace

TEST(DataCheck, ListsEveryTableWithItsRows) {
    const auto run = Check(testing_support::shippedAssets());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    for (const char* resource :
         {"Xml/文本表",        "Xml/Buff表",      "Xml/飞船装备",        "Xml/导弹资源表",
          "Xml/技能表",        "Xml/顾问表",      "Xml/飞船表",          "Xml/星球表",
          "Xml/飞机预制体",    "Xml/Tyrrak表",    "Xml/Tyrrak选项表",    "Xml/宝箱表",
          "Xml/成就表",        "Xml/事件触发表",  "Xml/事件行为表",      "Xml/图鉴表",
          "Json/AirshipEquip", "Json/SkillEquip", "Json/CounselorEquip", "Json/LogInReward"})
        EXPECT_TRUE(std::regex_search(run.output,
                                      std::regex(std::string("(^|\n)") + resource + ": [1-9][0-9]* rows\n")))
            << resource << " missing from\n"
            << run.output;
}

TEST(DataCheck, AMalformedStrictCellFailsNamingResourceRowAndAttribute) {
    const testing_support::TemporaryFolder scratch;
    const auto assets = scratch.path() / "assets";
    std::filesystem::copy(testing_support::shippedAssets(), assets, std::filesystem::copy_options::recursive);
    const auto table = assets / "Xml" / "Tyrrak表.xml";
    std::ifstream in(table);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    // The same path is opened for writing below, so the reader lets go of it first.
    in.close();
    // The third rank's gold is no number.
    size_t row = 0;
    // Starting at row + 1 steps past the previous hit, so three rounds end on the third "<row ",
    // the one the check must call row 3.
    for (int i = 0; i < 3; ++i) row = text.find("<row ", row + 1);
    // The searched text is six characters long, so + 6 lands on the first character of the value;
    // the replacement then stops before the closing quote and the XML stays well formed.
    const size_t gold = text.find("Gold=\"", row) + 6;
    text.replace(gold, text.find('"', gold) - gold, "12x");
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the check reads it.
    std::ofstream(table) << text;

    const auto run = Check(assets);
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.output.find("Xml/Tyrrak表: row 3: attribute \"Gold\""), std::string::npos) << run.output;
}
