#include "engine/files/DataFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace engine {
namespace {

bool writeAll(int fd, std::string_view content) {
    const char* data = content.data();
    size_t left = content.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

// Puts the file `temporary` in the place of the file `target` in one step; errno when it failed, else 0.
// Over an old file the two names are swapped and the old content then removed: ext4 writes out at once
// a file renamed over another, which the swap does not ask for. Without an old file (or where swapping is
// not supported), a plain rename.
int replace(const std::string& temporary, const std::string& target) {
    struct stat old {};
    if (::lstat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode) &&
        ::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, target.c_str(), RENAME_EXCHANGE) == 0) {
        ::unlink(temporary.c_str());  // the old content; a start-up removes it if this did not
        return 0;
    }
    return std::rename(temporary.c_str(), target.c_str()) == 0 ? 0 : errno;
}

}  // namespace

DataFolder::DataFolder(std::filesystem::path root, bool syncWrites)
    : root_(std::move(root)), syncWrites_(syncWrites) {
    std::error_code ec;
    std::filesystem::create_directories(root_, ec);
    if (ec) Log::error("cannot create the data folder " + root_.string() + ": " + ec.message());
}

std::string DataFolder::pathOf(std::string_view name) const {
    return root_.string() + "/" + std::string(name);
}

bool DataFolder::exists(std::string_view name) const {
    std::error_code ec;
    return std::filesystem::is_regular_file(pathOf(name), ec);
}

std::optional<std::string> DataFolder::read(std::string_view name) const {
    // A folder opens as a stream too, and would read as an empty file.
    if (!exists(name)) return std::nullopt;
    std::ifstream in(pathOf(name), std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool DataFolder::write(std::string_view name, std::string_view content) const {
    const std::string target = pathOf(name);
    const std::string temporary = target + std::string(kTemporarySuffix);
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        ++failedWrites_;
        Log::error("cannot write " + target + ": " + std::strerror(errno));
        return false;
    }
    // errno of the first step that failed; 0 while all went well.
    int error = writeAll(fd, content) && (!syncWrites_ || ::fsync(fd) == 0) ? 0 : errno;
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error == 0) error = replace(temporary, target);
    if (error != 0) {
        ++failedWrites_;
        Log::error("cannot write " + target + ": " + std::strerror(error));
        std::remove(temporary.c_str());
        return false;
    }
    if (syncWrites_) {
        const int dir = ::open(root_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir >= 0) {
            ::fsync(dir);
            ::close(dir);
        }
    }
    return true;
}

int DataFolder::removeTemporaryFiles() const {
    int removed = 0;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(root_, ec)) {
        const std::string name = entry.path().filename().string();
        if (!name.ends_with(kTemporarySuffix) || !entry.is_regular_file(ec)) continue;
        if (std::filesystem::remove(entry.path(), ec)) ++removed;
    }
    if (removed > 0)
        Log::info("removed " + std::to_string(removed) + " unfinished write(s) of an earlier run from " +
                  root_.string());
    return removed;
}

std::optional<std::string> DataFolder::keepAside(std::string_view name) const {
    for (int n = 1; n < 1000; ++n) {
        const std::string aside = std::string(name) + ".bad-" + std::to_string(n);
        std::error_code ec;
        if (std::filesystem::symlink_status(pathOf(aside), ec).type() !=
            std::filesystem::file_type::not_found)
            continue;  // taken, by a file or anything else
        std::filesystem::rename(pathOf(name), pathOf(aside), ec);
        if (ec) {
            Log::error("cannot keep " + pathOf(name) + " aside: " + ec.message());
            return std::nullopt;
        }
        return aside;
    }
    Log::error("cannot keep " + pathOf(name) + " aside: no free name");
    return std::nullopt;
}

}  // namespace engine
