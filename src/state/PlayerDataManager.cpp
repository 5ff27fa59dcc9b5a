/*
 * Keeps the balances, planet ids and daily state in memory and mirrors them to the preference
 * store as text or numbers. started() reads them back, using defaults for unreadable numbers, and
 * settles the day. Two routines then drive the running game: one pays occupation income through
 * ChangeGold, the other renews the offline stamp, adds conquest time and watches for midnight.
 * GetOfflineGold measures the time since that stamp, returns the pay and starts the income routine
 * in step with it. Call it and StarOfflineTime after started(), which supplies the stamp and the
 * planet table.
 */
#include "state/PlayerDataManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "battle/SkillList.h"
#include "data/PlanentDataMaganer.h"
#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/widgets/Text.h"
#include "platform/SDKFuc.h"
#include "rewards/EventPlanet.h"
#include "state/EventActionDataManage.h"
#include "state/EventDataManage.h"
#include "state/GalaxyMapManage.h"
#include "state/LoadPassedPlanetRecord.h"
#include "state/ReadAchievementManage.h"
#include "state/ReadChestManage.h"
#include "state/ReadCounselorManage.h"
#include "state/ReadSkillManage.h"
#include "state/TyrrakDataManage.h"
#include "state/UnlockDFManager.h"
#include "ui/UIManagerData.h"
#include "ui/UIScene.h"

PlayerDataManager* PlayerDataManager::_instance = nullptr;

namespace {

constexpr double kMaxOfflineSeconds = 28800;      // an absence counts as 8 hours at most
constexpr double kMaxPaidOfflineSeconds = 14400;  // and pays for 4 hours at most
// Three payments a minute; OnlineIncomeRoutine divides the output per minute by 3 to match, so the
// two must change together.
constexpr double kOnlineIncomePeriod = 20;
// OfflineStampRoutine also reports this period as conquest time, with a literal 5 that has to stay
// equal to it.
constexpr double kOfflineStampPeriod = 5;

// A stored decimal number; nothing (and a log line) for text that is not one.
template <class T>
std::optional<T> StoredNumber(std::string_view key, const std::string& text) {
    // The whole text must be the number: "12a" stops before the end and "" has no digits, so both
    // are refused, as is a value too large for T. A balance of 3000000000 is therefore readable as
    // 64-bit gold but not as 32-bit diamonds.
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc() && end == text.data() + text.size()) return value;
    engine::Log::error("stored \"" + std::string(key) + "\" is not a number: \"" + text +
                       "\"; using the default");
    return std::nullopt;
}

// Gold amounts are computed in long double, which holds every 64-bit amount exactly, and rounded once.
static_assert(std::numeric_limits<long double>::digits >= 64);

}  // namespace

int64_t SaturatedGold(long double amount) {
    // Converting a floating value outside the 64-bit range is undefined, so the ends are tested
    // first. The upper test includes 2^63 itself, because the largest int64_t is one less.
    constexpr long double kLimit = 9223372036854775808.0L;  // 2^63
    if (std::isnan(amount)) return 0;
    if (amount >= kLimit) return std::numeric_limits<int64_t>::max();
    if (amount <= -kLimit) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(amount);
}

namespace {

template <class T>
T SaturatedAdd(T a, T b) {
    T sum{};
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    // A sum can overflow only when both operands have the same sign, so the sign of b tells which
    // end was passed.
    return b > 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
}

// A summed percentage in the tables' whole ten-thousandths: +12 % is 1200, not the float just below 0.12
// times 10000. Held where its product with any 64-bit amount still fits 128 bits.
int64_t TenThousandths(float percent) {
    // NaN would pass through the clamp, and its conversion to an integer is undefined.
    if (std::isnan(percent)) return 0;
    constexpr long double kLimit = 1e18L;
    return static_cast<int64_t>(std::clamp(std::nearbyint(percent * 10000.0L), -kLimit, kLimit));
}

// A gold amount raised by a percentage, exactly, truncated toward zero and held in 64 bits.
int64_t RaisedGold(int64_t amount, float percent) {
    // The product is formed in 128 bits before the division, so nothing is lost on the way: 105
    // raised by 12 % is 105 x 11200 / 10000 = 117.6, which gives 117.
    const __int128 raised = static_cast<__int128>(amount) * (10000 + TenThousandths(percent)) / 10000;
    constexpr __int128 kMax = std::numeric_limits<int64_t>::max();
    constexpr __int128 kMin = std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(std::clamp(raised, kMin, kMax));
}

// The last and first instants the offline stamp's text form holds (four-digit years).
const engine::DateTime kLastStampTime = engine::DateTime::fromCivil(9999, 12, 31, 23, 59, 59);
// StampText clamps to these two instants, so a stamp it writes can be parsed again by
// ComputeOffLine.
const engine::DateTime kFirstStampTime = engine::DateTime::fromCivil(0, 1, 1);

// A stored balance below zero is no balance the game can reach: dropped, the default kept.
template <class T>
std::optional<T> StoredBalance(std::string_view key, const std::string& text) {
    // Text that is not a number has been logged by StoredNumber, so it passes on as nothing
    // without a second log line.
    const auto value = StoredNumber<T>(key, text);
    if (!value || *value >= 0) return value;
    engine::Log::warning("stored \"" + std::string(key) + "\" is negative: " + text + "; using the default");
    return std::nullopt;
}

}  // namespace

