/*
 * Loads the chest table during creation, rolls what a chest contains and filters lists of chests
 * that may drop. For a card chest, the contents are first narrowed to the cards the player can
 * still use, by asking the card's own table and then the manager that holds the player's progress;
 * the result is the card's key or skill type, not its reward id. Those other components are
 * reached only when rewards are rolled, so loading this table does not depend on them.
 */
#include "data/ReadChestData.h"

#include <limits>
#include <optional>

#include "data/DataStruct.h"
#include "data/ReadCounselorData.h"
#include "data/ReadDFData.h"
#include "data/ReadSkillData.h"
#include "data/XmlTableFormat.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "state/ReadCounselorManage.h"
#include "state/ReadSkillManage.h"
#include "state/UnlockDFManager.h"

ReadChestData* ReadChestData::_instance = nullptr;

namespace {

// With a single pair there is nothing to weigh it against, so the weight only has to be positive.
constexpr int kSingleRewardWeight = 100;

// "min|max"; a bare number n is n to n, an empty or missing cell 0 to 0.
std::array<int, 2> ReadNumber(const XmlRow& row) {
    const std::string text = row.PlainText("Number");
    if (text.empty()) return {0, 0};
    const auto parts = SplitCell(text, '|');
    const int least = row.ParseInt("Number", parts[0]);
    // "2|5" gives {2, 5} and "3" gives {3, 3}; a third part is not read.
    return {least, parts.size() < 2 ? least : row.ParseInt("Number", parts[1])};
}

// A bare id is the one pair (id, 100); otherwise two or more id|weight pairs, each with both parts.
IdWeightPairList ReadReward(const XmlRow& row) {
    const std::string text = row.PlainText("Reward");
    const auto items = SplitCell(text, ';');
    // "7" gives the pair (7, 100), and "7|30;8|70" gives two pairs. A cell with one item is parsed
    // whole as an id, so the weight form needs at least two items.
    if (items.size() == 1) return {{row.ParseInt("Reward", text), kSingleRewardWeight}};
    IdWeightPairList pairs;
    for (const auto item : items) {
        const auto parts = SplitCell(item, '|');
        if (parts.size() < 2) row.Fail("Reward", "\"" + std::string(item) + "\" is not an id|weight pair");
        pairs.push_back({row.ParseInt("Reward", parts[0]), row.ParseInt("Reward", parts[1])});
    }
    return pairs;
}

// Keys are text in the tables but rewards are ints; a key that does not parse as a number becomes
// 0.
int KeyNumber(const std::string& key) {
    return ParseIntText(key).value_or(0);
}

// The card's row; nullptr, with a log line, when its table has none.
template <class Row>
const Row* CardRow(const ChestDataStruct& chest, int rewardId, const Row* row) {
    if (!row)
        engine::Log::error("chest " + std::to_string(chest.ID) + ": reward " + std::to_string(rewardId) +
                           " is not in its table; skipped");
    return row;
}

// What a card of a card chest stands for when the player may still use it; nothing otherwise. Other
// chests hand out their reward ids themselves.
std::optional<int> UsableReward(const ChestDataStruct& chest, int rewardId) {
    switch (chest.Type) {
        case ChestType::CounselorCards: {
            const auto* row = CardRow(chest, rewardId, ReadCounselorData::_instance->GetData(rewardId));
            if (!row) return std::nullopt;
            // Without the manager the player's progress is unknown, so the card counts as not
            // usable; the skill and airship cases do the same.
            const auto* counselors = ReadCounselorManage::_instance;
            if (!counselors || !counselors->IsUnlockCounselor(row->Key) ||
                counselors->IsCounselorMax(row->Key))
                return std::nullopt;
            engine::Log::info(std::to_string(rewardId));
            return KeyNumber(row->Key);
        }
        case ChestType::SkillCards: {
            const auto* row = CardRow(chest, rewardId, ReadSkillData::_instance->GetData(rewardId));
            if (!row) return std::nullopt;
            const auto* skills = ReadSkillManage::_instance;
            if (!skills || skills->IsSkillMax(row->Type)) return std::nullopt;
            // This skill kind must already be unlocked to be handed out; the other kinds are held
            // back only by their highest level.
            if (row->Type == DataStruct::ALLWEAPONDAMUP &&
                !skills->GetALlUnlockSkillData().contains(row->Type))
                return std::nullopt;
            return static_cast<int>(row->Type);
        }
        case ChestType::AirshipCards: {
            const auto* row = CardRow(chest, rewardId, ReadDFData::_instance->GetData(rewardId));
            if (!row) return std::nullopt;
            const auto* airships = UnlockDFManager::_instance;
            if (!airships || airships->IsDFMax(row->Key)) return std::nullopt;
            return KeyNumber(row->Key);
        }
        default:
            return rewardId;
    }
}

}  // namespace

bool IsCardChest(int chestType) {
    return chestType == ChestType::AirshipCards || chestType == ChestType::SkillCards ||
           chestType == ChestType::CounselorCards;
}

