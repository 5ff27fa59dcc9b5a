/*
 * Runs the idleshooter program headless as a child process and checks its printed lines, its exit
 * status and the files it leaves. Most tests prepare a temporary data folder, start the program
 * through Play, which expects success and parses the summary line, and pick out other lines with
 * Matches. Tests of refused starts call RunProgram directly and search standard error. State
 * passes from one run to the next through the data folder, so a second Play on the same folder
 * stands for the player's next launch.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "engine/files/DataFolder.h"
#include "engine/files/DataFolderLock.h"
#include "engine/files/Preferences.h"
#include "engine/files/Resources.h"
#include "platform/AnalyticsService.h"
#include "state/LoadPassedPlanetRecord.h"
#include "state/RSAEncryption.h"
#include "state/ReadChestManage.h"
#include "state/ReadSkillManage.h"
#include "state/SaveKeyCheck.h"
#include "state/StartupScene.h"
#include "state/UnlockDFManager.h"
#include "support/TestEngine.h"

namespace {

namespace fs = std::filesystem;

// Holds the figures of the summary line that the tests compare. The line also counts airships,
// skills and counselors, which Play matches but drops.
struct Summary {
    long long gold = 0;
    int diamonds = 0;
    int planet = 0;
    int passed = 0;
    int rank = 0;
    int chests = 0;
};

// One run of the program: its output lines and its summary line.
struct ProgramRun {
    std::vector<std::string> lines;
    // Stays empty when no line matched. Play reports that as a failure but still returns the run,
    // so a test asserts on it before reading through it.
    std::optional<Summary> summary;

    // Game times at which the output shows an offline-earnings offer.
    std::vector<double> OfflineOffers() const {
        // The padding blanks stay outside the group, so "[  30.5s] offline earnings: 120 gold
        // offered" yields 30.5. Being static, the expression is compiled once.
        static const std::regex offer(R"(^\[ *([0-9.]+)s\] offline earnings: [0-9]+ gold offered$)");
        std::vector<double> times;
        std::smatch match;
        for (const auto& line : lines)
            if (std::regex_match(line, match, offer)) times.push_back(std::stod(match[1]));
        return times;
    }
};

// What the program printed and how it ended.
struct Ended {
    int status = -1;  // the exit status, or -1 when it did not exit normally
    std::string out;
    std::string err;
};

// A file that cannot be opened reads as an empty string, so a caller that must tell missing from
// empty checks for existence itself.
std::string ReadAll(const fs::path& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Runs `idleshooter --headless <arguments>` with `environment` (assignments such as VAR=value) before it.
Ended RunProgram(const fs::path& scratch, const std::string& arguments, const std::string& environment = "") {
    // Each run in the same scratch folder overwrites these two files, which is why their text is
    // read into the result before returning.
    const fs::path out = scratch / "stdout.txt";
    const fs::path err = scratch / "stderr.txt";
    // The assignments stand before the quoted program path, so the shell sets them for this
    // command alone. The two streams go to separate files so that tests can tell play lines from
    // warnings.
    const std::string command = environment + " \"" + std::string(IDLESHOOTER_PROGRAM) + "\" --headless " +
                                arguments + " > \"" + out.string() + "\" 2> \"" + err.string() + "\"";
    // std::system returns a wait status, not an exit code, so the code has to be unpacked from it.
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadAll(out), ReadAll(err)};
}

// The paths are quoted for the shell, and the text ends in a blank so that callers can append
// their own arguments directly.
std::string FolderArguments(const fs::path& dataDir) {
    return "--data-dir \"" + dataDir.string() + "\" --assets \"" + testing_support::shippedAssets().string() +
           "\" ";
}

// Runs `idleshooter --headless` over the data folder with the shipped design tables.
ProgramRun Play(const fs::path& dataDir, const std::string& arguments) {
    // The parent folder takes the captured output, which keeps it out of the data folder whose
    // contents some tests compare. The parent must already exist, because the shell opens the
    // output files before the program starts and could create the data folder.
    const Ended ended = RunProgram(dataDir.parent_path(), FolderArguments(dataDir) + arguments);
    EXPECT_EQ(ended.status, 0) << arguments << "\n" << ended.err;

    static const std::regex summary(
        R"(^summary: gold=(-?[0-9]+) diamonds=(-?[0-9]+) planet=([0-9]+) passed=([0-9]+) rank=([0-9]+) airships=([0-9]+) skills=([0-9]+) counselors=([0-9]+) chests=([0-9]+)$)");
    ProgramRun run;
    std::istringstream file(ended.out);
    for (std::string line; std::getline(file, line);) {
        std::smatch match;
        if (std::regex_match(line, match, summary)) {
            EXPECT_FALSE(run.summary) << "a second summary line";
            // Groups 6 to 8 are the airship, skill and counselor counts, so the chests come from
            // group 9. A new field in the line shifts these numbers.
            run.summary = Summary{std::stoll(match[1]), std::stoi(match[2]), std::stoi(match[3]),
                                  std::stoi(match[4]),  std::stoi(match[5]), std::stoi(match[9])};
        }
        run.lines.push_back(line);
    }
    EXPECT_TRUE(run.summary) << "no summary line";
    // The position matters beyond this check: the autoplay test finds the totals line by counting
    // back from the summary.
    EXPECT_TRUE(!run.lines.empty() && run.lines.back().starts_with("summary: ")) << "the summary is not last";
    return run;
}

// A data folder in which planet 1001 is conquered and 1002 is under attack, as a player leaves the game.
fs::path SeedConqueredPlanet(const fs::path& root) {
    const fs::path dataDir = root / "data";
    fs::create_directories(dataDir);
    // Encrypt takes no key argument, so the key has to be loaded first. It comes from the same
    // assets folder that Play hands to the program, so the program can open what is written here.
    EXPECT_TRUE(RSAEncryption::loadKey(engine::Resources(testing_support::shippedAssets())));
    const auto passed = RSAEncryption::Encrypt(R"(["1001"])");
    EXPECT_TRUE(passed);
    const engine::DataFolder folder(dataDir, false);
    // If the encryption failed, the check above has already reported it; value_or keeps the helper
    // from throwing on the empty result.
    EXPECT_TRUE(folder.write(LoadPassedPlanetRecord::kPassedPlanetFile, passed.value_or("")));
    engine::Preferences prefs(folder);
    // The last planet is stored as a number and the current one as a string. SeedFight writes the
    // same types, and both helpers have to follow the program if either changes.
    prefs.setInt("LastPlanetID", 1001);
    prefs.setString("CurrentPlanetID", "1002");
    prefs.setInt("FirstGame", 1);  // the first battle is behind
    return dataDir;
}

TEST(HeadlessRun, ASecondRunHoursLaterPaysTheOfflineEarnings) {
    const testing_support::TemporaryFolder root;
    const fs::path data = SeedConqueredPlanet(root.path());

    const ProgramRun first = Play(data, "--seconds 60 --now 2026-03-14T09:00:00");
    // Only the clock differs from the first run. That run covered one minute from 09:00, so nearly
    // two hours lie between the two, and only this start has time away to pay for.
    const ProgramRun second = Play(data, "--seconds 60 --now 2026-03-14T11:00:00");

    ASSERT_TRUE(first.summary && second.summary);
    EXPECT_TRUE(first.OfflineOffers().empty());
    EXPECT_EQ(second.OfflineOffers().size(), 1u);
    EXPECT_GT(second.summary->gold, first.summary->gold);
    for (const ProgramRun* run : {&first, &second}) {
        EXPECT_EQ(run->summary->planet, 1002);
        EXPECT_EQ(run->summary->passed, 1);
    }

    // Each start reports the planet under attack.
    const auto analytics = engine::DataFolder(data, false).read(JsonLinesAnalytics::kFileName);
    ASSERT_TRUE(analytics);
    std::istringstream lines(*analytics);
    const nlohmann::json start = {{"level", "1002"}, {"status", "start"}};
    int starts = 0;
    for (std::string line; std::getline(lines, line);) {
        ASSERT_TRUE(nlohmann::json::accept(line)) << line;
        // Compares the whole object, so a record with a further field would not count. The result
        // adds 0 or 1; two runs with two reports each make the 4 expected below.
        starts += nlohmann::json::parse(line) == start;
    }
    EXPECT_EQ(starts, 4) << "each run: the hub's report of the restored planet, then the battle's start";
}

TEST(HeadlessRun, ReturningFromTheBackgroundPaysTheTimeAway) {
    const testing_support::TemporaryFolder root;
    const ProgramRun run =
        Play(SeedConqueredPlanet(root.path()), "--seconds 60 --now 2026-03-14T09:00:00 --away 30:600");

    const auto offers = run.OfflineOffers();
    ASSERT_EQ(offers.size(), 1u);
    // The absence of 600 s begins at game time 30, so an offer made at the start of the run would
    // fail here.
    EXPECT_GT(offers[0], 30);
}

// The lines of a run that match `pattern`, as their first captured group.
std::vector<std::string> Matches(const ProgramRun& run, const std::string& pattern) {
    // The pattern must cover everything after the time stamp. The prefix has no group of its own,
    // so the pattern's first group is number 1. Literal parentheses need escaping, and
    // alternatives need a group around them, or the prefix and the end anchor would each bind to
    // only one of them.
    const std::regex line("^\\[ *[0-9.]+s\\] " + pattern + "$");
    std::vector<std::string> found;
    std::smatch match;
    // Without a group in the pattern the match has size 1 and the whole line is returned, time
    // stamp included. The conquest times of the airship test are read that way.
    for (const auto& text : run.lines)
        if (std::regex_match(text, match, line)) found.push_back(match.size() > 1 ? match[1].str() : text);
    return found;
}

// A data folder in which every planet before `planet` is conquered and `planet` is under attack, its
// fight saved as `stage` (a StageData record without its planet id).
fs::path SeedFight(const fs::path& root, int planet, const std::string& stage) {
    const fs::path dataDir = root / "data";
    fs::create_directories(dataDir);
    EXPECT_TRUE(RSAEncryption::loadKey(engine::Resources(testing_support::shippedAssets())));
    nlohmann::json passed = nlohmann::json::array();
    // Planet ids run in sequence from 1001: for planet 1003 the record lists 1001 and 1002, and
    // for 1001 it stays an empty array.
    for (int id = 1001; id < planet; ++id) passed.push_back(std::to_string(id));
    const auto record = RSAEncryption::Encrypt(passed.dump());
    const engine::DataFolder folder(dataDir, false);
    EXPECT_TRUE(folder.write(LoadPassedPlanetRecord::kPassedPlanetFile, record.value_or("")));
    engine::Preferences prefs(folder);
    prefs.setInt("FirstGame", 1);
    prefs.setInt("LastPlanetID", planet - 1);
    prefs.setString("CurrentPlanetID", std::to_string(planet));
    // The stage text goes between the braces and the planet id is added with a leading comma. It
    // must therefore be a non-empty list of fields without braces or a trailing comma, such as
    // "stage":4,"lastTime":0.
    prefs.setString("StageData", "{" + stage + R"(,"planetId":)" + std::to_string(planet) + "}");
    return dataDir;
}

// The same with `planet` on its last hull point, so the first tap conquers it.
fs::path SeedLastHullPoint(const fs::path& root, int planet) {
    // Stage 4 is the conquest. With the shield fields at 0 as well, nothing stands between the
    // first tap and the hull.
    return SeedFight(root, planet,
                     R"("stage":4,"shieldLevel":0,"shieldNum":0,"healthNum":1,"reSoldier":0,"lastTime":0)");
}

TEST(HeadlessRun, TappingConquersTheChainedPlanetsThenTheMapsPickAndTheNextRunGoesOnFromIt) {
    const testing_support::TemporaryFolder root;
    // Nothing is seeded here: the first run creates the folder and begins as a new player on 1001.
    const fs::path data = root.path() / "data";
    const ProgramRun first = Play(data, "--seconds 232 --taps-per-second 6 --now 2026-03-14T09:00:00");
    ASSERT_TRUE(first.summary);
    EXPECT_EQ(first.summary->passed, 4);
    EXPECT_EQ(Matches(first, "loading: .+").size(), 1u);
    EXPECT_EQ(Matches(first, "main scene loaded; the loading bar stood at ([0-9]+)%"),
              std::vector<std::string>{"39"});
    // The vectors are compared in order, so using this list for both the conquests and the panels
    // shows that each conquest brings one panel and that none is skipped or repeated.
    const std::vector<std::string> chain{"1001", "1002", "1003", "1004"};
    EXPECT_EQ(Matches(first, "planet ([0-9]+) conquered \\([0-9]+ passed\\)"), chain);
    EXPECT_EQ(Matches(first, "victory panel: planet ([0-9]+) conquered"), chain);
    // The pattern has to reach the end of the line, so the later "next planet: 1005, chosen on the
    // conquest map" is not among these. The first three conquests lead straight on; the map opens
    // only after 1004.
    EXPECT_EQ(Matches(first, "next planet: ([0-9]+)"), (std::vector<std::string>{"1002", "1003", "1004"}));
    EXPECT_EQ(Matches(first, "conquest map: galaxy ([0-9]+)"), std::vector<std::string>{"1"});
    EXPECT_EQ(Matches(first, "travel: planet ([0-9]+) tapped on the map of galaxy 1"),
              std::vector<std::string>{"1005"});
    EXPECT_EQ(Matches(first, "travel: close-up of planet ([0-9]+)"), std::vector<std::string>{"1005"});
    EXPECT_EQ(Matches(first, "next planet: ([0-9]+), chosen on the conquest map"),
              std::vector<std::string>{"1005"});
    // Four lines for four conquered planets: the run has to end before the last shield layer of
    // 1005 breaks. A change in tap damage or in the length of the run can upset this count.
    EXPECT_EQ(Matches(first, "shield layer broken, 0 left").size(), 4u);

    const ProgramRun second = Play(data, "--seconds 5 --now 2026-03-14T09:05:00");
    ASSERT_TRUE(second.summary);
    // Five seconds without taps conquer nothing, so the second run has to report the same progress
    // and open on the planet where the first one stopped.
    EXPECT_EQ(second.summary->passed, first.summary->passed);
    EXPECT_EQ(second.summary->planet, first.summary->planet);
    EXPECT_EQ(Matches(second, "stage: approach \\(planet ([0-9]+)\\)"),
              std::vector<std::string>{std::to_string(first.summary->planet)});
}

// A run that ends while the victory panel of 1004 waits for its press leaves no planet under attack (and
// prints no stage line for none); the next run still has a battle, on the planet after 1004.
TEST(HeadlessRun, ARunEndedOnAVictoryPanelFrom1004OnIsFollowedByARunWithABattle) {
    const testing_support::TemporaryFolder root;
    const fs::path data = SeedLastHullPoint(root.path(), 1004);
    // The next button shows 5 s after the conquest; the run ends before its press.
    const ProgramRun panel = Play(data, "--seconds 7.5 --taps-per-second 6 --now 2026-03-14T09:00:00");
    EXPECT_EQ(Matches(panel, "planet ([0-9]+) conquered \\([0-9]+ passed\\)"),
              std::vector<std::string>{"1004"});
    EXPECT_EQ(Matches(panel, "victory panel: planet ([0-9]+) conquered"), std::vector<std::string>{"1004"});
    EXPECT_EQ(Matches(panel, "victory: on to the next planet").size(), 1u);
    // The map would follow the press of the panel's button. Its absence confirms that the run
    // stopped in the state this test is about.
    EXPECT_TRUE(Matches(panel, "conquest map: .*").empty());
    EXPECT_TRUE(Matches(panel, "stage: .*\\(planet 0\\).*").empty()) << "no stage line for no planet";
    ASSERT_TRUE(panel.summary);
    EXPECT_EQ(panel.summary->planet, 0) << "the run ended before the panel was pressed";

    const ProgramRun next = Play(data, "--seconds 3 --now 2026-03-14T09:05:00");
    ASSERT_TRUE(next.summary);
    // The exact planet is left open: it may not be 0 or 1004, and the stage line below has to name
    // the same planet as the summary.
    EXPECT_NE(next.summary->planet, 0);
    EXPECT_NE(next.summary->planet, 1004);
    EXPECT_EQ(Matches(next, "stage: approach \\(planet ([0-9]+)\\)"),
              std::vector<std::string>{std::to_string(next.summary->planet)});
}

// The first galaxy lacks only 1012, on its last hull point: the run conquers it, watches the galaxy's
// occupation and goes on into the second galaxy, whose first planet it taps.
TEST(HeadlessRun, ConqueringAGalaxysLastPlanetLeadsIntoTheNextGalaxy) {
    const testing_support::TemporaryFolder root;
    const fs::path data = SeedLastHullPoint(root.path(), 1012);
    const ProgramRun run = Play(data, "--seconds 40 --taps-per-second 6 --now 2026-03-14T09:00:00");
    EXPECT_EQ(Matches(run, "planet ([0-9]+) conquered \\([0-9]+ passed\\)"),
              std::vector<std::string>{"1012"});
    // The map opens on the finished galaxy first, where the occupation is shown, and then on the
    // second one, so the order of the two entries counts.
    EXPECT_EQ(Matches(run, "conquest map: galaxy ([0-9]+)"), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(Matches(run, "galaxy ([0-9]+) occupied"), std::vector<std::string>{"1"});
    EXPECT_EQ(Matches(run, "travel: planet ([0-9]+) tapped on the map of galaxy 2"),
              std::vector<std::string>{"1013"});
    EXPECT_EQ(Matches(run, "next planet: ([0-9]+), chosen on the conquest map"),
              std::vector<std::string>{"1013"});
    ASSERT_TRUE(run.summary);
    // Eleven planets, 1001 to 1011, come from the seed, and 1012 is the one conquered in this run.
    EXPECT_EQ(run.summary->passed, 12);
}

TEST(HeadlessRun, AutoplayShootsTheTutorialTransportForItsChestAndAFailedConquestShowsItsRescueLanding) {
    {
        // The inner block gives the first scene its own folder, which is gone before the second
        // scene creates another under the same name.
        const testing_support::TemporaryFolder root;
        // The third planet's shields: its transport tutorial comes at once, its ship's chest is fixed.
        const fs::path data = SeedFight(
            root.path(), 1003,
            R"("stage":2,"shieldLevel":1,"shieldNum":100,"healthNum":700,"reSoldier":0,"lastTime":0)");
        const ProgramRun run = Play(data, "--seconds 15 --taps-per-second 6 --autoplay");
        // On a failure the whole output is printed, since a missing chest line alone would not
        // show how far the tutorial came.
        EXPECT_EQ(Matches(run, "chest received: ([0-9]+)"), std::vector<std::string>{"8011"})
            << testing::PrintToString(run.lines);
    }
    const testing_support::TemporaryFolder root;
    // 1005's conquest, two seconds short of its 90 s limit, without taps.
    const fs::path data =
        SeedFight(root.path(), 1005,
                  R"("stage":4,"shieldLevel":0,"shieldNum":0,"healthNum":1000,"reSoldier":0,"lastTime":88)");
    // With neither taps nor autoplay the hull of 1000 is left alone, so the remaining 2 s of 90
    // run out. The rest of the 20 s leaves time for the craft to fly and land.
    const ProgramRun run = Play(data, "--seconds 20");
    const auto landing = Matches(run, "(conquest failed: .*|rescue landing: .*)");
    // The order is part of the check: the failure comes first, then the start of the flight, then
    // the landing.
    EXPECT_EQ(landing, (std::vector<std::string>{"conquest failed: the time ran out; the planet refills",
                                                 "rescue landing: 5 craft fly to planet 1005",
                                                 "rescue landing: the craft landed; the planet refills"}));
}

TEST(HeadlessRun, AFightKilledMidwayStartsAgainWhereItStood) {
    const testing_support::TemporaryFolder root;
    const fs::path data = root.path() / "data";
    // Eight seconds of taps break 1001's shield and start on its hull; then a run without taps is killed.
    Play(data, "--seconds 8 --taps-per-second 6 --now 2026-03-14T09:00:00");
    const fs::path printed = root.path() / "killed.txt";
    // The shell starts the program in the background, and $! is its process id. The huge --seconds
    // keeps it busy past the 2 s sleep, and kill -9 leaves it no chance to save on the way out, so
    // the next run can find only what was written during play. The status checked below is that of
    // kill, the last command.
    const std::string killed = "\"" + std::string(IDLESHOOTER_PROGRAM) + "\" --headless --seconds 100000 " +
                               FolderArguments(data) + " > \"" + printed.string() +
                               "\" 2>&1 & sleep 2; kill -9 $!";
    ASSERT_EQ(std::system(killed.c_str()), 0);
    // Output to a file is normally buffered, and text still in a buffer dies with a killed
    // process. The first line can only be relied on here if the program flushes as it goes.
    EXPECT_TRUE(ReadAll(printed).starts_with("[    0.0s] gold ")) << "each line is out as soon as it is said";

    const ProgramRun after = Play(data, "--seconds 3 --now 2026-03-14T09:10:00");
    const auto hulls = Matches(after, "stage: conquest \\(planet 1001\\), hull ([0-9]+)/600");
    ASSERT_EQ(hulls.size(), 1u) << "the fight goes on in the conquest stage";
    // A hull below the full 600 shows that the damage from the first run outlived the kill; one
    // above 0 shows that the planet was not yet conquered.
    EXPECT_LT(std::stoi(hulls[0]), 600);
    EXPECT_GT(std::stoi(hulls[0]), 0);
}

TEST(HeadlessRun, BadCommandLinesAreRefusedWithTheRange) {
    const testing_support::TemporaryFolder root;
    const fs::path noTables = root.path() / "no-tables";
    // The Xml folder exists but is empty, so the refusal has to come from the missing tables and
    // not from a missing folder.
    fs::create_directories(noTables / "Xml");
    const std::string seconds = "--seconds takes a number of seconds from 0 to 10000000";
    const std::string taps = "--taps-per-second takes a number from 0 to 1000";
    const std::string away =
        "--away takes AT:SECONDS, AT from 0 to before the end of the run and SECONDS from 0 to "
        "1000000000";
    // Some cases sit at the edges: 1e8 is a proper number but above the limit of 10000000, 1e999
    // does not fit a double, and nan fails no plain comparison with a limit. An --away at 60 in a
    // run of 60 s is refused as well, because the start of the absence must lie before the end.
    const struct {
        std::string arguments;
        std::string message;
    } cases[] = {
        {"--seconds nan", seconds},
        {"--seconds inf", seconds},
        {"--seconds -1", seconds},
        {"--seconds 1e8", seconds},
        {"--seconds 1e999", seconds},
        {"--taps-per-second 1000000", taps},
        {"--taps-per-second -0.5", taps},
        {"--taps-per-second nan", taps},
        {"--away 10:-5", away},
        {"--away 10:inf", away},
        {"--away -1:5", away},
        {"--seconds 60 --away 61:10", "--away 61:10 is not before the end of the run (--seconds 60)"},
        {"--away 60:10", "--away 60:10 is not before the end of the run (--seconds 60)"},
        {"--data-dir \"\"", "--data-dir needs a folder"},
        {"--assets \"" + noTables.string() + "\"", "no design tables in " + noTables.string()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        const fs::path data = root.path() / "data";
        // The case's arguments come last. A case that names --data-dir or --assets therefore gives
        // that option a second time, and the later value is the one that has to be refused.
        const Ended ended = RunProgram(root.path(), FolderArguments(data) + c.arguments);
        EXPECT_NE(ended.status, 0);
        EXPECT_NE(ended.err.find(c.message), std::string::npos) << ended.err;
        EXPECT_EQ(ended.out.find("summary:"), std::string::npos);
        // The refusal comes before anything is saved. All cases share this folder, so a file left
        // by one of them would fail the later ones too.
        EXPECT_FALSE(fs::exists(data / "preferences.json"));
    }
}

// Every file of the data folder but the lock, whose content is the holder's process id, with its content.
std::map<std::string, std::string> FolderContents(const fs::path& folder) {
    // Keyed by file name, so comparing two of these maps shows added, removed and renamed files as
    // well as changed ones.
    std::map<std::string, std::string> contents;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename() != engine::DataFolderLock::kFileName)
            contents[entry.path().filename().string()] = ReadAll(entry.path());
    return contents;
}

TEST(HeadlessRun, AWrongKeyStopsTheRunAndTouchesNothingTheRightKeyPlaysOn) {
    const testing_support::TemporaryFolder root;
    const fs::path data = SeedConqueredPlanet(root.path());
    Play(data, "--seconds 3 --now 2026-03-14T09:00:00");
    ASSERT_TRUE(fs::exists(data / SaveKeyCheck::kFileName)) << "the first run writes the check record";
    // This key has the required 32 characters, so it passes the length check and the run gets as
    // far as trying it on the saves.
    const std::string wrongKey = "IDLESHOOTER_SAVE_KEY=abcdefghijklmnopqrstuvwxyz012345";

    // The order matters: the first round needs the check record written by the run above, and the
    // second deletes it. The contents are captured after that deletion, so a refused run that
    // wrote the record again would fail the comparison.
    for (const bool withRecord : {true, false}) {
        SCOPED_TRACE(withRecord ? "the check record tells" : "a folder of an earlier build: the saves tell");
        if (!withRecord) fs::remove(data / SaveKeyCheck::kFileName);
        const auto before = FolderContents(data);
        const Ended ended = RunProgram(root.path(), FolderArguments(data) + "--seconds 3", wrongKey);
        EXPECT_EQ(ended.status, 1);
        EXPECT_NE(ended.err.find("the save key does not open the saves in " + data.string()),
                  std::string::npos)
            << ended.err;
        EXPECT_NE(ended.err.find("IDLESHOOTER_SAVE_KEY, or \"saveKey\" of assets/Settings/save.json"),
                  std::string::npos);
        EXPECT_EQ(FolderContents(data), before) << "nothing moved or written";
    }

    const ProgramRun right = Play(data, "--seconds 3 --now 2026-03-14T09:10:00");
    ASSERT_TRUE(right.summary);
    EXPECT_EQ(right.summary->passed, 1);
    EXPECT_EQ(right.summary->planet, 1002);
    // The second round deleted the record, so the run with the right key must have written it
    // again.
    EXPECT_TRUE(fs::exists(data / SaveKeyCheck::kFileName));
    // A file set aside as damaged gets ".bad-" in its name. None may exist here, since the saves
    // were sound and only the key was wrong.
    for (const auto& [name, content] : FolderContents(data))
        EXPECT_EQ(name.find(".bad-"), std::string::npos) << name;
}

TEST(HeadlessRun, AKeyThatCannotBeUsedStopsAtStart) {
    const struct {
        const char* name;
        std::string environment;
        std::string message;
    } cases[] = {
        {"empty",
         "IDLESHOOTER_SAVE_KEY=", "the environment variable IDLESHOOTER_SAVE_KEY is missing or empty"},
        {"short", "IDLESHOOTER_SAVE_KEY=0123456789", "IDLESHOOTER_SAVE_KEY is 10 characters long, not 32"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh folder, so no saves exist and the key is refused for its own
        // form, not for failing to open something.
        const testing_support::TemporaryFolder root;
        const fs::path data = root.path() / "data";
        const Ended ended = RunProgram(root.path(), FolderArguments(data) + "--seconds 3", c.environment);
        EXPECT_EQ(ended.status, 1);
        EXPECT_NE(ended.err.find(c.message), std::string::npos) << ended.err;
        EXPECT_NE(ended.err.find("to the 32-character key of the saves"), std::string::npos);
        EXPECT_FALSE(fs::exists(data / "preferences.json"));
    }
}

TEST(HeadlessRun, AFolderThatCannotBeWrittenOrIsInUseStopsTheRun) {
    const testing_support::TemporaryFolder root;
    // A regular file cannot contain a folder, so creating a-file/data fails whatever the
    // permissions are.
    std::ofstream(root.path() / "a-file") << "not a folder";
    const fs::path held = root.path() / "held";
    const fs::path full = root.path() / "full";
    fs::create_directories(full);
    // Every write to the Linux device /dev/full fails with "No space left on device". Linking the
    // lock file to it imitates a full disk without filling one.
    fs::create_symlink("/dev/full", full / engine::DataFolderLock::kFileName);
    const fs::path unsaved = root.path() / "unsaved";
    fs::create_directories(unsaved / "preferences.json" / "in-the-way");  // every save of it fails

    // The test process holds this lock while the program runs as another process, so the conflict
    // is a real one between two processes. The folder was not created beforehand; acquire does
    // that.
    auto lock = engine::DataFolderLock::acquire(held);
    ASSERT_TRUE(std::holds_alternative<engine::DataFolderLock>(lock));
    const struct {
        const char* name;
        fs::path data;
        std::string message;
    } cases[] = {
        {"a file where the folder would be", root.path() / "a-file" / "data",
         "cannot create the data folder"},
        {"the disk is full", full,
         "cannot write in the data folder " + full.string() + ": No space left on device"},
        {"another program plays on it", held, "is in use by another idleshooter (process "},
        {"a save fails while it plays", unsaved, "cannot save in the data folder " + unsaved.string()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Ended ended = RunProgram(root.path(), FolderArguments(c.data) + "--seconds 3");
        EXPECT_EQ(ended.status, 1);
        EXPECT_NE(ended.err.find(c.message), std::string::npos) << ended.err;
        EXPECT_EQ(ended.out.find("summary:"), std::string::npos);
    }

    // Once the holder lets go, the folder plays; unfinished writes of a killed run are gone.
    lock = std::string("released");
    std::ofstream(held / "PassedPlanet.json.tmp") << "half a save";
    const ProgramRun run = Play(held, "--seconds 3");
    EXPECT_TRUE(run.summary);
    EXPECT_FALSE(fs::exists(held / "PassedPlanet.json.tmp"));
}

TEST(HeadlessRun, WarningsGoToStandardErrorAndAreNotPlayLines) {
    const testing_support::TemporaryFolder root;
    const fs::path data = SeedConqueredPlanet(root.path());
    // A complete run first, so that the folder holds genuine saves under the right key and the
    // damage to one file can be told from a wrong key.
    Play(data, "--seconds 3 --now 2026-03-14T09:00:00");
    // Opening the stream truncates the file, so the encrypted record is replaced entirely by this
    // text.
    std::ofstream(data / LoadPassedPlanetRecord::kPassedPlanetFile) << "damaged";

    const Ended ended = RunProgram(root.path(), FolderArguments(data) + "--seconds 3");
    EXPECT_EQ(ended.status, 0);
    const std::string unreadable = std::string(LoadPassedPlanetRecord::kPassedPlanetFile) + " is unreadable";
    EXPECT_NE(ended.err.find("warning: " + (data / unreadable).string()), std::string::npos) << ended.err;
    EXPECT_EQ(ended.out.find(unreadable), std::string::npos);
    // The damaged file is renamed with a numbered suffix, and the run itself still ends with
    // status 0.
    EXPECT_TRUE(fs::exists(data / (std::string(LoadPassedPlanetRecord::kPassedPlanetFile) + ".bad-1")))
        << "a damaged file is kept aside under the right key";
}

}  // namespace

namespace {

// A data folder whose player owns the first airship kind and a double strike, both equipped, and has
// played no battle yet.
fs::path SeedArmedPlayer(const fs::path& root) {
    const fs::path dataDir = root / "armed";
    {
        // The inner scope destroys this game before the path is returned, so the program never
        // shares the folder with a live engine.
        testing_support::TestEngine game({.assetsDir = testing_support::shippedAssets(), .dataDir = dataDir});
        BuildStartupScene(game.engine());
        // The scene is built and one frame is run before the managers are used through their
        // _instance pointers.
        game.engine().tick(1.0 / 60);
        // The fragment comes first, since only an owned airship can be equipped. One fragment is
        // enough here, and the skill below follows the same two steps.
        EXPECT_TRUE(UnlockDFManager::_instance->AddDFFragment("15001", 1));
        EXPECT_TRUE(UnlockDFManager::_instance->EquipDF("15001"));
        EXPECT_TRUE(ReadSkillManage::_instance->AddSkillFragment(DataStruct::DOUBLE_ATK, 1));
        EXPECT_TRUE(ReadSkillManage::_instance->EquipSkill(DataStruct::DOUBLE_ATK));
    }
    return dataDir;
}

TEST(HeadlessRun, WithAnAirshipAndASkillAutoplayConquersMoreForTheSameTapsAndSaysWhatItLaunched) {
    const testing_support::TemporaryFolder root;
    const std::string play =
        "--seconds 300 --taps-per-second 2 --seed 1 --now 2026-03-14T09:00:00 --autoplay";
    // Both runs get the same seed, clock and taps and differ only in the folder they start from,
    // so a difference in pace comes from the seeded equipment.
    const ProgramRun plain = Play(root.path() / "plain", play);
    const ProgramRun armed = Play(SeedArmedPlayer(root.path()), play);
    ASSERT_TRUE(plain.summary && armed.summary);
    // The same taps conquer faster with them: the armed run passes the plain run's last planet sooner
    // (achievement rewards spent on upgrades can bring the plain run level in the count).
    const auto conquestTimes = [](const ProgramRun& run) {
        std::vector<double> times;
        // The pattern has no group, so Matches returns whole lines. Dropping the "[" from "[
        // 42.5s] planet 1001 conquered" leaves text from which std::stod skips the blanks and
        // reads 42.5, stopping at the "s".
        for (const auto& line : Matches(run, "planet [0-9]+ conquered \\([0-9]+ passed\\)"))
            times.push_back(std::stod(line.substr(1)));
        return times;
    };
    const auto plainTimes = conquestTimes(plain);
    const auto armedTimes = conquestTimes(armed);
    ASSERT_FALSE(plainTimes.empty());
    // Guards the index below: the armed run must have at least as many conquests as the plain one.
    ASSERT_GE(armedTimes.size(), plainTimes.size());
    // Compares the same conquest in both runs: if the plain run made five, the fifth time of the
    // armed run has to be earlier than the plain run's fifth.
    EXPECT_LT(armedTimes[plainTimes.size() - 1], plainTimes.back());
    EXPECT_TRUE(Matches(plain, "airship ([0-9]+) launched").empty());
    EXPECT_TRUE(Matches(plain, "skill ([0-9]+) fired").empty());
    const auto launched = Matches(armed, "airship ([0-9]+) launched");
    ASSERT_FALSE(launched.empty());
    // 15001 here and 3 below are the seeded airship and skill as the output numbers them.
    EXPECT_EQ(launched.front(), "15001");
    const auto fired = Matches(armed, "skill ([0-9]+) fired");
    ASSERT_FALSE(fired.empty());
    EXPECT_EQ(fired.front(), "3");
    // Gold from the conquests buys title-rank levels, each said.
    EXPECT_FALSE(Matches(armed, "bought: title-rank project ([0-9]+) level [0-9]+ for [0-9]+ gold").empty());
    // The outer group captures the whole text and the inner one only holds the alternatives, so
    // upgrades and unlocks land in one list, as the purchases total counts them.
    const auto bought = Matches(armed, "((bought|unlocked): .*)");
    const std::string totals = "autoplay: launches=" + std::to_string(launched.size()) +
                               " skills_fired=" + std::to_string(fired.size()) +
                               " purchases=" + std::to_string(bought.size());
    // The totals line stands just before the summary. With fewer than two lines the index would
    // wrap around to a huge number, and at() then throws instead of reading out of bounds.
    EXPECT_EQ(armed.lines.at(armed.lines.size() - 2), totals);
}

TEST(HeadlessRun, AutoplayAsksForTheGoldBoostsVideoFromTheBoostPanelAndTheAnswerIsLogged) {
    const testing_support::TemporaryFolder root;
    const fs::path dataDir = root.path() / "data";
    const ProgramRun run = Play(dataDir, "--seconds 40 --seed 1 --now 2026-03-14T09:00:00 --autoplay");
    EXPECT_EQ(Matches(run, "boost QuickFilling: its video asked for from the boost panel").size(), 1u);
    EXPECT_EQ(Matches(run, "boost QuickFilling started after its video: (.+) left"),
              (std::vector<std::string>{"00:10:00"}));
    // The answer is looked up in the log file inside the data folder, not in the printed lines.
    const std::string log = ReadAll(dataDir / "idleshooter.log");
    EXPECT_NE(log.find("ADS_ANSWER_1_QuickFilling"), std::string::npos);

    // The same run without --autoplay, in a folder of its own so that no boost carries over from
    // the first.
    const ProgramRun plain = Play(root.path() / "plain", "--seconds 40 --seed 1 --now 2026-03-14T09:00:00");
    EXPECT_TRUE(Matches(plain, "boost .+").empty()) << "only autoplay asks";
}

// A data folder whose player owns a gold chest of 200, a diamond chest of 30 and a due card chest of
// airships 15001, 15001 and 15051, from the shipped table.
fs::path SeedChests(const fs::path& root) {
    const fs::path dataDir = root / "chests";
    testing_support::TestEngine game({.assetsDir = testing_support::shippedAssets(), .dataDir = dataDir});
    BuildStartupScene(game.engine());
    game.engine().tick(1.0 / 60);
    ReadChestManage& chests = *ReadChestManage::_instance;
    // The order of the calls fixes the positions used below: gold at 0, diamonds at 1, cards at 2.
    // The && stops at the first chest that cannot be added.
    EXPECT_TRUE(chests.AddCommonChest(1001) && chests.AddCommonChest(2002) && chests.AddCommonChest(3001));
    // The rewards are overwritten with fixed values so that the test can name the exact amounts in
    // the output.
    chests._chest_list.at(0).reward_number = 200;
    chests._chest_list.at(1).reward_number = 30;
    chests._chest_list.at(2).reward_list = {15001, 15001, 15051};
    chests._chest_list.at(2).reward_number = 3;
    chests._chest_list.at(2).target_time = "";
    // The fields were changed directly in the list, so they have to be saved explicitly before the
    // program reads the folder.
    chests.SaveData();
    return dataDir;
}

TEST(HeadlessRun, AutoplayOpensTheChestsDoublingTheGoldRevealingTheDiamondsAndDealingTheCards) {
    const testing_support::TemporaryFolder root;
    const ProgramRun run =
        Play(SeedChests(root.path()), "--seconds 120 --seed 1 --now 2026-03-14T09:00:00 --autoplay");
    ASSERT_TRUE(run.summary);
    // The seeded 200 are doubled by the video, so the line has to show 400.
    EXPECT_EQ(Matches(run, "chest opened: gold chest 1001: gold \\+([0-9]+), doubled by video"),
              std::vector<std::string>{"400"});
    EXPECT_EQ(Matches(run, "chest opened: diamond chest [0-9]+: diamonds \\+([0-9]+), opened by video"),
              std::vector<std::string>{"30"});
    EXPECT_EQ(Matches(run, "chest opened: card chest 3001: cards (.*)"),
              std::vector<std::string>{"15001 15001 15051"});
    EXPECT_EQ(run.summary->chests, 3);
    // Checks the balance as well as the chest's own line: in the whole run the diamonds rise once,
    // by the seeded 30.
    EXPECT_EQ(Matches(run, "diamonds \\+([0-9]+) = [0-9]+"), std::vector<std::string>{"30"}) << "the wallet";

    const ProgramRun plain =
        Play(SeedChests(root.path() / "plain"), "--seconds 120 --seed 1 --now 2026-03-14T09:00:00");
    ASSERT_TRUE(plain.summary);
    EXPECT_TRUE(Matches(plain, "chest opened: (.*)").empty()) << "without autoplay the chests wait";
    EXPECT_EQ(plain.summary->chests, 0);
}

TEST(HeadlessRun, AutoplayClaimsEachReachedAchievementOnceAndSaysItsGrant) {
    const testing_support::TemporaryFolder root;
    const fs::path data = SeedArmedPlayer(root.path());
    // The first conquest reaches the goals of one airship, one skill and one planet.
    const ProgramRun first =
        Play(data, "--seconds 90 --taps-per-second 6 --now 2026-03-14T09:00:00 --autoplay");
    // Spending on upgrades may reach further goals. Each reached goal is claimed once; the handbook lists
    // them all, so some are claimed before their own toast comes.
    const auto reached = Matches(first, "achievement reached: ([0-9]+)");
    const auto claimed = Matches(first, "achievement (.+) claimed: .+");
    // A claim may come without an announcement, but each announced goal has to be among the
    // claims, so the checks below run in that direction only.
    const auto has = [](const std::vector<std::string>& goals, const std::string& goal) {
        return std::find(goals.begin(), goals.end(), goal) != goals.end();
    };
    for (const std::string goal : {"101", "201", "401"}) EXPECT_TRUE(has(claimed, goal)) << goal;
    for (const auto& goal : reached) EXPECT_TRUE(has(claimed, goal)) << goal << " announced, not claimed";
    // A set drops duplicates, so equal sizes mean that no goal was claimed twice within this run.
    EXPECT_EQ(std::set<std::string>(claimed.begin(), claimed.end()).size(), claimed.size());
    EXPECT_EQ(Matches(first, "achievement 101 claimed: (.+)"), (std::vector<std::string>{"1000 gold"}));
    // Claimed once: the next run finds them claimed.
    const ProgramRun second =
        Play(data, "--seconds 30 --taps-per-second 6 --now 2026-03-14T09:05:00 --autoplay");
    // Further goals may be reached and claimed in the second run; only a goal already claimed in
    // the first one fails.
    for (const auto& goal : Matches(second, "achievement (.+) claimed: .+"))
        EXPECT_EQ(std::find(claimed.begin(), claimed.end(), goal), claimed.end()) << goal << " claimed twice";
}

}  // namespace
