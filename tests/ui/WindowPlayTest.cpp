// The program in a real window on a virtual X display: mouse clicks sent through the X server hit the
// planet, a screenshot taken from the X server shows it where the camera puts it, and the saved fight
// shows the damage.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "battle/PlanetView.h"
#include "battle/StageDataStruct.h"
#include "battle/Stage_Type.h"
#include "engine/files/Preferences.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Camera.h"
#include "engine/window/WindowRenderer.h"
#include "engine/window/WindowViewport.h"
#include "rewards/ChestScene.h"
#include "state/PlayerDataManager.h"
#include "state/ReadChestManage.h"
#include "state/StartupScene.h"
#include "support/TestEngine.h"

// Plays the real program as a child process on a private X server and judges it from outside: by
// the fight and chests it saves in its data folder, by pixels of a screenshot and by its exit
// status. The window tests start the display first, then the program with that display in its
// environment, then look up the window to turn engine screen positions into mouse positions. A
// second engine inside the test process works out where the planet lies and prepares or reads the
// data folder. Timing is real, so the tests poll the saved file or sleep between steps.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The shell's own lookup answers with status 0 only for a command it can find. The name goes in
// unquoted, so pass plain tool names.
bool onPath(const char* tool) {
    return std::system(("command -v " + std::string(tool) + " > /dev/null 2>&1").c_str()) == 0;
}

