#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The persistent data folder. Every write replaces the whole file atomically: the content goes to a
// temporary file in the same folder, which then takes the old one's place in one step, so a crash leaves
// the old or the new content, never a mix. With syncWrites the data is also flushed to the disk before.
class DataFolder {
public:
    // A write in progress: "<name>.tmp".
    static constexpr std::string_view kTemporarySuffix = ".tmp";

    DataFolder(std::filesystem::path root, bool syncWrites);

    const std::filesystem::path& root() const { return root_; }
    // root + "/" + name
    std::string pathOf(std::string_view name) const;

    bool exists(std::string_view name) const;
    std::optional<std::string> read(std::string_view name) const;
    // False (with a log line) when the file could not be written; the old content then stays.
    bool write(std::string_view name, std::string_view content) const;
    // Renames an unreadable file to "<name>.bad-<n>" (the first free n) so the next write cannot
    // destroy it. Gives the new name, or nothing when the rename failed.
    std::optional<std::string> keepAside(std::string_view name) const;

    // Removes the temporary files of writes that a killed run left unfinished; gives how many.
    int removeTemporaryFiles() const;
    // Writes that failed since the folder was opened.
    int failedWrites() const { return failedWrites_; }

    bool syncWrites() const { return syncWrites_; }
    void setSyncWrites(bool on) { syncWrites_ = on; }

private:
    std::filesystem::path root_;
    bool syncWrites_;
    mutable int failedWrites_ = 0;
};

}  // namespace engine
