#include "platform/SDKFuc.h"

#include <charconv>
#include <cmath>

#include "engine/Engine.h"
#include "engine/Log.h"

SDKFuc* SDKFuc::instance = nullptr;

SDKFuc::~SDKFuc() {
    if (instance == this) instance = nullptr;
}

void SDKFuc::started() {
    instance = this;
    analytics_ = std::make_unique<JsonLinesAnalytics>(engine().dataFolder());
    NoLogEnvent = engine().language() == engine::SystemLanguage::ChineseSimplified;
    engine::Log::info(std::string("NoLogEnvent = ") + (NoLogEnvent ? "True" : "False"));
    GetInstallTime();
}

int64_t SDKFuc::GetInstallTime() {
    auto& prefs = engine().prefs();
    const std::string stored = prefs.getString("InstallTime");
    if (!stored.empty()) {
        int64_t seconds = 0;
        const auto [end, error] = std::from_chars(stored.data(), stored.data() + stored.size(), seconds);
        if (error == std::errc() && end == stored.data() + stored.size()) return seconds;
        engine::Log::error("stored \"InstallTime\" is not a number: \"" + stored + "\"; kept as it is");
        return 0;
    }
    const auto seconds =
        static_cast<int64_t>(std::nearbyint(static_cast<double>(engine().clock().utcMillis()) / 1000.0));
    prefs.setString("InstallTime", std::to_string(seconds));
    return seconds;
}

void SDKFuc::LogEvent(std::string_view eventId, const std::map<std::string, std::string>& lable) {
    if (NoLogEnvent || !analytics_) return;
    analytics_->event(eventId, lable);
}

void SDKFuc::StartLevel(std::string_view level) {
    if (analytics_) analytics_->levelStart(level);
}

void SDKFuc::OutLevel(std::string_view level, int code) {
    if (analytics_) analytics_->levelEnd(level, code == 0);
}
