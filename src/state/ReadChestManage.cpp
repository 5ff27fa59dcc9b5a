/*
 * Builds chests from table rows, holds them in a saved queue and pays them out. AddBoxAct picks
 * the maker that suits the row's type; each maker fills a ChestData and passes it to Queue, which
 * stores, saves and reports it. ReceiveAwards takes a chest out of the queue, saves, and only then
 * lets the chest pay itself through the player, airship and card code. GetChargeBox bypasses the
 * queue and pays a row's rewards at once.
 */
#include "state/ReadChestManage.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "data/DataStruct.h"
#include "data/ReadBuffData.h"
#include "data/ReadChestData.h"
#include "data/ReadDFData.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "platform/SDKFuc.h"
#include "state/CardFragments.h"
#include "state/LocalTimeText.h"
#include "state/PlayerDataManager.h"
#include "state/ReadSkillManage.h"
#include "state/SaveLogged.h"
#include "state/UnlockDFManager.h"
#include "state/WriteReadDJsonData.h"
#include "ui/MainWindow_UI.h"

ReadChestManage* ReadChestManage::_instance = nullptr;

namespace {

constexpr int kGuideGiftChest = 9002;
constexpr const char* kDropsToday = "CommonChestData";
// The wait grows by one step for each drop counted and stops at the maximum, which the sixth drop
// reaches (6 x 300 = 1800).
constexpr int kDropWaitStep = 300;
constexpr int kDropWaitMax = 1800;

// The empty first entry lets the code serve directly as the index. Codes outside 1 to 7 give an
// empty name instead of reading past the array.
const char* AnalyticsName(int code) {
    constexpr const char* kNames[] = {"",           "Gold",   "Diamond",     "Fragment",
                                      "DoubleTime", "Triple", "Illustrated", "Upgrade"};
    return code >= 1 && code <= 7 ? kNames[code] : "";
}

// amount x multiplier to the nearest whole number, halves to even.
long double Scaled(int64_t amount, float multiplier) {
    // Under the default rounding mode a tie goes to the even neighbour: 5 x 0.5 = 2.5 gives 2,
    // while 7 x 0.5 = 3.5 gives 4.
    return std::nearbyint(static_cast<long double>(amount) * multiplier);
}

void LogUnknownChest(int id) {
    engine::Log::error("chest " + std::to_string(id) + " is not in the chest table");
}

}  // namespace

bool ChestData::IsOverdue() const {
    return RemainingTime() <= 0;
}

double ChestData::RemainingTime() const {
    return SecondsUntilLocalTime(target_time);
}

// The multiplier affects gold and diamonds only; cards and the airship level are granted once
// whatever it is. If the player or airship manager is absent, the matching grant is dropped
// without a message. The method does not touch the queue, so removing the chest first is the
// caller's task.
void ChestData::ReceiveAwards(float multiplier) const {
    auto* player = PlayerDataManager::_instance;
    auto* airships = UnlockDFManager::_instance;
    switch (chest_type) {
        case ChestType::Gold:
            if (player) player->ChangeGold(SaturatedGold(Scaled(reward_number, multiplier)));
            break;
        case ChestType::Diamonds:
            // Clamped before the cast because converting a floating value outside the range of int
            // is undefined behaviour.
            if (player)
                player->ChangeDiamond(static_cast<int>(std::clamp<long double>(
                    Scaled(reward_number, multiplier), std::numeric_limits<int>::min(),
                    std::numeric_limits<int>::max())));
            break;
        case ChestType::AirshipCards:
            GrantCardFragments(chest_type, reward_list);
            break;
        case ChestType::Upgrade: {
            // reward_id is an equipment row, as the upgrade pop-up reads it: the level goes to its kind.
            const auto* row = ReadDFData::_instance ? ReadDFData::_instance->GetData(reward_id) : nullptr;
            // An unknown equipment row is logged whether or not the airship manager exists, since
            // the row is tested first.
            if (!row)
                engine::Log::error("upgrade chest: equipment row " + std::to_string(reward_id) +
                                   " is not in the table");
            else if (airships)
                airships->UpDFLevel(row->Key);
            break;
        }
        default:
            break;
    }
}

ReadChestManage::~ReadChestManage() {
    if (_instance == this) _instance = nullptr;
}

void ReadChestManage::created() {
    _instance = this;
    _chest_list.clear();
}

void ReadChestManage::started() {
    LoadData();
}

void ReadChestManage::LoadData() {
    WriteReadDJsonData::_instance->LoadRecord(kSaveFile, _chest_list);
    engine::Log::info("LoadData");
}

void ReadChestManage::SaveData() {
    SaveLogged(kSaveFile, _chest_list);
}

