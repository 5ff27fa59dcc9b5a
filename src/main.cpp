// idleshooter: parses the options and runs the game.
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/DateTime.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/window/Window.h"
#include "state/DataCheck.h"
#include "ui/HeadlessPlayer.h"
#include "ui/WindowPlay.h"

namespace {

constexpr std::string_view kUsage = R"(usage: idleshooter [options]

  --window            play in a desktop window (the default when a display is there)
  --headless          play without a window on a stepped clock, printing what a player notices
  --seconds N         with --headless: the game time to play, 0 to 10000000 (default 60)
  --now DATETIME      with --headless: the device's local date and time at start, YYYY-MM-DDTHH:MM:SS
                      (default: the real clock)
  --away AT:SECONDS   with --headless: at game time AT (before the end of the run) the app goes to the
                      background for SECONDS, 0 to 1000000000 (may be given more than once)
  --taps-per-second K with --headless: tap the centre of the screen K times a second, 0 to 1000
  --autoplay          with --headless: also press every skill as soon as it is ready
  --check-data        load every design table, print "<resource>: <rows> rows" per table, exit
  --data-dir DIR      save files, preferences and the log (default $XDG_DATA_HOME/idleshooter
                      or ~/.local/share/idleshooter)
  --assets DIR        the design tables (default: the installed or source-tree assets/)
  --lang zh|en        device language (default from LANG)
  --seed N            seed of the random source (default 0)
  --debug-log         also log debug lines (the saved contents) to the log file
  --help              this text
)";

// A variable that is set but empty counts as unset. Without both variables the folder lies under
// the current directory, so it then depends on where the program is started.
std::filesystem::path defaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "idleshooter";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local/share/idleshooter";
    return std::filesystem::current_path() / "idleshooter-data";
}

// canonical resolves symlinks, so a link to the program still finds the assets next to the real
// executable. The error_code overloads keep a failed lookup from throwing; if argv0 cannot be
// resolved or neither candidate is a folder, the path compiled in as IDLESHOOTER_SOURCE_ASSETS is
// the answer.
std::filesystem::path defaultAssetsDir(const char* argv0) {
    std::error_code ec;
    const auto exe = std::filesystem::canonical(argv0, ec);
    if (!ec) {
        for (const auto& candidate :
             {exe.parent_path() / "assets", exe.parent_path() / "../share/idleshooter/assets"})
            if (std::filesystem::is_directory(candidate, ec)) return candidate;
    }
    return IDLESHOOTER_SOURCE_ASSETS;
}

// The first variable that is not empty decides, in the usual POSIX order of precedence. With
// LC_ALL=en_US and LANG=zh_CN the tag used is en_US, and LANG is not looked at.
engine::SystemLanguage defaultLanguage() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(name); value && *value)
            return engine::systemLanguageFromTag(value);
    return engine::SystemLanguage::Unknown;
}

// The ranges of the headless numbers: beyond them a run means nothing or never ends.
constexpr double kMaxSeconds = 1e7;
constexpr double kMaxTapsPerSecond = 1000;
constexpr double kMaxAwaySeconds = 1e9;

// The whole text must be the number: "12" parses, while "12s", " 12", "+12" and an empty text give
// nothing. from_chars ignores the locale, so the decimal sign is a point on every device. A value
// too large for T comes back as an error and not as a clipped number.
template <class T>
std::optional<T> parseNumber(std::string_view text) {
    T value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// A finite number from `least` to `most` (nan and inf are neither).
std::optional<double> parseWithin(std::optional<std::string_view> text, double least, double most) {
    const auto number = text ? parseNumber<double>(*text) : std::nullopt;
    // The range test is written as a negated "inside" because each comparison with nan is false;
    // testing for "below or above" would let nan through.
    if (!number || !(*number >= least && *number <= most)) return std::nullopt;
    return number;
}

// "30:600" becomes at = 30 and seconds = 600. The split is at the first colon, so a second one
// stays in the seconds part and makes it fail to parse. Whether `at` lies before the end of the
// run is left to main, which knows the final --seconds.
std::optional<AwaySpell> parseAway(std::string_view text) {
    const auto colon = text.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    const auto at = parseWithin(text.substr(0, colon), 0, kMaxSeconds);
    const auto seconds = parseWithin(text.substr(colon + 1), 0, kMaxAwaySeconds);
    if (!at || !seconds) return std::nullopt;
    return AwaySpell{*at, *seconds};
}

// %.15g drops trailing zeros and writes the limits in full: 1e9 prints as 1000000000 and 60.5 as
// 60.5. The longest result, with sign and exponent, fits the 32 characters.
std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.15g", value);
    return text;
}