int ChestDataStruct::GetNumber() const {
    // The upper bound of rangeInt is exclusive, hence the + 1: {2, 5} asks for 2 up to 6 and gives
    // 2 to 5. The test keeps the addition from overflowing int.
    const int most = Number[1] < std::numeric_limits<int>::max() ? Number[1] + 1 : Number[1];
    return engine::Engine::current().random().rangeInt(Number[0], most);
}

std::vector<int> ChestDataStruct::GetRewards(bool isAll) const {
    // The count is drawn before the filtering, so it does not shrink when few cards are usable;
    // the remaining ones repeat instead.
    int n = GetNumber();
    // Runs parallel to gives: index i holds the weighted pair in one and what it hands out in the
    // other, so both must be filled together.
    IdWeightPairList eligible;
    std::vector<int> gives;  // what each eligible pair hands out
    for (const auto& pair : Reward) {
        if (const auto usable = UsableReward(*this, pair[0])) {
            eligible.push_back(pair);
            gives.push_back(*usable);
        }
    }
    std::vector<int> rewards;
    if (isAll) {
        // With three usable pairs and n = 5, each comes once and two draws remain for the loop
        // below; with n = 2 only the first two pairs come and nothing is drawn.
        for (size_t i = 0; i < eligible.size() && n > 0; ++i, --n) rewards.push_back(gives[i]);
    }
    if (eligible.empty()) return rewards;
    auto& random = engine::Engine::current().random();
    // Pairs stay in the list after a draw, so the same reward can come up again. A draw that picks
    // nothing still uses up one of n, which leaves the result shorter.
    for (; n > 0; --n)
        if (const auto picked = PickWeightedIndex(eligible, random)) rewards.push_back(gives[*picked]);
    return rewards;
}

int ChestDataStruct::getChestReward() const {
    return Reward.size() == 1 ? Reward.front()[0] : 0;
}

int ChestDataStruct::GetUpLevelID() const {
    // Draws from the whole list, without the usability test of GetRewards, and gives the raw
    // reward id.
    return PickWeightedID(Reward);
}

ReadChestData::~ReadChestData() {
    if (_instance == this) _instance = nullptr;
}

void ReadChestData::created() {
    _instance = this;
    _data_list.clear();
    FilePath = "Xml/宝箱表";
    ReadChestDataFile();
}

void ReadChestData::ReadChestDataFile() {
    engine::Log::info("ReadChestDataFile BEGIN");
    const bool loaded = LoadXmlTable(FilePath, "root", [&](const XmlRow& row) {
        ChestDataStruct chest;
        chest.ID = row.StrictInt("ID");
        chest.Key = row.PlainText("Key");
        chest.Type = row.StrictInt("Type");
        chest.Time = row.StrictInt("Time");
        chest.Number = ReadNumber(row);
        chest.Reward = ReadReward(row);
        _data_list.push_back(chest);
    });
    if (loaded) engine::Log::info("ReadChestDataFile COMPLETE");
}

const ChestDataStruct* ReadChestData::GetDataByID(int ID) const {
    return FindFirstRow(_data_list, [&](const ChestDataStruct& row) { return row.ID == ID; });
}

// Kept pairs retain their weights: from (10, 30) and (11, 70), dropping 11 leaves (10, 30), and a
// later draw weighs only what is left. The template is defined in this source file, so only code
// here can use it with new conditions.
template <class Keep>
IdWeightPairList ReadChestData::FilterChests(const IdWeightPairList& chestid, Keep keep) const {
    IdWeightPairList kept;
    for (const auto& pair : chestid) {
        const auto* chest = GetDataByID(pair[0]);
        if (!chest)
            engine::Log::error("drop list: chest " + std::to_string(pair[0]) + " is not in the chest table");
        else if (keep(*chest))
            kept.push_back(pair);
    }
    return kept;
}

IdWeightPairList ReadChestData::GetRewardChestWithout(const IdWeightPairList& chestid) const {
    return FilterChests(chestid, [](const ChestDataStruct& chest) { return !IsCardChest(chest.Type); });
}

IdWeightPairList ReadChestData::GetRewardChestWithout_2(const IdWeightPairList& chestid) const {
    // A type 8 chest with Key "-1" stays and one with Key "5" goes, while a type 1 chest stays
    // whatever its Key.
    return FilterChests(
        chestid, [](const ChestDataStruct& chest) { return !IsCardChest(chest.Type) || chest.Key == "-1"; });
}

IdWeightPairList ReadChestData::GetRewardChestWithoutKey_1(const IdWeightPairList& chestid) const {
    return FilterChests(chestid, [](const ChestDataStruct& chest) { return chest.Key != "-1"; });
}

// Applies no filter of its own, so a caller that wants one passes in a list already filtered.
int ReadChestData::GetRewardChestID(const IdWeightPairList& ChestID) const {
    return PickWeightedID(ChestID);
}
