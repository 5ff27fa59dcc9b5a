#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/files/StringKeys.h"

namespace engine {

// Resources by path, as the game addresses them: "Xml/文本表" is assets/Xml/文本表.xml on disk.
class Resources {
public:
    explicit Resources(std::filesystem::path root) : root_(std::move(root)) {}

    const std::filesystem::path& root() const { return root_; }
    // The text of the resource, or nothing when there is none.
    std::optional<std::string> loadText(std::string_view path) const;
    // The file behind a resource path, or nothing. The disk is asked once per path, found or not.
    const std::optional<std::filesystem::path>& locate(std::string_view path) const;
    // True the first time a missing `path` is reported, so that each is warned about once.
    bool firstReportOfMissing(std::string_view path) const;

private:
    std::filesystem::path root_;
    mutable StringMap<std::optional<std::filesystem::path>> located_;
    mutable StringSet reportedMissing_;
};

}  // namespace engine