// Takes the larger of the clock and one more than each owned id. At clock 1000 with 1000 and 1001
// owned, the id becomes 1001 and then 1002. This also keeps ids unique when the device clock is
// set back.
ChestData ReadChestManage::NewChest() const {
    ChestData chest;
    // Two chests made in the same millisecond still get ids of their own.
    int64_t id = engine().clock().utcMillis();
    for (const auto& owned : _chest_list) id = std::max(id, owned.OnceID + 1);
    chest.OnceID = id;
    return chest;
}

// Looks up the row, copies its fixed fields and, for card chests only, rolls the cards and sets
// the opening time. countDrops decides whether a battle drop advances the day's counter and takes
// its wait from it.
std::optional<ChestData> ReadChestManage::MakeChest(int id, bool countDrops) {
    const auto* row = ReadChestData::_instance->GetDataByID(id);
    if (!row) {
        LogUnknownChest(id);
        return std::nullopt;
    }
    ChestData chest = NewChest();
    chest.chest_ID = row->ID;
    chest.chest_type = row->Type;
    chest.key = row->Key;
    chest.reward_number = row->GetNumber();
    // Other kinds leave here with an empty target_time, so they can be opened at once.
    if (!IsCardChest(row->Type)) return chest;

    chest.reward_list = row->GetRewards(false);
    // An empty roll queues nothing, so it does not count as one of the day's drops either.
    if (chest.reward_list.empty()) return std::nullopt;
    // The row's own Time holds unless the chest is a battle drop that is being counted.
    int wait = row->Time;
    if (countDrops && row->Key == "-1") {
        auto& prefs = engine().prefs();
        const int drops = prefs.getInt(kDropsToday);
        // A stored count out of range starts the day afresh or stays at its top; it never wraps.
        const int n = drops <= 0 ? 1 : drops == std::numeric_limits<int>::max() ? drops : drops + 1;
        prefs.setInt(kDropsToday, n);
        // The first drop waits 300, the fourth 1200, the sixth and later ones 1800. The product is
        // formed in 64 bits because n can be as large as an int allows, and the minimum brings it
        // back into range before the cast.
        wait = static_cast<int>(std::min<int64_t>(int64_t{kDropWaitStep} * n, kDropWaitMax));
    }
    chest.target_time = LocalTimeTextIn(wait);
    return chest;
}

// Every chest that enters the list through the makers passes here. The returned pointer refers to
// the element inside the vector, and the push may move the storage, so pointers obtained earlier
// must not be used afterwards.
ChestData* ReadChestManage::Queue(ChestData chest) {
    // Read before the move below, as the type is still needed for the report.
    const int code = chest.chest_type;
    _chest_list.push_back(std::move(chest));
    SaveData();
    StatisticsChestNumber();
    StatisticsVariousChestNumber(code);
    return &_chest_list.back();
}

void ReadChestManage::AddBoxAct(int id, const glm::vec3& from) {
    if (id <= 0) return;
    // Timed gold and upgrade chests are made as their own kinds: a plain chest of those rows would have
    // no time and no airship to raise.
    const auto* row = ReadChestData::_instance ? ReadChestData::_instance->GetDataByID(id) : nullptr;
    // An unknown id gets type 0 and so goes to AddCommonChest, which logs it and returns null;
    // nothing then flies to the bar.
    const int type = row ? row->Type : 0;
    const ChestData* chest = type == ChestType::DoubleGold || type == ChestType::TripleGold ? AddGoldChest(id)
                             : type == ChestType::Upgrade                                 ? AddLevelChest(id)
                                                                                          : AddCommonChest(id);
    // The chest is already queued and saved by now, so without a main window only the flight is
    // lost.
    if (chest && MainWindow_UI::_MainWindow_UI) MainWindow_UI::_MainWindow_UI->MoveBoxBegin(from, *chest);
}

ChestData* ReadChestManage::AddCommonChest(int id) {
    auto chest = MakeChest(id, true);
    return chest ? Queue(std::move(*chest)) : nullptr;
}

// The id is unique only against the queued chests. As this chest is not queued, two calls in the
// same millisecond can return the same id.
std::optional<ChestData> ReadChestManage::GetCommonChest(int id) {
    return MakeChest(id, false);
}

// The chest row's reward names a buff row, which supplies both the gold multiplier and the
// duration.
ChestData* ReadChestManage::AddGoldChest(int id) {
    const auto* row = ReadChestData::_instance->GetDataByID(id);
    if (!row) {
        LogUnknownChest(id);
        return nullptr;
    }
    const auto* buff = ReadBuffData::_instance->GetDataByID(row->getChestReward());
    if (!buff) {
        engine::Log::error("gold chest " + std::to_string(id) + ": no buff row " +
                           std::to_string(row->getChestReward()));
        return nullptr;
    }
    // Done only after both lookups succeeded, so a bad id leaves the owned gold chest in place.
    // Double and triple share one slot: a new double also removes an owned triple.
    std::erase_if(_chest_list, [](const ChestData& owned) {
        return owned.chest_type == ChestType::DoubleGold || owned.chest_type == ChestType::TripleGold;
    });
    ChestData chest = NewChest();
    chest.chest_ID = row->ID;
    chest.key = row->Key;
    chest.chest_type = row->Type;
    chest.reward_multiple = buff->Number;
    chest.target_time = LocalTimeTextIn(buff->Duration);
    return Queue(std::move(chest));
}