PlayerDataManager::~PlayerDataManager() {
    // Cleared only while it still points here, so a hub created later keeps its place.
    if (_instance == this) _instance = nullptr;
}

void PlayerDataManager::created() {
    // Comes before started() reads the store, so a cleared store is seen as a first start.
    if (deleteAllKey) engine().prefs().deleteAll();
    _instance = this;
    GoldCoin = 0;
    Diamond = 0;
    // LoadingMainScene replaces the scene 2 s later, and the hub has to outlive that change.
    gameObject().dontDestroyOnLoad();
    invoke("LoadingMainScene", 2.0, [this] { LoadingMainScene(); });
}

void PlayerDataManager::LoadingMainScene() {
    // Drops the pending timer, so calling this directly before the 2 s are up does not load the
    // scene a second time.
    cancelInvoke("LoadingMainScene");
    engine().loadScene("MainScene");
}

void PlayerDataManager::started() {
    auto& prefs = engine().prefs();
    // Other components publish their _instance before this point, as the hub does in created().
    // The planet table is required, since it is used without a null test just below and in the
    // income sums; the collections may be missing and are tested where they are used.
    readSkillManage = ReadSkillManage::_instance;
    tyrrakDataManage = TyrrakDataManage::_instance;
    unlockDFManager = UnlockDFManager::_instance;
    planentDataMaganer = PlanentDataMaganer::_instance;
    readCounselorManage = ReadCounselorManage::_instance;
    galaxyMapManage = GalaxyMapManage::_instance;
    readChestManage = ReadChestManage::_instance;
    eventActionDataManage = EventActionDataManage::_instance;
    eventDataManage = EventDataManage::_instance;
    readAchievementManage = ReadAchievementManage::_instance;

    // Planet ids
    const int last = prefs.getInt("LastPlanetID");
    if (last == 0) prefs.setInt("LastPlanetID", 0);
    planentDataMaganer->SetLastPlanetData(last);
    if (const std::string current = prefs.getString("CurrentPlanetID"); !current.empty()) {
        const auto id = StoredNumber<int>("CurrentPlanetID", current);
        // A saved planet the table no longer has counts as no planet under attack.
        if (id && planentDataMaganer->SetUsedPlanetData(*id)) {
            // The lambda reads CurrentPlanetID and SDKFuc::instance when it fires, not now, so it
            // reports the planet that is current 0.2 s later.
            invoke("StartLevel", 0.2, [this] {
                if (SDKFuc::instance) SDKFuc::instance->StartLevel(CurrentPlanetID);
            });
        }
    }

    // Install date
    const std::string install = prefs.getString("InstallTime");
    engine::Log::info("InstallTime" + install);
    if (!install.empty()) {
        const auto seconds = StoredNumber<int64_t>("InstallTime", install);
        // Text that is not a number leaves the player counted as a new-version one, as does a
        // missing install time.
        isOldVersionPlayer = seconds && *seconds < kOldVersionInstallTime;
    }

    // Wallet
    if (const std::string gold = prefs.getString("GoldNumber"); !gold.empty())
        GoldCoin = StoredBalance<int64_t>("GoldNumber", gold).value_or(0);
    if (const std::string diamonds = prefs.getString("DiamondNumber"); !diamonds.empty()) {
        // An unreadable or negative balance becomes 0 in memory, while the stored text stays until
        // the next ChangeDiamond.
        Diamond = StoredBalance<int32_t>("DiamondNumber", diamonds).value_or(0);
    } else {
        prefs.setString("DiamondNumber", "0");
        Diamond = 0;
    }

    // Offline stamp and daily state
    const std::string stamp = prefs.getString("OfflineTime");
    // Without a stamp the time away starts at now, so a first start earns no offline gold. A
    // stored stamp is kept unchanged for ComputeOffLine.
    offline_time = stamp.empty() ? StampText(engine().clock().localNow()) : stamp;
    CountSignDay();
    if (const std::string lastDay = prefs.getString("LastDay"); !lastDay.empty())
        lastTime = lastDay;
    else
        RecordLastDay();
    // Needs lastTime from the lines above. On a first start RecordLastDay has left it at "0", so
    // this still sees a new day and performs the daily resets.
    NewDayRollover();
}

