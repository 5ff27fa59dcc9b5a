#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

// The engine log: one line per message, to the log file of the data folder and to any sinks. Debug lines
// reach the file only when debug logging is on (off by default); sinks hear every line.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;
    // The file is rotated at this size: the full one becomes "<name>.1" (replacing an older one).
    static constexpr std::uintmax_t kDefaultFileLimit = 8u << 20;

    static void debug(std::string_view message);
    static void info(std::string_view message);
    static void warning(std::string_view message);
    static void error(std::string_view message);
    static void write(LogLevel level, std::string_view message);

    // Appends to the file; an empty path closes it.
    static void openFile(const std::filesystem::path& path, std::uintmax_t limit = kDefaultFileLimit);
    static void setDebug(bool enabled);
    // Also prints warnings and errors (or every line) to stderr.
    static void setEcho(LogLevel minimum, bool enabled);

    static int addSink(Sink sink);
    static void removeSink(int id);
};

// Records every line written while it lives; tests assert on it.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(std::string_view fragment) const;
    int count(std::string_view fragment) const;
    // The rest of every line that starts with `prefix`, in order.
    std::vector<std::string> after(std::string_view prefix) const;
    void clear() { lines_.clear(); }

private:
    int sinkId_;
    std::vector<std::string> lines_;
};

}  // namespace engine
