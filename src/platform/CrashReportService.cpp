/*
 * Copies error lines of the log to a file through a log sink that lives from start() to
 * destruction.
 */
#include "platform/CrashReportService.h"

#include <fstream>

#include "engine/files/DataFolder.h"
#include "engine/core/Log.h"

LogFileCrashReport::LogFileCrashReport(const engine::DataFolder& folder) : path_(folder.pathOf(kFileName)) {}

LogFileCrashReport::~LogFileCrashReport() {
    if (sink_ >= 0) engine::Log::removeSink(sink_);
}

void LogFileCrashReport::start(const std::string& appId, const std::string& userId) {
    (void)appId;
    // The first start wins: a later call changes neither the sink nor its user id.
    if (sink_ >= 0) return;
    // The sink captures copies, so it reads no member of this object.
    sink_ = engine::Log::addSink([path = path_, userId](engine::LogLevel level, std::string_view line) {
        if (level != engine::LogLevel::Error) return;
        std::ofstream out(path, std::ios::app | std::ios::binary);
        out << userId << ' ' << line << '\n';
    });
}