// A program started with extra environment variables, ended (by its id) when this goes.
class Spawned {
public:
    // `passFd`, when given, is the child's file descriptor 3.
    Spawned(std::vector<std::string> argv, const std::vector<std::string>& extraEnv, const fs::path& log,
            int passFd = -1) {
        std::vector<std::string> env = extraEnv;
        for (char** e = environ; *e; ++e) env.emplace_back(*e);  // the first of a name wins
        std::vector<char*> args;
        for (auto& a : argv) args.push_back(a.data());
        args.push_back(nullptr);
        // The pointers lead into the strings of env, so they are collected only once env is
        // complete; a later emplace_back could move the strings and leave them dangling.
        std::vector<char*> envp;
        for (auto& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The child carries these actions out in order: descriptor 1 opens the log, then 2 becomes
        // a copy of 1. Sharing one file offset, output and errors follow each other instead of
        // overwriting.
        posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        if (passFd >= 0) posix_spawn_file_actions_adddup2(&actions, passFd, 3);
        // After a failed spawn the value of pid_ is unspecified, so it is set back to -1. The
        // checks for pid_ <= 0 then keep it away from kill, where -1 would mean every process the
        // user may signal.
        if (posix_spawnp(&pid_, args[0], &actions, nullptr, args.data(), envp.data()) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    // Asked to end first, so that the X server removes its lock and socket.
    ~Spawned() {
        // No status here means the child never started or outlived the ten seconds terminate()
        // grants. Only the second case goes on to SIGKILL, and the blocking wait then reaps the
        // child.
        if (terminate()) return;
        if (pid_ <= 0 || exited_) return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    bool running() {
        if (pid_ <= 0 || exited_) return false;
        int status = 0;
        // With WNOHANG the call returns 0 at once while the child lives, and its id a single time
        // after it ends. That one call also reaps it, so the status must be kept here.
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            exited_ = true;
            status_ = status;
            return false;
        }
        return true;
    }
    // Sends SIGTERM and waits for the exit status.
    std::optional<int> terminate() {
        // A child that already ended gives its stored status without a signal; one that never
        // started gives none.
        if (!running()) return exited_ ? std::optional<int>(status_) : std::nullopt;
        ::kill(pid_, SIGTERM);
        // Up to 100 rounds of 100 ms, about ten seconds. The call to running() in the condition is
        // what collects the exit status.
        for (int i = 0; i < 100 && running(); ++i) std::this_thread::sleep_for(100ms);
        return exited_ ? std::optional<int>(status_) : std::nullopt;
    }

private:
    pid_t pid_ = -1;
    // Once true, the id has been reaped and the system may give it to another process, so it must
    // not be signalled again.
    bool exited_ = false;
    // The raw wait status, to be read with WIFEXITED and WEXITSTATUS; it means something only when
    // exited_ is true.
    int status_ = 0;
};

// What a shell command prints.
std::string output(const std::string& command) {
    std::string text;
    // A command that cannot start yields an empty string. The exit status is dropped, so callers
    // notice a failure by missing or unexpected text.
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char chunk[512];
        while (const size_t n = std::fread(chunk, 1, sizeof chunk, pipe)) text.append(chunk, n);
        pclose(pipe);
    }
    return text;
}

// A virtual X display; the server picks a free number and tells it once it is ready.
struct VirtualDisplay {
    // Stays empty when no server came up; the tests check this before anything else uses the
    // display.
    std::string name;
    std::unique_ptr<Spawned> server;

    explicit VirtualDisplay(const fs::path& log) {
        int ready[2];
        if (::pipe(ready) != 0) return;
        server = std::make_unique<Spawned>(std::vector<std::string>{"Xvfb", "-displayfd", "3", "-screen", "0",
                                                                    "720x1080x24", "-nolisten", "tcp"},
                                           std::vector<std::string>{}, log, ready[1]);
        ::close(ready[1]);
        // The parent's copy of the write end is closed by now, so a server that dies early makes
        // read report end of file instead of blocking for good. A server that writes "99" and a
        // newline gives the name ":99".
        std::string number;
        char c = 0;
        while (::read(ready[0], &c, 1) == 1 && c != '\n') number.push_back(c);
        ::close(ready[0]);
        if (!number.empty() && server->running()) name = ":" + number;
    }
    // The assignment in front covers only the first command of a pipeline, so the tool that needs
    // the display must come first.
    std::string run(const std::string& command) const { return output("DISPLAY=" + name + " " + command); }
};

// The game's window on the display: its id, where it lies and its size; an empty id when none opened.
struct GameWindow {
    std::string id;
    glm::vec2 origin{0.0f};
    glm::vec2 size{0.0f};
};

GameWindow findWindow(const VirtualDisplay& display) {
    GameWindow found;
    // The search blocks until a window with exactly this name exists, for at most 60 seconds. The
    // newline after the id is trimmed next, because the id is pasted into the middle of later
    // commands, where a newline would cut them in two.
    std::string id = display.run("timeout 60 xdotool search --sync --name '^idleshooter$' | head -n 1");
    while (!id.empty() && std::isspace(static_cast<unsigned char>(id.back()))) id.pop_back();
    std::smatch match;
    const std::string geometry = display.run("xdotool getwindowgeometry " + id);
    // For "Position: 0,0 (screen: 0)" followed by "Geometry: 720x1080" the four groups are 0, 0,
    // 720 and 1080.
    if (id.empty() ||
        !std::regex_search(geometry, match,
                           std::regex(R"(Position: (\d+),(\d+)[^\n]*\n\s*Geometry: (\d+)x(\d+))")))
        return found;
    // The id is filled in only after the geometry was read, so a non-empty id promises a valid
    // origin and size.
    found.id = id;
    found.origin = {std::stof(match[1]), std::stof(match[2])};
    found.size = {std::stof(match[3]), std::stof(match[4])};
    return found;
}

std::optional<StageDataStruct> savedFight(const fs::path& dataDir) {
    std::ifstream in(dataDir / std::string(engine::Preferences::kFileName));
    // Parsing without exceptions turns a missing or half-written file into a discarded value,
    // which matters because the running program may be writing it at this moment. StageData is
    // itself a string of JSON, so it is decoded a second time below.
    const auto saved = nlohmann::json::parse(in, nullptr, false);
    if (saved.is_discarded() || !saved.contains("strings") || !saved["strings"].contains("StageData"))
        return std::nullopt;
    return StageDataFromJson(saved["strings"]["StageData"].get<std::string>());
}

std::optional<StageDataStruct> waitForFight(const fs::path& dataDir,
                                            const std::function<bool(const StageDataStruct&)>& done,
                                            std::chrono::seconds timeout) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < end) {
        // No readable fight yet simply means another try 200 ms later, until the deadline.
        if (auto fight = savedFight(dataDir); fight && done(*fight)) return fight;
        std::this_thread::sleep_for(200ms);
    }
    return std::nullopt;
}

// The planet in the battle's first frames: its centre and radius in pixels of the engine's screen.
struct PlanetOnScreen {
    glm::vec2 centre;
    float radius;
};

