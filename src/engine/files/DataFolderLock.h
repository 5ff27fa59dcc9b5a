#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// One program at a time on a data folder: an advisory lock on "idleshooter.lock" in it, which the system
// releases when the holder ends in any way, so a killed run never blocks the next one. The lock file
// holds the holder's process id.
class DataFolderLock {
public:
    static constexpr std::string_view kFileName = "idleshooter.lock";

    // Creates the folder if needed and takes the lock; on failure, the reason in a sentence (the folder
    // cannot be created or written, the disk is full, another program holds it).
    static std::variant<DataFolderLock, std::string> acquire(const std::filesystem::path& folder);

    DataFolderLock(DataFolderLock&& other) noexcept;
    DataFolderLock& operator=(DataFolderLock&& other) noexcept;
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;
    ~DataFolderLock();

private:
    explicit DataFolderLock(int fd) : fd_(fd) {}
    int fd_ = -1;
};

}  // namespace engine