int64_t PlayerDataManager::TodayNumber() const {
    return engine().clock().localNow().dayNumber();
}

// Counts from the claimed days saved, so a day counted and not claimed is counted again, not twice.
void PlayerDataManager::CountSignDay() {
    auto& prefs = engine().prefs();
    const std::string signTime = prefs.getString("SignDayTime");
    SignDayTime = signTime.empty() ? "0" : signTime;
    const std::string signDay = prefs.getString("SignDay");
    SignDay = signDay.empty() ? 0 : StoredNumber<int>("SignDay", signDay).value_or(0);
    Is_ReceiveSignDay = false;
    const int64_t today = TodayNumber();
    // Unreadable text counts as day 0, which makes today claimable.
    const int64_t claimed = StoredNumber<int64_t>("SignDayTime", SignDayTime).value_or(0);
    if (claimed > today) {
        // Claimed on a day a clock set ahead gave: that claim is today's, so tomorrow counts again.
        engine::Log::warning("stored \"SignDayTime\" " + SignDayTime + " lies after today " +
                             std::to_string(today) + "; counted as claimed today");
        SignDayTime = std::to_string(today);
        prefs.setString("SignDayTime", SignDayTime);
    } else if (today > claimed) {
        // Raised in memory only, and by one however many days have passed. With 3 days claimed and
        // the last claim on day 100, day 102 gives SignDay 4; if that is not claimed, day 103
        // starts from the stored 3 and gives 4 again. When today equals the claimed day neither
        // branch runs, so nothing can be claimed.
        Is_ReceiveSignDay = true;
        SignDay += 1;
        SignDayTime = std::to_string(today);
        engine::Log::info("SignDay:" + SignDayTime);
    }
}

void PlayerDataManager::RecordLastDay() {
    // Writes the preference and leaves lastTime as it was, which the first start relies on.
    const int64_t today = TodayNumber();
    if (StoredNumber<int64_t>("LastDay", lastTime).value_or(0) < today)
        engine().prefs().setString("LastDay", std::to_string(today));
}

// A saved day after today (a clock once set ahead) starts the new day as well, so the rollover never
// waits for that day to come.
void PlayerDataManager::NewDayRollover() {
    const int64_t today = TodayNumber();
    const int64_t saved = StoredNumber<int64_t>("LastDay", lastTime).value_or(0);
    // Makes repeated calls harmless: a restart on the same day does not reset the chest count or
    // hand out another free turn.
    if (today == saved) return;
    if (saved > today)
        engine::Log::warning("stored \"LastDay\" " + lastTime + " lies after today " + std::to_string(today) +
                             "; starting the new day");
    auto& prefs = engine().prefs();
    lastTime = std::to_string(today);
    prefs.setString("LastDay", lastTime);
    engine::Log::info("LastTime:" + lastTime);
    prefs.setInt("CommonChestData", 0);
    is_new_sign = true;
    prefs.setString("FreeLunckTurn", "1");
}

// Makes the day counted by CountSignDay permanent. The count and its day are saved together,
// because the day decides at the next start whether the count rises again. A second call writes
// the same values.
void PlayerDataManager::ReceiveSignDay() {
    Is_ReceiveSignDay = false;
    auto& prefs = engine().prefs();
    prefs.setString("SignDay", std::to_string(SignDay));
    prefs.setString("SignDayTime", SignDayTime);
}