PlanetOnScreen projectedPlanet() {
    testing_support::TestEngine::Options options;
    options.assetsDir = testing_support::shippedAssets();
    testing_support::TestEngine game(options);
    RegisterGameScenes(game.engine());
    game.engine().loadScene("StartScene");
    game.engine().runFor(3.0);
    // The engine of this function ends on return, so only plain numbers leave it, never the camera
    // or the planet.
    const engine::Camera* camera = engine::Camera::main();
    const engine::GameObject& planet = PlanetView::_Instance->gameObject();
    const glm::vec3 centre = camera->worldToScreenPoint(planet.transform().position());
    float radius = 0;
    // Other spheres may hang below the planet; only one on the planet's own layer counts. Without
    // a match the radius stays 0, which the test rejects.
    for (const auto* sphere : planet.getComponentsInChildren<engine::SphereCollider>())
        if (sphere->gameObject().layer == planet.layer) radius = sphere->radius;
    // The radius as a share of the visible world height at the planet's depth, times the screen
    // height: 2 units in a view 10 high on a screen of 1920 make 384 pixels.
    return {glm::vec2(centre), radius / camera->viewSizeAt(centre.z).y * game.engine().screenSize().y};
}

struct Screenshot {
    int width = 0;
    int height = 0;
    std::string rgb;

    glm::ivec3 at(int x, int y) const {
        // Rows are packed without header or padding, three bytes a pixel: in a width of 720, point
        // (10, 2) starts at 3 * (2 * 720 + 10) = 4350. Nothing checks the bounds, so the caller
        // must stay inside the picture. The casts below keep bytes above 127 from turning
        // negative.
        const size_t i = 3 * (static_cast<size_t>(y) * width + x);
        return {static_cast<unsigned char>(rgb[i]), static_cast<unsigned char>(rgb[i + 1]),
                static_cast<unsigned char>(rgb[i + 2])};
    }
};

bool nearPlanetColour(const glm::ivec3& pixel) {
    constexpr SDL_Color planet = engine::WindowRenderer::kPlanetColor;
    // The subtraction is done in signed integers, so a darker pixel gives a negative difference
    // rather than wrapping round. Each channel may differ by up to 50.
    const glm::ivec3 d = glm::abs(pixel - glm::ivec3(planet.r, planet.g, planet.b));
    return d.x <= 50 && d.y <= 50 && d.z <= 50;
}

