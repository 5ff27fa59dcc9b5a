#include "platform/SDKFuc.h"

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