void PlayerDataManager::UpdateCurrentPlanetID(const std::string& CurrentID) {
    // An empty id means no planet is under attack; started() then skips the planet and the level
    // start.
    CurrentPlanetID = CurrentID;
    engine().prefs().setString("CurrentPlanetID", CurrentPlanetID);
}

void PlayerDataManager::UpdateLastPlanetID(int lastID) {
    LastPlanetID = lastID;
    engine().prefs().setInt("LastPlanetID", LastPlanetID);
}

BuffSum PlayerDataManager::GetAllBuffData() const {
    // Summed afresh on each call, so a new planet, counselor or skill takes effect at the next
    // payment without any cache to refresh.
    BuffSum total = MakeEmptyBuffSum();
    total.add(planentDataMaganer->GetPassedPlanetBuff());
    if (readCounselorManage) total.add(readCounselorManage->GetAllCounselorBuff());
    if (SkillList::_instance) total.add(SkillList::_instance->GetSkillBuff());
    return total;
}

void PlayerDataManager::CheckEquipOpen() {
    if (readSkillManage) readSkillManage->CheckEquipOpen();
    if (unlockDFManager) unlockDFManager->CheckEquipOpen();
    if (readCounselorManage) readCounselorManage->CheckEquipOpen();
}

void PlayerDataManager::ChangeGold(int64_t number) {
    if (number == 0) return;
    int64_t applied = number;
    // A gain of 100 with a coin buff of 12 % adds 112, while a cost of 100 takes exactly 100. The
    // balance is not compared with a cost here, so that is up to the caller.
    if (number > 0) applied = RaisedGold(number, GetAllBuffData().at(DataStruct::ALL_COIN_UP).number_percent);
    GoldCoin = SaturatedAdd(GoldCoin, applied);
    engine().prefs().setString("GoldNumber", std::to_string(GoldCoin));
    if (UIManagerData::Instence) UIManagerData::Instence->CoinDisplay();
    if (EventPlanet::_instance) EventPlanet::_instance->CheckGoldOrDiamond();
    // Spending shows no floating text. A gain can still be 0 here, for example 1 with a buff of
    // -50 %, and is then shown without a plus sign.
    if (applied >= 0) ShowGoldGain(applied);
}

void PlayerDataManager::ShowGoldGain(int64_t amount) {
    UIScene* scene = UIScene::_instence;
    if (!scene) return;
    engine::GameObject* original = scene->ChangeGoldText.get();
    engine::GameObject* parent = scene->ChangeGoldParent.get();
    if (!original || !parent) return;
    // Works on a copy, so several gains can be on screen together and the scene's template stays
    // unchanged for the next one.
    engine::GameObject& copy = engine().instantiate(*original, parent);
    copy.setActive(true);
    // Placed relative to the new parent, so the text starts at the parent's origin at normal size.
    copy.transform().setLocalPosition({0, 0, 0});
    copy.transform().setLocalScale({1, 1, 1});
    if (auto* text = copy.getComponent<engine::Text>())
        text->text = (amount > 0 ? "+" : "") + UIManagerData::UnitConversion(static_cast<float>(amount));
    if (auto* animator = copy.getComponent<engine::Animator>()) animator->Play("ChangeGold", 0, 0);
    copy.destroy(1.0);
}

void PlayerDataManager::ChangeDiamond(int64_t number) {
    if (number == 0) return;
    // Added in 64 bits and then narrowed, so the result stops at the end of the range instead of
    // wrapping: 2000000000 + 1000000000 is held at 2147483647.
    Diamond = static_cast<int32_t>(std::clamp<int64_t>(SaturatedAdd<int64_t>(Diamond, number),
                                                       std::numeric_limits<int32_t>::min(),
                                                       std::numeric_limits<int32_t>::max()));
    engine().prefs().setString("DiamondNumber", std::to_string(Diamond));
    if (UIManagerData::Instence) UIManagerData::Instence->DiamondDisplay();
    if (EventPlanet::_instance) EventPlanet::_instance->CheckGoldOrDiamond();
}

double PlayerDataManager::ComputeOffLine() const {
    // Measures from the stamp in memory, which StampOfflineTime overwrites, so the time since the
    // last run has to be read before the first new stamp.
    const auto stamp = engine::DateTime::parse(offline_time);
    if (!stamp) {
        engine::Log::error("unreadable offline stamp \"" + offline_time + "\"; counting no time away");
        return 0;
    }
    const double seconds = engine().clock().localNow().secondsSince(*stamp);
    // A clock set back since the stamp counts as no time away.
    return std::clamp(seconds, 0.0, kMaxOfflineSeconds);
}

