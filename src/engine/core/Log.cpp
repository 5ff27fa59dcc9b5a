/*
 * Sends each message from one shared state to the open log file, then stderr, then the registered
 * sinks. The level helpers all end in write, which filters the file and stderr separately and the
 * sinks not at all. The file's size is counted in memory, so deciding on rotation needs no query
 * to the disk. LogCapture registers itself as a sink and keeps the message texts without their
 * levels.
 */
#include "engine/core/Log.h"

#include <fstream>
#include <iostream>
#include <map>

namespace engine {
namespace {

struct LogState {
    std::ofstream file;
    std::filesystem::path path;
    std::uintmax_t limit = Log::kDefaultFileLimit;
    std::uintmax_t size = 0;
    bool debug = false;
    bool echo = true;
    LogLevel echoMinimum = LogLevel::Warning;
    std::map<int, Log::Sink> sinks;
    int nextSinkId = 1;
};

LogState& state() {
    static LogState s;
    return s;
}

const char* levelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}

// Starts a new file when the next line would take the open one past its limit.
void rotateBefore(LogState& s, std::uintmax_t lineSize) {
    // An empty file takes a line of any length. With a limit of 100 and 90 written, a line of 10
    // still fits and one of 11 rotates.
    if (s.size == 0 || s.size + lineSize <= s.limit) return;
    s.file.close();
    std::error_code ec;
    std::filesystem::rename(s.path, s.path.string() + ".1", ec);
    // When the rename failed, the old file is still in place: it is appended to and its size kept,
    // so the next line tries to rotate again.
    s.file.open(s.path, ec ? std::ios::app : std::ios::trunc);
    s.size = ec ? s.size : 0;
}

}  // namespace

void Log::debug(std::string_view message) {
    write(LogLevel::Debug, message);
}
void Log::info(std::string_view message) {
    write(LogLevel::Info, message);
}
void Log::warning(std::string_view message) {
    write(LogLevel::Warning, message);
}
void Log::error(std::string_view message) {
    write(LogLevel::Error, message);
}

void Log::write(LogLevel level, std::string_view message) {
    auto& s = state();
    if (s.file.is_open() && (level != LogLevel::Debug || s.debug)) {
        const char* name = levelName(level);
        // The 3 counts the colon, the space and the newline: "info" with "ready" makes 4 + 3 + 5 =
        // 12.
        const std::uintmax_t lineSize = std::char_traits<char>::length(name) + 3 + message.size();
        rotateBefore(s, lineSize);
        s.file << name << ": " << message << '\n';
        s.file.flush();
        s.size += lineSize;
    }
    if (s.echo && level >= s.echoMinimum) std::cerr << levelName(level) << ": " << message << '\n';
    for (auto& [id, sink] : s.sinks) sink(level, message);
}

void Log::openFile(const std::filesystem::path& path, std::uintmax_t limit) {
    auto& s = state();
    if (s.file.is_open()) s.file.close();
    s.path = path;
    s.limit = limit;
    if (path.empty()) return;
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    s.file.open(path, std::ios::app);
    // Text already in the file counts towards the limit; a size that can't be read counts as 0.
    const auto size = std::filesystem::file_size(path, ec);
    s.size = ec ? 0 : size;
}

void Log::setDebug(bool enabled) {
    state().debug = enabled;
}

void Log::setEcho(LogLevel minimum, bool enabled) {
    state().echoMinimum = minimum;
    state().echo = enabled;
}

int Log::addSink(Sink sink) {
    auto& s = state();
    // Ids are not reused, so removing one a second time does nothing.
    int id = s.nextSinkId++;
    s.sinks.emplace(id, std::move(sink));
    return id;
}

void Log::removeSink(int id) {
    state().sinks.erase(id);
}

// The sink holds this object's address, so the destructor has to remove it.
LogCapture::LogCapture()
    : sinkId_(Log::addSink([this](LogLevel, std::string_view line) { lines_.emplace_back(line); })) {}

LogCapture::~LogCapture() {
    Log::removeSink(sinkId_);
}

bool LogCapture::contains(std::string_view fragment) const {
    return count(fragment) > 0;
}

int LogCapture::count(std::string_view fragment) const {
    int n = 0;
    for (const auto& line : lines_)
        if (line.find(fragment) != std::string::npos) ++n;
    return n;
}

std::vector<std::string> LogCapture::after(std::string_view prefix) const {
    std::vector<std::string> rests;
    for (const auto& line : lines_)
        if (line.starts_with(prefix)) rests.push_back(line.substr(prefix.size()));
    return rests;
}

}  // namespace engine