TEST(WindowPlay, ClicksOnThePlanetInTheWindowHitItsShieldAndTheScreenShowsIt) {
    for (const char* tool : {"Xvfb", "xdotool", "import"})
        if (!onPath(tool)) GTEST_SKIP() << tool << " is not installed (scripts/setup installs it)";
    // Declared before the display and the program because locals end in reverse order: the program
    // goes first, then its X server, then the folder both write to.
    testing_support::TemporaryFolder folder;
    VirtualDisplay display(folder.path() / "xvfb.txt");
    ASSERT_FALSE(display.name.empty()) << "no virtual display could start";
    const fs::path dataDir = folder.path() / "data";

    // The system libraries behind the window (X11, D-Bus, sound) leave allocations at exit that are not
    // ours: the child runs without leak checks; every other sanitizer check stays on.
    Spawned game({IDLESHOOTER_PROGRAM, "--window", "--data-dir", dataDir.string(), "--assets",
                  testing_support::shippedAssets().string(), "--lang", "en", "--seed", "1"},
                 {"DISPLAY=" + display.name, "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1:halt_on_error=1"},
                 folder.path() / "game.txt");
    const GameWindow found = findWindow(display);
    ASSERT_FALSE(found.id.empty()) << "no window opened";
    const std::string& window = found.id;
    const glm::vec2 origin = found.origin;
    const glm::vec2 size = found.size;

    const PlanetOnScreen planet = projectedPlanet();
    const engine::WindowViewport viewport{{1080.0f, 1920.0f}, size};
    // Adding the window's origin gives pixels of the whole display, which the mouse command and
    // the root screenshot both use.
    const glm::vec2 centre = origin + viewport.toWindow(planet.centre);
    const float radius = planet.radius * viewport.scale();
    // Also catches a radius of 0, with which every sample below would fall on the same point.
    ASSERT_GT(radius, 20.0f);

    // The shield stage: the fight saved with its full shield, which stays full while nobody clicks.
    const auto full = waitForFight(
        dataDir, [](const auto& f) { return f.stage == int(Stage_Type::Shield); }, 60s);
    ASSERT_TRUE(full) << "the battle never reached its shield";
    // An idle pause with an unchanged shield afterwards shows that time alone does not lower it,
    // so a later drop can be put down to the clicks.
    std::this_thread::sleep_for(2500ms);
    const auto untouched = savedFight(dataDir);
    ASSERT_TRUE(untouched);
    EXPECT_EQ(untouched->shieldNum, full->shieldNum);
    EXPECT_EQ(untouched->shieldLevel, full->shieldLevel);

    const std::string click = "xdotool mousemove " + std::to_string(int(centre.x)) + " " +
                              std::to_string(int(centre.y)) + " click 1";
    for (int i = 0; i < 6; ++i) {
        display.run(click);
        std::this_thread::sleep_for(100ms);
    }
    std::this_thread::sleep_for(200ms);  // the last beams reach the shield
    // Taken before the wait for the saved damage, which can last 30 seconds while the fight goes
    // on.
    const fs::path shot = folder.path() / "screen.rgb";
    display.run("import -window root -depth 8 rgb:" + shot.string());
    // An optional copy of the window for a person to look at; no check depends on it.
    if (const char* keep = std::getenv("IDLESHOOTER_WINDOW_SCREENSHOT"))
        display.run("import -window " + window + " " + keep);
    const auto lowered = waitForFight(
        dataDir,
        [&](const auto& f) { return f.shieldLevel < full->shieldLevel || f.shieldNum < full->shieldNum; },
        30s);
    EXPECT_TRUE(lowered) << "the clicks did not lower the saved shield";

    Screenshot screen{720, 1080, {}};
    std::ifstream in(shot, std::ios::binary);
    screen.rgb.assign(std::istreambuf_iterator<char>(in), {});
    // A full picture is 2,332,800 bytes. A failed screenshot stops here, before at() would read
    // past the end.
    ASSERT_EQ(screen.rgb.size(), size_t(3 * 720 * 1080));
    // Around the middle of the disc the planet's colour shows (figures and ripples cover some points);
    // beside the shield, the sky.
    int planetPoints = 0;
    int points = 0;
    // A grid of 7 by 7 points a tenth of the radius apart. Its corners lie about 0.42 radii from
    // the centre, well inside the disc.
    for (int dy = -3; dy <= 3; ++dy)
        for (int dx = -3; dx <= 3; ++dx, ++points)
            planetPoints += nearPlanetColour(
                screen.at(int(centre.x + dx * radius * 0.1f), int(centre.y + dy * radius * 0.1f)));
    // Of 49 points, 49 * 6 / 10 = 29 in whole numbers must show the planet.
    EXPECT_GE(planetPoints, points * 6 / 10) << planetPoints << " of " << points << " points show the planet";
    EXPECT_FALSE(nearPlanetColour(screen.at(int(centre.x - radius * 2.0f), int(centre.y))));

    // Closing ends the program normally.
    const auto status = game.terminate();
    ASSERT_TRUE(status) << "the program did not end";
    // WIFEXITED is false for a process killed by the signal, so the program has to handle SIGTERM
    // and leave with 0 itself.
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << "status " << *status;
}

// A data folder whose player owns gold chests of 200 and 300 and two diamond chests.
void SeedChests(const fs::path& dataDir) {
    testing_support::TestEngine game({.assetsDir = testing_support::shippedAssets(), .dataDir = dataDir});
    BuildStartupScene(game.engine());
    game.engine().tick(1.0 / 60);
    ReadChestManage& chests = *ReadChestManage::_instance;
    // The amounts are overwritten before SaveData, so the stored chests carry known sums whatever
    // AddCommonChest put there.
    for (const int64_t gold : {200, 300}) chests.AddCommonChest(1001)->reward_number = gold;
    chests.AddCommonChest(2001);
    chests.AddCommonChest(2002);
    chests.SaveData();
}

// The owned chests and the gold of a data folder, read as the game reads them.
std::pair<std::vector<ChestData>, int64_t> SavedChestsAndGold(const fs::path& dataDir) {
    // Opens the same folder the program uses, so the test calls this only before the program
    // starts and after it has ended.
    testing_support::TestEngine game({.assetsDir = testing_support::shippedAssets(), .dataDir = dataDir});
    BuildStartupScene(game.engine());
    game.engine().tick(1.0 / 60);
    return {ReadChestManage::_instance->_chest_list, PlayerDataManager::_instance->GoldCoin};
}

