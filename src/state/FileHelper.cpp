/*
 * Reads a streaming asset in a routine and reports the text or an error through the caller's
 * callback.
 */
#include "state/FileHelper.h"

#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

FileHelper* FileHelper::instance = nullptr;

void FileHelper::created() {
    instance = this;
}

FileHelper::~FileHelper() {
    if (instance == this) instance = nullptr;
}

void FileHelper::ReadFileBy3W(std::string filename, Callback Incallback) {
    startRoutine(answer(std::move(filename), std::move(Incallback)));
}

// The name and callback are taken by value because the routine outlives the call that started it,
// and references could dangle after the wait for the next frame.
engine::Routine FileHelper::answer(std::string filename, Callback callback) {
    const std::optional<std::string> text = engine().resources().loadText("StreamingAssets/" + filename);
    co_await engine::NextFrame{};
    if (text) {
        callback(1, filename, *text);
        co_return;
    }
    const std::string error =
        "cannot read " + (engine().resources().root() / "StreamingAssets" / filename).string();
    engine::Log::error(filename + " is error : " + error);
    callback(2, filename, error);
}