long double PlayerDataManager::OccupyOutputPerMinute() const {
    const auto buff = GetAllBuffData().at(DataStruct::OCCUPY_EARNINGS);
    // The flat value is added before the percentage applies: output 100, value 20 and 12 % give
    // 120 x 11200 / 10000 = 134.4. The fraction is kept, and callers round after their own
    // factors.
    const long double output =
        static_cast<long double>(planentDataMaganer->GetPassedOutput()) + buff.number_value;
    return output * (10000 + TenThousandths(buff.number_percent)) / 10000;
}

std::string PlayerDataManager::StampText(engine::DateTime now) {
    // A clock beyond what the text form holds stamps its last (or first) instant, which reads back.
    if (now > kLastStampTime || now < kFirstStampTime) {
        engine::Log::warning("offline stamp: the clock (" + now.toText() +
                             ") is outside the years 0 to 9999");
        now = std::clamp(now, kFirstStampTime, kLastStampTime);
    }
    return now.toText();
}

int64_t PlayerDataManager::GetOfflineGold() {
    // After 7250 s away the income routine first waits 7250 mod 20 = 10 s, and the pay covers 120
    // whole minutes at half rate: 8064 gold at 134.4 per minute. An absence of 20000 s pays for
    // 240 minutes. The gold is returned, not added to the wallet, and the stamp does not move, so
    // another call before the next stamp computes the pay again.
    const double s = ComputeOffLine();
    // Without this a second call would leave two income routines paying side by side.
    if (onlineIncome_) stopRoutine(*onlineIncome_);
    onlineIncome_ = startRoutine(OnlineIncomeRoutine(std::fmod(s, kOnlineIncomePeriod)));
    // Under five minutes away pays nothing, but the online income has already been started above.
    if (s < 300) return 0;
    const double minutes = std::floor(std::min(s, kMaxPaidOfflineSeconds) / 60);
    return SaturatedGold(minutes * OccupyOutputPerMinute() * 0.5);
}

engine::Routine PlayerDataManager::OnlineIncomeRoutine(double firstWait) {
    co_await engine::WaitSeconds{firstWait};
    while (true) {
        // At 134.4 per minute one payment is 44.8, cut to 44, which ChangeGold then raises by the
        // coin buff. The output is recomputed each round, and with no output ChangeGold returns at
        // once on 0.
        ChangeGold(SaturatedGold(OccupyOutputPerMinute() / 3));
        co_await engine::WaitSeconds{kOnlineIncomePeriod};
    }
}

void PlayerDataManager::StarOfflineTime() {
    // Keeps a single stamp routine however often this is called; two would count conquest time
    // twice.
    StopOfflineTime();
    offlineStamp_ = startRoutine(OfflineStampRoutine());
}

void PlayerDataManager::StopOfflineTime() {
    if (offlineStamp_) stopRoutine(*offlineStamp_);
    // Forgets the id, so a later stop does not act on a routine that has already ended.
    offlineStamp_.reset();
}

void PlayerDataManager::StampOfflineTime() {
    // Memory and store change together, so ComputeOffLine gives the same answer in this run as
    // after a restart.
    offline_time = StampText(engine().clock().localNow());
    engine().prefs().setString("OfflineTime", offline_time);
}

engine::Routine PlayerDataManager::OfflineStampRoutine() {
    // Waiting first keeps the previous run's stamp for one period, and means that five seconds
    // have really passed when the first conquest time is added.
    co_await engine::WaitSeconds{kOfflineStampPeriod};
    while (true) {
        StampOfflineTime();
        if (LoadPassedPlanetRecord::_instance) LoadPassedPlanetRecord::_instance->AddGalaxyOccupyTime(5);
        // Past midnight the running game starts the new day, as a new start would.
        if (TodayNumber() > StoredNumber<int64_t>("LastDay", lastTime).value_or(0)) {
            // NewDayRollover sets lastTime to today, so the next rounds skip this branch. A clock
            // set back to an earlier day does not enter it; that case is handled when started()
            // calls NewDayRollover.
            CountSignDay();
            NewDayRollover();
        }
        co_await engine::WaitSeconds{kOfflineStampPeriod};
    }
}