TEST(WindowPlay, AClickOnAChestOfTheOpenQueueShowsItsPopUpWhoseCollectButtonPaysIt) {
    for (const char* tool : {"Xvfb", "xdotool", "import"})
        if (!onPath(tool)) GTEST_SKIP() << tool << " is not installed (scripts/setup installs it)";
    testing_support::TemporaryFolder folder;
    VirtualDisplay display(folder.path() / "xvfb.txt");
    ASSERT_FALSE(display.name.empty()) << "no virtual display could start";
    const fs::path dataDir = folder.path() / "data";
    SeedChests(dataDir);
    // Reading the chests back proves that they survived saving, and gives the gold to compare with
    // later.
    const auto [seeded, goldBefore] = SavedChestsAndGold(dataDir);
    ASSERT_EQ(seeded.size(), 4u);

    Spawned game({IDLESHOOTER_PROGRAM, "--window", "--data-dir", dataDir.string(), "--assets",
                  testing_support::shippedAssets().string(), "--lang", "en", "--seed", "1"},
                 {"DISPLAY=" + display.name, "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1:halt_on_error=1"},
                 folder.path() / "game.txt");
    const GameWindow found = findWindow(display);
    ASSERT_FALSE(found.id.empty()) << "no window opened";
    const std::string& window = found.id;
    const glm::vec2 origin = found.origin;
    const engine::WindowViewport viewport{{1080.0f, 1920.0f}, found.size};
    // Takes a position on the engine's 1080 by 1920 screen, so the places named by
    // ChestScreenPlaces can be passed in directly.
    const auto click = [&](glm::vec2 screen) {
        const glm::vec2 at = origin + viewport.toWindow(screen);
        display.run("xdotool mousemove " + std::to_string(int(at.x)) + " " + std::to_string(int(at.y)) +
                    " click 1");
    };
    // Here the variable names a folder, and each step saves its own picture in it; unset, no
    // picture is taken.
    const char* keep = std::getenv("IDLESHOOTER_WINDOW_SCREENSHOTS");
    const auto screenshot = [&](const char* name) {
        if (keep) display.run("import -window " + window + " " + (fs::path(keep) / name).string());
    };

    // The queue shows in the fight's shield stage, open: its first icon, the first gold chest, at the top.
    ASSERT_TRUE(waitForFight(
        dataDir, [](const auto& f) { return f.stage == int(Stage_Type::Shield); }, 60s))
        << "the battle never reached its shield";
    std::this_thread::sleep_for(1500ms);
    screenshot("window-chest-queue.png");
    click(ChestScreenPlaces::FirstIcon());
    // Leaves the pop-up time to appear; the next click aims at a button on it.
    std::this_thread::sleep_for(800ms);
    screenshot("window-chest-popup.png");
    click(ChestScreenPlaces::Collect());
    std::this_thread::sleep_for(800ms);

    const auto status = game.terminate();
    ASSERT_TRUE(status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << "the program did not end well";
    const auto [left, goldAfter] = SavedChestsAndGold(dataDir);
    ASSERT_EQ(left.size(), 3u) << "the clicked chest left the queue";
    EXPECT_EQ(left.front().chest_type, 1) << "one of the gold chests";
    // A lower bound, since either seeded gold chest pays at least 200 and further gold gained
    // during the fight must not fail the test.
    EXPECT_GE(goldAfter - goldBefore, 200) << "and paid its gold";
}

TEST(WindowPlay, WithoutADisplayOrAModeTheProgramSaysHowToPlayHeadless) {
    testing_support::TemporaryFolder folder;
    const fs::path err = folder.path() / "stderr.txt";
    // Both display variables are removed for the child, so the result is the same when the test
    // runs on a desktop. Only the error output is kept.
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY \"" + std::string(IDLESHOOTER_PROGRAM) +
                                "\" --data-dir \"" + (folder.path() / "data").string() +
                                "\" > /dev/null 2> \"" + err.string() + "\"";
    // The result is a wait status, not an exit code, hence the check with WIFEXITED first. A
    // program that could not be started would give 126 or 127, not 2.
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
    std::ifstream in(err);
    const std::string said((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(said.find("no display to open a window on; play without one with --headless"),
              std::string::npos)
        << said;
}

}  // namespace
