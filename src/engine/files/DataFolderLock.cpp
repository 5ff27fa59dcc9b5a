/*
 * Takes an exclusive flock on a file in the data folder and ties it to an object that owns the
 * open descriptor. The lock lasts as long as that object, or the one it was moved into, since
 * closing the descriptor gives it up.
 */
#include "engine/files/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace engine {

std::variant<DataFolderLock, std::string> DataFolderLock::acquire(const std::filesystem::path& folder) {
    const std::string where = "the data folder " + folder.string();
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) return "cannot create " + where + ": " + ec.message();
    if (!std::filesystem::is_directory(folder, ec)) return "cannot use " + where + ": it is not a folder";
    const std::string path = (folder / kFileName).string();
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return "cannot write in " + where + ": " + std::strerror(errno);
    // From here `lock` owns the descriptor, so every error return below closes it.
    DataFolderLock lock(fd);
    // LOCK_NB makes a held lock fail at once with EWOULDBLOCK instead of waiting for the holder.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK) return "cannot lock " + path + ": " + std::strerror(errno);
        char holder[32] = {};
        // Nothing is read when the holder has its lock but has not written its id yet; the message
        // then leaves the process out.
        const ssize_t n = ::pread(fd, holder, sizeof holder - 1, 0);
        return where + " is in use by another idleshooter" +
               (n > 0 ? " (process " + std::string(holder, static_cast<size_t>(n)) + ")" : std::string()) +
               "; only one may play on a data folder at a time";
    }
    // Writing the process id also shows that the disk takes data. (EINVAL: a file that is no regular file
    // and cannot be truncated or synced, such as a device.)
    const std::string pid = std::to_string(::getpid());
    // Emptied only once the lock is held, so a refused start keeps the holder's id. Without the
    // truncation, "123" written over "98765" would read "12365".
    if ((::ftruncate(fd, 0) != 0 && errno != EINVAL) ||
        ::pwrite(fd, pid.data(), pid.size(), 0) != static_cast<ssize_t>(pid.size()) ||
        (::fsync(fd) != 0 && errno != EINVAL))
        return "cannot write in " + where + ": " + std::strerror(errno);
    return lock;
}

// The source is left with -1, so its destructor closes nothing.
DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

DataFolderLock& DataFolderLock::operator=(DataFolderLock&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace engine
