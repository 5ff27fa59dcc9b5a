#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

// Reads texts shipped among the streaming assets (the resources under "StreamingAssets/").
class FileHelper : public engine::Component {
public:
    // code 1 with the file's text, or 2 with the error text.
    using Callback = std::function<void(int code, const std::string& filename, const std::string& text)>;

    static FileHelper* instance;

    void created() override;
    ~FileHelper() override;

    // Answers one frame after the read, through this request's own callback, once.
    void ReadFileBy3W(std::string filename, Callback Incallback);

private:
    engine::Routine answer(std::string filename, Callback callback);
};
