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

namespace {

constexpr std::string_view kUsage = R"(usage: idleshooter [options]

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

std::optional<uint64_t> parseUnsigned(std::string_view text) {
    uint64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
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
            const auto seed = v ? parseUnsigned(*v) : std::nullopt;
            if (!seed) return fail("--seed takes a whole number");
            settings.seed = *seed;
        } else {
            return fail("unknown option " + std::string(option));
        }
    }

    if (checkData) return RunDataCheck(std::move(settings), std::cout);
    std::cout << kUsage;
    return 0;
}