// Message and usage go to stderr, which keeps stdout for the output of a run; the caller returns
// the 2 as the exit code.
int fail(const std::string& message) {
    std::cerr << "idleshooter: " << message << "\n" << kUsage;
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    engine::EngineSettings settings;
    // The defaults are filled in before the options are read, so an option simply overwrites its
    // default and the last one given wins.
    settings.dataDir = defaultDataDir();
    settings.assetsDir = defaultAssetsDir(argv[0]);
    settings.language = defaultLanguage();
    bool checkData = false;
    // Unset records that neither mode option was given, which is the one case where the display is
    // asked for. With both options the later one counts.
    enum class Mode { Unset, Window, Headless } mode = Mode::Unset;
    HeadlessOptions play;

    for (int i = 1; i < argc; ++i) {
        const std::string_view option = argv[i];
        // Takes the next argument and moves i past it, so a branch must call it just once. It does
        // not check for a leading "--": in "--seconds --headless" the second word is taken as the
        // number and fails to parse.
        const auto value = [&]() -> std::optional<std::string_view> {
            if (i + 1 >= argc) return std::nullopt;
            return std::string_view(argv[++i]);
        };
        // Options act from left to right, so a faulty option before --help still ends in an error.
        if (option == "--help") {
            std::cout << kUsage;
            return 0;
        } else if (option == "--check-data") {
            checkData = true;
        } else if (option == "--headless") {
            mode = Mode::Headless;
        } else if (option == "--window") {
            mode = Mode::Window;
        } else if (option == "--seconds") {
            const auto seconds = parseWithin(value(), 0, kMaxSeconds);
            if (!seconds) return fail("--seconds takes a number of seconds from 0 to " + number(kMaxSeconds));
            play.seconds = *seconds;
        } else if (option == "--now") {
            const auto v = value();
            const auto now = v ? engine::DateTime::parse(*v) : std::nullopt;
            if (!now) return fail("--now takes a date and time as YYYY-MM-DDTHH:MM:SS");
            play.now = now;
        } else if (option == "--away") {
            const auto v = value();
            const auto spell = v ? parseAway(*v) : std::nullopt;
            if (!spell)
                return fail(
                    "--away takes AT:SECONDS, AT from 0 to before the end of the run and SECONDS from 0 to " +
                    number(kMaxAwaySeconds));
            // Spells are kept in the order given; nothing here sorts them.
            play.away.push_back(*spell);
        } else if (option == "--taps-per-second") {
            const auto taps = parseWithin(value(), 0, kMaxTapsPerSecond);
            if (!taps) return fail("--taps-per-second takes a number from 0 to " + number(kMaxTapsPerSecond));
            play.tapsPerSecond = *taps;
        } else if (option == "--autoplay") {
            play.autoplay = true;
        } else if (option == "--data-dir") {
            const auto v = value();
            if (!v || v->empty()) return fail("--data-dir needs a folder");
            settings.dataDir = std::string(*v);
        } else if (option == "--assets") {
            const auto v = value();
            if (!v || v->empty()) return fail("--assets needs a folder");
            settings.assetsDir = std::string(*v);
        } else if (option == "--lang") {
            const auto v = value();
            if (!v || (*v != "zh" && *v != "en")) return fail("--lang takes zh or en");
            settings.language = engine::systemLanguageFromTag(*v == "zh" ? "zh_CN" : "en");
        } else if (option == "--seed") {
            const auto v = value();
            // Parsed as unsigned 64-bit, so "-1", "1.5" and values above 18446744073709551615 are
            // refused.
            const auto seed = v ? parseNumber<uint64_t>(*v) : std::nullopt;
            if (!seed) return fail("--seed takes a whole number");
            settings.seed = *seed;
        } else if (option == "--debug-log") {
            engine::Log::setDebug(true);
        } else {
            return fail("unknown option " + std::string(option));
        }
    }
    // Checked only after the loop because --seconds may follow --away on the command line. The end
    // itself is excluded: --away 60:10 with --seconds 60 fails, since 60 >= 60. The check runs in
    // every mode, even where the spells are not used.
    for (const AwaySpell& spell : play.away)
        if (spell.at >= play.seconds)
            return fail("--away " + number(spell.at) + ":" + number(spell.seconds) +
                        " is not before the end of the run (--seconds " + number(play.seconds) + ")");

    // Comes before the choice of a mode, so the data check needs no display and overrides --window
    // and --headless.
    if (checkData) return RunDataCheck(std::move(settings), std::cout);
    // An explicit mode skips this test: --headless works with a display present, and --window goes
    // to RunWindow without asking for one.
    if (mode == Mode::Unset && engine::hasDisplay()) mode = Mode::Window;
    if (mode == Mode::Unset) {
        std::cerr << "idleshooter: no display to open a window on; play without one with --headless, for "
                     "example: idleshooter --headless --seconds 120 --taps-per-second 6\n";
        return 2;
    }
    if (mode == Mode::Window) return RunWindow(std::move(settings));
    // Only this path receives `play`; in a window the headless options are parsed and checked but
    // have no effect.
    return RunHeadless(std::move(settings), play, std::cout);
}
