/*
 * Sends each log message to an optional file, to standard error and to registered sinks, all held
 * in one shared state. The level threshold applies to standard error alone; the file and the sinks
 * get every message. LogCapture is such a sink for as long as it lives, and answers questions
 * about the lines it has collected.
 */
#include "engine/Log.h"

#include <fstream>
#include <iostream>
#include <map>

namespace engine {
namespace {

struct LogState {
    std::ofstream file;
    bool echo = true;
    LogLevel echoMinimum = LogLevel::Warning;
    std::map<int, Log::Sink> sinks;
    int nextSinkId = 1;
};

LogState& state() {
    // Built on first use, so logging also works from the constructors of other static objects.
    static LogState s;
    return s;
}

const char* levelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}

}  // namespace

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
    if (s.file.is_open()) {
        s.file << levelName(level) << ": " << message << '\n';
        // Flushed after each line, so the last messages are in the file even if the program then
        // dies.
        s.file.flush();
    }
    if (s.echo && level >= s.echoMinimum) std::cerr << levelName(level) << ": " << message << '\n';
    for (auto& [id, sink] : s.sinks) sink(level, message);
}

// An empty path just closes the current file. Failing to create the directories does not throw,
// and if the file cannot be opened, write() skips it.
void Log::openFile(const std::filesystem::path& path) {
    auto& s = state();
    if (s.file.is_open()) s.file.close();
    if (path.empty()) return;
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    s.file.open(path, std::ios::app);
}

void Log::setEcho(LogLevel minimum, bool enabled) {
    state().echoMinimum = minimum;
    state().echo = enabled;
}

int Log::addSink(Sink sink) {
    auto& s = state();
    // Ids count up and are not handed out again, so removing an old id cannot hit a newer sink.
    int id = s.nextSinkId++;
    s.sinks.emplace(id, std::move(sink));
    return id;
}

void Log::removeSink(int id) {
    state().sinks.erase(id);
}

// The sink holds `this`, so the object must stay at its address until the destructor removes the
// sink.
LogCapture::LogCapture()
    : sinkId_(Log::addSink([this](LogLevel, std::string_view line) { lines_.emplace_back(line); })) {}

LogCapture::~LogCapture() {
    Log::removeSink(sinkId_);
}

bool LogCapture::contains(std::string_view fragment) const {
    return count(fragment) > 0;
}

// Counts matching lines, not occurrences: a line that holds the fragment twice adds one.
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
