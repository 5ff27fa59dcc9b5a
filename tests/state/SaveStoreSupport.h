#pragma once

#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "state/RSAEncryption.h"
#include "state/WriteReadDJsonData.h"
#include "support/TestEngine.h"

namespace save_test {

// The key the tests' settings files carry.
inline constexpr std::string_view kTestKey = "0123456789abcdefghijklmnopqrstuv";

// Sets or unsets an environment variable for the life of the guard, then restores it.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnvironment() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

inline std::string settingsWithKey(std::string_view key) {
    return R"({"saveKey": ")" + std::string(key) + "\"}";
}

// A fresh engine whose settings carry kTestKey (the environment variable unset), with the save service.
class SaveStore {
public:
    SaveStore() {
        game.writeAsset("Settings/save.json", settingsWithKey(kTestKey));
        start();
    }
    void restart() {
        game.restart();
        start();
    }
    std::optional<std::string> dataFile(std::string_view name) {
        return game.engine().dataFolder().read(name);
    }
    std::string path(std::string_view name) { return game.engine().dataFolder().pathOf(name); }

    ScopedEnvironment noKeyVariable{RSAEncryption::kKeyVariable, std::nullopt};
    engine::LogCapture log;
    testing_support::TestEngine game;
    WriteReadDJsonData* service = nullptr;

private:
    void start() { service = &game.engine().createObject("SaveService").addComponent<WriteReadDJsonData>(); }
};

}  // namespace save_test
