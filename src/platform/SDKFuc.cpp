/*
 * Brings up the local analytics, attribution and crash-report services in one pass when the
 * component starts, then forwards events and level reports to analytics. The device id and the
 * settings content come first, since attribution and crash reporting are started with values from
 * both. Sign-in runs later as a delayed call, and its result is only logged. The device id and
 * install time live in the preferences, so later starts read back what the first one stored.
 */
#include "platform/SDKFuc.h"

#include <charconv>
#include <cmath>
#include <random>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "platform/CAdsManager.h"
#include "platform/GameCenter.h"
#include "state/FileHelper.h"

SDKFuc* SDKFuc::instance = nullptr;
std::string SDKFuc::deviceid;

namespace {

constexpr const char* kDeviceIdKey = "DeviceId";

// Joins four random 32-bit draws, eight hex digits each, into a 32-character text.
std::string RandomId() {
    std::random_device device;
    std::string id;
    for (int i = 0; i < 4; ++i) {
        // to_chars writes no terminator, so the text is taken from the pointer range; eight digits
        // hold any 32-bit value, which is why the error is ignored.
        char part[9];
        const auto [end, error] = std::to_chars(part, part + 8, device(), 16);
        (void)error;
        // Left-pads each part to keep the length fixed: a draw of 0x1a2b gives "1a2b", four
        // digits, and becomes "00001a2b".
        id += std::string(8 - static_cast<size_t>(end - part), '0') + std::string(part, end);
    }
    return id;
}

}  // namespace

SDKFuc::~SDKFuc() {
    // A newer object may already have taken over the pointer, so only the current holder clears
    // it.
    if (instance == this) instance = nullptr;
}

void SDKFuc::started() {
    instance = this;
    ReadDeviceId();
    engine::Log::info(" SDKFuc___start ");
    NoLogEnvent = engine().language() == engine::SystemLanguage::ChineseSimplified;
    engine::Log::info(std::string("NoLogEnvent = ") + (NoLogEnvent ? "True" : "False"));
    content = SDKContent::Load(engine().resources());

    engine::Log::info("analytics: start");
    analytics_ = std::make_unique<JsonLinesAnalytics>(engine().dataFolder());
    engine::Log::info("analytics: end");

    engine::Log::info("attribution: start");
    attribution_ = std::make_unique<LocalAttribution>();
    attribution_->start(content.AttributionDevKey, content.AttributionAppId, deviceid, isDebug);
    engine::Log::info("attribution: end");

    engine::Log::info("crash report: start");
    crashReport_ = std::make_unique<LogFileCrashReport>(engine().dataFolder());
    crashReport_->start(content.CrashReportAppId, deviceid);
    engine::Log::info("crash report: end");

    GameCenter::instance().Init();
    invoke("Login", 0.5, [this] { Login(); });
    CheckDependencies();
    engine::Log::info(" SDKFuc___end ");

    gameObject().addComponent<FileHelper>();
    gameObject().addComponent<CAdsManager>();
    GetInstallTime();
}

void SDKFuc::ReadDeviceId() {
    engine::Preferences& prefs = engine().prefs();
    deviceid = prefs.getString(kDeviceIdKey);
    if (!deviceid.empty()) return;
    deviceid = RandomId();
    prefs.setString(kDeviceIdKey, deviceid);
}

// The local analytics service has no dependencies to fetch: it answers "available" a frame later.
void SDKFuc::CheckDependencies() {
    invoke("CheckDependencies", 0, [] { engine::Log::info("analytics dependencies available (status 0)"); });
}

void SDKFuc::LogEvent(std::string_view eventId, const std::map<std::string, std::string>& lable) {
    // The null test covers calls made before started() has created the service.
    if (NoLogEnvent || !analytics_) return;
    analytics_->event(eventId, lable);
}

void SDKFuc::FireBaseEvent(std::string_view eventid) {
    if (NoLogEnvent || !analytics_) return;
    analytics_->plainEvent(eventid);
}

void SDKFuc::StartLevel(std::string_view level) {
    // Level reports skip the NoLogEnvent test, so they are still sent where events are dropped.
    if (analytics_) analytics_->levelStart(level);
}

void SDKFuc::OutLevel(std::string_view level, int code) {
    if (analytics_) analytics_->levelEnd(level, code == 0);
}

int64_t SDKFuc::GetInstallTime() {
    engine::Preferences& prefs = engine().prefs();
    const std::string stored = prefs.getString("InstallTime");
    if (!stored.empty()) {
        int64_t seconds = 0;
        const auto [end, error] = std::from_chars(stored.data(), stored.data() + stored.size(), seconds);
        // Requires the whole text to be consumed: "12x" parses as 12 but stops at the x, so it is
        // logged and answered with 0 while the stored text stays untouched.
        if (error == std::errc{} && end == stored.data() + stored.size()) return seconds;
        engine::Log::error("stored \"InstallTime\" is not a number: \"" + stored + "\"; kept as it is");
        return 0;
    }
    // Rounds to the nearest second instead of cutting off: 1600 ms is stored as 2.
    const auto seconds =
        static_cast<int64_t>(std::nearbyint(static_cast<double>(engine().clock().utcMillis()) / 1000.0));
    prefs.setString("InstallTime", std::to_string(seconds));
    return seconds;
}

void SDKFuc::Login() {
    GameCenter::instance().Authenticating(
        [this](bool success, const std::string& uname) { GetGPUser(success, uname); });
}

void SDKFuc::GetGPUser(bool success, const std::string& uname) {
    (void)success;
    engine::Log::info(" GPUser = " + uname);
}