// Made without a table row: chest_ID stays 0 and key stays empty, so it is not taken for a battle
// drop, and with no target_time it is open from the start.
ChestData* ReadChestManage::AddHandbookChest(int rewardType, int rewardId) {
    ChestData chest = NewChest();
    chest.chest_type = ChestType::Handbook;
    chest.reward_type = rewardType;
    chest.reward_id = rewardId;
    return Queue(std::move(chest));
}

ChestData* ReadChestManage::AddLevelChest(int id) {
    const auto* row = ReadChestData::_instance->GetDataByID(id);
    if (!row) {
        LogUnknownChest(id);
        return nullptr;
    }
    ChestData chest = NewChest();
    chest.chest_ID = row->ID;
    chest.key = row->Key;
    chest.chest_type = row->Type;
    chest.target_time = LocalTimeTextIn(row->Time);
    // The equipment row is settled when the chest is made and saved with it, so the airship to be
    // raised does not change between showing the chest and opening it.
    chest.reward_id = row->GetUpLevelID();
    return Queue(std::move(chest));
}

ChestData* ReadChestManage::GetChestData(int64_t OnceID) {
    const auto it = std::ranges::find(_chest_list, OnceID, &ChestData::OnceID);
    return it == _chest_list.end() ? nullptr : &*it;
}

// Pays nothing; use ReceiveAwards to remove a chest and grant its contents.
void ReadChestManage::DeleteChest(int64_t OnceID) {
    if (const auto it = std::ranges::find(_chest_list, OnceID, &ChestData::OnceID); it != _chest_list.end())
        _chest_list.erase(it);
    SaveData();
}

void ReadChestManage::ReceiveAwards(int64_t OnceID) {
    const auto it = std::ranges::find(_chest_list, OnceID, &ChestData::OnceID);
    if (it == _chest_list.end()) {
        SaveData();
        return;
    }
    // Gone from the saved queue before it pays, so a stop in between cannot pay it twice.
    const ChestData chest = *it;
    // The copy above is needed because erasing destroys the element the iterator refers to, and
    // the payment still has to read it.
    _chest_list.erase(it);
    SaveData();
    // A multiplier of 1 pays the plain amount.
    chest.ReceiveAwards(1);
}

// Together with GetShortDebrisChestNum this splits the card chests in two by the key "-1"; no
// chest is counted in both.
int ReadChestManage::GetDebrisChestNum() const {
    return static_cast<int>(std::ranges::count_if(_chest_list, [](const ChestData& chest) {
        return IsCardChest(chest.chest_type) && chest.key != "-1";
    }));
}

int ReadChestManage::GetShortDebrisChestNum() const {
    return static_cast<int>(std::ranges::count_if(_chest_list, [](const ChestData& chest) {
        return IsCardChest(chest.chest_type) && chest.key == "-1";
    }));
}

void ReadChestManage::GetGuideCharge() {
    GetChargeBox(kGuideGiftChest);
}

// Pairs are paid in order and independently: a missing manager or an unknown kind skips that pair
// and the rest are still paid.
void ReadChestManage::GetChargeBox(int id) {
    const auto* row = ReadChestData::_instance->GetDataByID(id);
    if (!row) {
        LogUnknownChest(id);
        return;
    }
    auto* player = PlayerDataManager::_instance;
    for (const auto& [kind, value] : row->Reward) {
        switch (kind) {
            case 1:
                if (player) player->ChangeGold(value);
                break;
            case 2:
                if (player) player->ChangeDiamond(value);
                break;
            case 3:
                // For this kind the value selects which skill is raised, not by how many levels.
                if (ReadSkillManage::_instance)
                    ReadSkillManage::_instance->UpSkillLevel(static_cast<DataStruct::Skill_Type>(value));
                break;
            case 4:
                // Here the value is itself the airship key, turned into text. An upgrade chest
                // instead stores an equipment row id and has to look up the row's Key.
                if (UnlockDFManager::_instance) UnlockDFManager::_instance->UpDFLevel(std::to_string(value));
                break;
            default:
                break;
        }
    }
}

void ReadChestManage::StatisticsChestNumber() {
    if (SDKFuc::instance) SDKFuc::instance->LogEvent("BoxAppear", {{"BoxAppear", "Appear"}});
}

// Called from Queue next to the general count, so a chest from GetCommonChest appears in neither
// figure.
void ReadChestManage::StatisticsVariousChestNumber(int code) {
    if (SDKFuc::instance) SDKFuc::instance->LogEvent("BoxAnyAppear", {{"BoxAnyAppear", AnalyticsName(code)}});
}
