// idleshooter: parses the options and runs the game.
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "engine/DateTime.h"
#include "engine/Engine.h"
#include "state/DataCheck.h"
#include "ui/HeadlessPlayer.h"

namespace {

constexpr std::string_view kUsage = R"(usage: idleshooter [options]

  --headless          play without a window on a stepped clock, printing what a player notices
  --seconds N         with --headless: the game time to play (default 60)
  --now DATETIME      with --headless: the device's local date and time at start, YYYY-MM-DDTHH:MM:SS
                      (default: the real clock)
  --away AT:SECONDS   with --headless: at game time AT the app goes to the background for SECONDS
                      (may be given more than once)
  --taps-per-second K with --headless: tap the centre of the screen K times a second
  --autoplay          with --headless: also press every skill as soon as it is ready
  --check-data        load every design table, print "<resource>: <rows> rows" per table, exit
  --data-dir DIR      save files, preferences and the log (default $XDG_DATA_HOME/idleshooter
                      or ~/.local/share/idleshooter)
  --assets DIR        the design tables (default: the installed or source-tree assets/)
  --lang zh|en        device language (default from LANG)
  --seed N            seed of the random source (default 0)
  --help              this text
)";

std::filesystem::path defaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "idleshooter";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local/share/idleshooter";
    return std::filesystem::current_path() / "idleshooter-data";
}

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

engine::SystemLanguage defaultLanguage() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(name); value && *value)
            return engine::systemLanguageFromTag(value);
    return engine::SystemLanguage::Unknown;
}

template <class T>
std::optional<T> parseNumber(std::string_view text) {
    T value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<AwaySpell> parseAway(std::string_view text) {
    const auto colon = text.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    const auto at = parseNumber<double>(text.substr(0, colon));
    const auto seconds = parseNumber<double>(text.substr(colon + 1));
    if (!at || !seconds || *at < 0 || *seconds < 0) return std::nullopt;
    return AwaySpell{*at, *seconds};
}

int fail(const std::string& message) {
    std::cerr << "idleshooter: " << message << "\n" << kUsage;
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    engine::EngineSettings settings;
    settings.dataDir = defaultDataDir();
    settings.assetsDir = defaultAssetsDir(argv[0]);
    settings.language = defaultLanguage();
    bool checkData = false;
    bool headless = false;
    HeadlessOptions play;

    for (int i = 1; i < argc; ++i) {
        const std::string_view option = argv[i];
        const auto value = [&]() -> std::optional<std::string_view> {
            if (i + 1 >= argc) return std::nullopt;
            return std::string_view(argv[++i]);
        };
        if (option == "--help") {
            std::cout << kUsage;
            return 0;
        } else if (option == "--check-data") {
            checkData = true;
        } else if (option == "--headless") {
            headless = true;
        } else if (option == "--seconds") {
            const auto v = value();
            const auto seconds = v ? parseNumber<double>(*v) : std::nullopt;
            if (!seconds || *seconds < 0) return fail("--seconds takes a number of seconds");
            play.seconds = *seconds;
        } else if (option == "--now") {
            const auto v = value();
            const auto now = v ? engine::DateTime::parse(*v) : std::nullopt;
            if (!now) return fail("--now takes a date and time as YYYY-MM-DDTHH:MM:SS");
            play.now = now;
        } else if (option == "--away") {
            const auto v = value();
            const auto spell = v ? parseAway(*v) : std::nullopt;
            if (!spell) return fail("--away takes AT:SECONDS");
            play.away.push_back(*spell);
        } else if (option == "--taps-per-second") {
            const auto v = value();
            const auto taps = v ? parseNumber<double>(*v) : std::nullopt;
            if (!taps || *taps < 0) return fail("--taps-per-second takes a number");
            play.tapsPerSecond = *taps;
        } else if (option == "--autoplay") {
            play.autoplay = true;
        } else if (option == "--data-dir") {
            const auto v = value();
            if (!v) return fail("--data-dir needs a folder");
            settings.dataDir = std::string(*v);
        } else if (option == "--assets") {
            const auto v = value();
            if (!v) return fail("--assets needs a folder");
            settings.assetsDir = std::string(*v);
        } else if (option == "--lang") {
            const auto v = value();
            if (!v || (*v != "zh" && *v != "en")) return fail("--lang takes zh or en");
            settings.language = engine::systemLanguageFromTag(*v == "zh" ? "zh_CN" : "en");
        } else if (option == "--seed") {
            const auto v = value();
            const auto seed = v ? parseNumber<uint64_t>(*v) : std::nullopt;
            if (!seed) return fail("--seed takes a whole number");
            settings.seed = *seed;
        } else {
            return fail("unknown option " + std::string(option));
        }
    }

    if (checkData) return RunDataCheck(std::move(settings), std::cout);
    if (headless) return RunHeadless(std::move(settings), play, std::cout);
    std::cout << "idleshooter: there is no window yet; play with --headless\n" << kUsage;
    return 2;
}
