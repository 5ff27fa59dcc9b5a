/*
 * Finds files under a root by resource path, keeps the outcome of each lookup, and reads the found
 * ones whole as raw bytes.
 */
#include "engine/files/Resources.h"

#include <array>
#include <fstream>
#include <sstream>

namespace engine {

const std::optional<std::filesystem::path>& Resources::locate(std::string_view path) const {
    // Tried in order, the first regular file winning: the exact name comes before any added
    // extension, and .xml before .json.
    static constexpr std::array<std::string_view, 5> kExtensions = {"", ".xml", ".json", ".txt", ".bytes"};
    if (const auto known = located_.find(path); known != located_.end()) return known->second;
    // The entry is made before the search, so a path that matches nothing stays remembered as
    // missing.
    auto& found = located_[std::string(path)];
    // The path's bytes are taken as UTF-8, whatever the platform's narrow encoding.
    const std::filesystem::path base = root_ / std::filesystem::path(std::u8string(path.begin(), path.end()));
    for (const auto extension : kExtensions) {
        std::filesystem::path candidate = base;
        candidate += std::string(extension);
        std::error_code ec;
        if (std::filesystem::is_regular_file(candidate, ec)) {
            found = std::move(candidate);
            break;
        }
    }
    return found;
}

bool Resources::firstReportOfMissing(std::string_view path) const {
    if (reportedMissing_.contains(path)) return false;
    reportedMissing_.emplace(path);
    return true;
}

std::optional<std::string> Resources::loadText(std::string_view path) const {
    const auto file = locate(path);
    if (!file) return std::nullopt;
    std::ifstream in(*file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace engine
