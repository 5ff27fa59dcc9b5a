/*
 * Loads the planet table and answers questions about conquest progress from it. created() must
 * come first: it publishes the instance and empties the rows, which started() then fills. The
 * airship table has to be ready by then, since each planet's fleet is sorted by airship size.
 * Queries scan the rows in table order and match them with the passed planets, which
 * LoadPassedPlanetRecord keeps as decimal strings. The planet in play is a pointer to a row, and
 * its changes are passed on to PlayerDataManager.
 */
#include "data/PlanentDataMaganer.h"

#include <algorithm>
#include <stdexcept>

#include "data/ReadAirshipData.h"
#include "data/ReadBuffData.h"
#include "data/XmlTableFormat.h"
#include "engine/core/Log.h"
#include "state/LoadPassedPlanetRecord.h"
#include "state/PlayerDataManager.h"

PlanentDataMaganer* PlanentDataMaganer::_instance = nullptr;
// used_planet_data points here when no planet is in play, so it can be read without a null check,
// as GetGalaxyConquerState does.
const DynamicPlanentDataStruct PlanentDataMaganer::kNoPlanet{};

namespace {

// A linear search, meant for the short id lists of a planet or the list of galaxies.
bool Contains(const std::vector<int>& ids, int id) {
    return std::ranges::find(ids, id) != ids.end();
}

// Fleet members go to the list of their airship's size; an airship the table lacks fails the load.
void SplitAirshipGroup(const XmlRow& row, DynamicPlanentDataStruct& planet) {
    for (const auto& pair : planet.AirshipGroup_Type) {
        const AirShipDataStruct* airship = ReadAirshipData::_instance->SelectAirshipDataWithID(pair[0]);
        // Fail must not return: the airship's size is read through this pointer right after.
        if (!airship)
            row.Fail("AirShipGroup_Type",
                     "airship " + std::to_string(pair[0]) + " is not in the airship table");
        // Pairs are copied, so AirshipGroup_Type keeps the whole fleet. An airship of any other
        // size stays in that list alone.
        switch (airship->Size) {
            case 0:
                planet.SmallAirship.push_back(pair);
                break;
            case 1:
                planet.MiddleAirship.push_back(pair);
                break;
            case 2:
                planet.LargeAirship.push_back(pair);
                break;
            default:
                break;
        }
    }
}

// Takes the ID text from the caller, which has already read it to test for the end of the table.
DynamicPlanentDataStruct ReadPlanet(const XmlRow& row, std::string_view id) {
    DynamicPlanentDataStruct planet;
    planet.ID = row.ParseInt("ID", id);
    planet.Key = row.PlainText("Key");
    planet.Galaxy = row.StrictInt("Galaxy");
    planet.HP = row.StrictLong("HP");
    planet.Shield = row.GetLongValue("Shield");
    planet.ShieldLevel = row.GetIntValue("ShieldLevel");
    planet.ShieldProfit = row.GetLongValue("ShieldProfit");
    planet.ReShieldTime = row.GetIntValue("ReShieldTime");
    planet.Profit = row.StrictLong("Profit");
    planet.PeopleNumber = row.StrictInt("PeopleNumber");
    planet.Output = row.StrictInt("Output");
    planet.Effect = row.StrictInt("effect");
    planet.Box = row.StrictInt("Box");
    planet.First = row.StrictInt("First") == 1;
    planet.FlightTime = row.GetFloatValue("FlightTime");
    planet.FlightCD = row.GetFloatValue("FlightCD");
    planet.SingleShipCD = row.GetFloatValue("SingleShipCD");
    planet.LastStageTimeMax = row.GetFloatValue("LastStageTimeMax");
    planet.Flightchance = row.PairList("Flightchance");
    planet.FirstStageFightRule = row.PairList("Flightchance");
    planet.SingleShipType = row.PairList("SingleShipType");
    planet.ShipGroupType = row.PairList("ShipGroupType");
    planet.Airship_CD = row.StrictFloat("AirShip_CD");
    planet.AirShip_Type = row.PairList("AirShip_Type");
    planet.AirshipGroup_CD = row.StrictFloat("AirShipGroup_CD");
    planet.AirshipGroup_Type = row.PairList("AirShipGroup_Type");
    planet.AirshipGroup_Number = row.RangePair("AirShipGroup_Number");
    planet.WarShip_CD = row.StrictFloat("WarShip_CD");
    planet.WarShip_Type = row.PairList("WarShip_Type");
    planet.TransportShip_CD = row.StrictFloat("TransportShip_CD");
    planet.TransportShip_Type = row.PairList("TransportShip_Type");
    planet.NextID = row.StrictInt("NextID");
    // An empty cell leaves NextIDs empty, which marks a planet that leads nowhere.
    if (!row.PlainText("NextIDs").empty()) planet.NextIDs = row.IntList("NextIDs");
    planet.Planet_over = row.StrictInt("Planet_over");
    planet.Event_list = row.IntList("Event_ID");
    // Has to follow the reading of AirshipGroup_Type, the list it sorts.
    SplitAirshipGroup(row, planet);
    return planet;
}

}  // namespace

// Sizes count from 1 here but from 0 in the airship table, so 1 draws from the airships of table
// size 0. Any other size gives 0 without a draw.
int DynamicPlanentDataStruct::GetSingleAirship_Type(int Sise) const {
    switch (Sise) {
        case 1:
            return getWeightID(SmallAirship);
        case 2:
            return getWeightID(MiddleAirship);
        case 3:
            return getWeightID(LargeAirship);
        default:
            return 0;
    }
}

PlanentDataMaganer::~PlanentDataMaganer() {
    // A newer instance may have taken over the pointer, and destroying the older one must not
    // clear it.
    if (_instance == this) _instance = nullptr;
}

void PlanentDataMaganer::created() {
    _instance = this;
    _data_list.clear();
    // A fresh stamp keeps a buff sum worked out from the earlier rows from being reused.
    loadStamp_ = NextLoadStamp();
    // The rows are gone, so the pointer must not keep referring to one of them.
    used_planet_data = &kNoPlanet;
}

void PlanentDataMaganer::started() {
    // The prefab list is read only after the planet table has loaded in full.
    if (ReadPlanetDataFile()) ReadPlanetRes();
}

bool PlanentDataMaganer::ReadPlanetDataFile() {
    FilePath = kTablePath;
    const bool loaded = ReportTableLoad(FilePath, [&](int& rows) {
        const auto document = LoadXmlDocument(FilePath);
        ReadRowsUntil(SelectDocumentElement(document, FilePath, "root"), FilePath, rows,
                      [&](const XmlRow& row) {
                          // An empty ID ends the table.
                          const std::string id = row.PlainText("ID");
                          if (id.empty()) return false;
                          engine::Log::info(id);
                          _data_list.push_back(ReadPlanet(row, id));
                          return true;
                      });
    });
    // Renewed after a failed load too, because rows added before the failure remain in the list.
    loadStamp_ = NextLoadStamp();
    if (loaded) engine::Log::info("ReadAllData");
    return loaded;
}

void PlanentDataMaganer::ReadPlanetRes() {
    FilePath = "Xml/飞机预制体";
    LoadXmlTable(FilePath, "root", [&](const XmlRow& row) {
        PlanetRes res;
        res.ID = row.GetIntValue("ID");
        res.num = row.GetIntValue("number");
        res.prefabID = row.GetStringValue("prefabID");
        res.CD = row.GetFloatValue("CD");
        planetRes.push_back(res);
    });
}

// Gives null for an unknown id; RequirePlanet is the form that throws.
const DynamicPlanentDataStruct* PlanentDataMaganer::GetPlanetData(int planet_id) const {
    return FindFirstRow(_data_list, [&](const DynamicPlanentDataStruct& row) { return row.ID == planet_id; });
}

// An unknown id counts as not first.
bool PlanentDataMaganer::IsFirstPlanet(int planetID) const {
    const auto* planet = GetPlanetData(planetID);
    return planet && planet->First;
}

const PlanetRes* PlanentDataMaganer::GetPlanetResById(int id) const {
    return FindFirstRow(planetRes, [&](const PlanetRes& res) { return res.ID == id; });
}

// Text that is no integer and an id the table lacks both give null, so RequirePassedPlanet reports
// them alike.
const DynamicPlanentDataStruct* PlanentDataMaganer::findPlanet(std::string_view decimalId) const {
    const auto id = ParseIntText(decimalId);
    return id ? GetPlanetData(*id) : nullptr;
}

const DynamicPlanentDataStruct& PlanentDataMaganer::RequirePlanet(int planet_id) const {
    if (const auto* planet = GetPlanetData(planet_id)) return *planet;
    throw std::out_of_range("planet " + std::to_string(planet_id) + " is not in the planet table");
}

// Totals over the passed planets use this, so a recorded id without a row stops them with an
// exception instead of being left out silently.
const DynamicPlanentDataStruct& PlanentDataMaganer::RequirePassedPlanet(const std::string& decimalId) const {
    if (const auto* planet = findPlanet(decimalId)) return *planet;
    throw std::out_of_range("passed planet \"" + decimalId + "\" is not in the planet table");
}

// The record holds ids as text, hence the conversion before the lookup.
bool PlanentDataMaganer::IsPassed(int planet_id) {
    return LoadPassedPlanetRecord::_instance->ContainsPassedPlanet(std::to_string(planet_id));
}

// Galaxies come in the order they first appear in the table, not by number: rows of galaxies 3, 3,
// 1 give {3, 1}. GetNextGalaxy and GetFirstPlanetIDByGalaxy depend on this order.
std::vector<int> PlanentDataMaganer::GetAllGalaxy() const {
    std::vector<int> galaxies;
    for (const auto& planet : _data_list)
        if (!Contains(galaxies, planet.Galaxy)) galaxies.push_back(planet.Galaxy);
    return galaxies;
}

std::vector<int> PlanentDataMaganer::GetPlanetIDsByGalaxyID(int galaxyID) const {
    std::vector<int> ids;
    for (const auto& planet : _data_list)
        if (planet.Galaxy == galaxyID) ids.push_back(planet.ID);
    return ids;
}

// Counts entries of the record, and throws if any entry has no row, whichever galaxy is asked for.
int PlanentDataMaganer::GetPassedPlanetCoutByGalaxyID(int galaxyID) const {
    int count = 0;
    for (const auto& id : LoadPassedPlanetRecord::_instance->passedPlanetList)
        if (RequirePassedPlanet(id).Galaxy == galaxyID) ++count;
    return count;
}

// A galaxy without planets counts as occupied, since 0 >= 0.
bool PlanentDataMaganer::IsGalaxyOccupy(int galaxyID) const {
    return GetPassedPlanetCoutByGalaxyID(galaxyID) >=
           static_cast<int>(GetPlanetIDsByGalaxyID(galaxyID).size());
}

// Gives 1 for the galaxy of the planet in play, even when all its planets are passed; otherwise 0
// when all are passed and 2 when some are not. A galaxy with no planets gives 0 unless it is the
// one in play.
int PlanentDataMaganer::GetGalaxyConquerState(int galaxyID) const {
    if (galaxyID == used_planet_data->Galaxy) return 1;
    const auto ids = GetPlanetIDsByGalaxyID(galaxyID);
    return std::ranges::all_of(ids, IsPassed) ? 0 : 2;
}

// The galaxy in play counts as unfinished here, so it can be the answer. When every galaxy gives
// state 0, the first one is returned, which is why an empty table has to throw before front() is
// reached.
int PlanentDataMaganer::GetConquerGalaxy() const {
    const auto galaxies = GetAllGalaxy();
    if (galaxies.empty()) throw std::logic_error("GetConquerGalaxy: the planet table is empty");
    for (const int galaxy : galaxies)
        if (GetGalaxyConquerState(galaxy) != 0) return galaxy;
    return galaxies.front();
}

// Unlike GetConquerGalaxy, this passes over the galaxy in play and gives -1 when no other has an
// unpassed planet.
int PlanentDataMaganer::CanConquerGalaxy() const {
    for (const int galaxy : GetAllGalaxy())
        if (GetGalaxyConquerState(galaxy) == 2) return galaxy;
    return -1;
}

// Next means next in table order: with {3, 1}, 3 gives 1, while 1 and unknown galaxies give -1.
int PlanentDataMaganer::GetNextGalaxy(int galaxyID) const {
    const auto galaxies = GetAllGalaxy();
    const auto it = std::ranges::find(galaxies, galaxyID);
    return it == galaxies.end() || it + 1 == galaxies.end() ? -1 : *(it + 1);
}

// True for an empty table.
bool PlanentDataMaganer::AllPassed() const {
    return std::ranges::all_of(_data_list,
                               [](const DynamicPlanentDataStruct& planet) { return IsPassed(planet.ID); });
}

// The 1 is a position in table order, not a galaxy number. An empty table therefore throws instead
// of giving -1.
int PlanentDataMaganer::GetFirstPlanetID() const {
    return GetFirstPlanetIDByGalaxy(1);
}

// Despite its name, galaxyID is a position counted from 1: with galaxies {3, 1}, 2 means galaxy 1.
// A valid position whose galaxy has no planet marked First gives -1.
int PlanentDataMaganer::GetFirstPlanetIDByGalaxy(int galaxyID) const {
    const auto galaxies = GetAllGalaxy();
    if (galaxyID < 1 || galaxyID > static_cast<int>(galaxies.size()))
        throw std::out_of_range("galaxy position " + std::to_string(galaxyID) +
                                " is not in the planet table");
    const int galaxy = galaxies[galaxyID - 1];
    const auto* first = FindFirstRow(_data_list, [&](const DynamicPlanentDataStruct& planet) {
        return planet.Galaxy == galaxy && planet.First;
    });
    return first ? first->ID : -1;
}

// Tells whether nothing holds the planet back: it is unpassed, and no unpassed planet of its
// galaxy leads to it. If 1 and 2 both lead to 3 and only 1 is passed, 2 still blocks 3. It does
// not ask whether the planet has been reached; CanConquer does.
bool PlanentDataMaganer::IsCanConquer(int planetID) const {
    const auto& planet = RequirePlanet(planetID);
    if (IsPassed(planetID)) return false;
    return std::ranges::none_of(_data_list, [&](const DynamicPlanentDataStruct& other) {
        return other.Galaxy == planet.Galaxy && !IsPassed(other.ID) && Contains(other.NextIDs, planetID);
    });
}

// Tells whether the planet has been reached: one passed predecessor from any galaxy is enough, and
// a First planet needs none. In the case of 1 and 2 leading to 3, passing 1 already makes this
// true for 3, so NextPlanetToConquer demands both tests.
bool PlanentDataMaganer::CanConquer(int planentID) const {
    const auto& planet = RequirePlanet(planentID);
    if (IsPassed(planentID)) return false;
    if (planet.First) return true;
    return std::ranges::any_of(
        LoadPassedPlanetRecord::_instance->passedPlanetList,
        [&](const std::string& id) { return Contains(RequirePassedPlanet(id).NextIDs, planentID); });
}

// Predecessors from other galaxies are left out, in line with the blocking rule of IsCanConquer.
std::vector<int> PlanentDataMaganer::GetPrePlanetIDs(int planetID) const {
    const auto& planet = RequirePlanet(planetID);
    std::vector<int> ids;
    for (const auto& other : _data_list)
        if (other.Galaxy == planet.Galaxy && Contains(other.NextIDs, planetID)) ids.push_back(other.ID);
    return ids;
}

// Added up in 64 bits, as the int outputs of many planets together could exceed an int.
int64_t PlanentDataMaganer::GetPassedOutput() const {
    int64_t output = 0;
    for (const auto& id : LoadPassedPlanetRecord::_instance->passedPlanetList)
        output += RequirePassedPlanet(id).Output;
    return output;
}

// Keeps the last sum and reuses it while the passed list and both table stamps are unchanged.
// Callers get a copy, so changing it leaves the stored sum alone.
BuffSum PlanentDataMaganer::GetPassedPlanetBuff() const {
    const std::vector<std::string>& passed = LoadPassedPlanetRecord::_instance->passedPlanetList;
    // Without a buff reader the stamp is 0. The sum can still be made as long as no passed planet
    // has an effect.
    const uint64_t buffs = ReadBuffData::_instance ? ReadBuffData::_instance->LoadStamp() : 0;
    // The whole list is compared, so the record need not announce its changes.
    if (passedBuff_ && passedBuff_->planets == loadStamp_ && passedBuff_->buffs == buffs &&
        passedBuff_->passed == passed)
        return passedBuff_->sum;
    // Worked out before the stored entry is touched, so an exception leaves that entry consistent.
    const BuffSum sum = WorkOutPassedPlanetBuff(passed);
    if (!passedBuff_) passedBuff_.emplace();
    passedBuff_->passed = passed;
    passedBuff_->planets = loadStamp_;
    passedBuff_->buffs = buffs;
    passedBuff_->sum = sum;
    return sum;
}

BuffSum PlanentDataMaganer::WorkOutPassedPlanetBuff(const std::vector<std::string>& passed) const {
    // Starts with every kind at zero so that at() below finds its entry; a buff whose Function is
    // outside 1 to 34 makes it throw.
    BuffSum sum = MakeEmptyBuffSum();
    for (const auto& id : passed) {
        const auto& planet = RequirePassedPlanet(id);
        // Effect 0 means no buff, and skipping it here avoids touching the buff reader.
        if (planet.Effect == 0) continue;
        const BUFFDataStruct* buff = ReadBuffData::_instance->GetDataByID(planet.Effect);
        if (!buff)
            throw std::out_of_range("buff " + std::to_string(planet.Effect) + " of planet " + id +
                                    " is not in the buff table");
        Buff_Data& total = sum.at(buff->Function);
        // Type 1 adds Number as a fraction, so 0.1 adds 10%. Any other type adds a flat amount
        // scaled by 10000, so 2 adds 20000.
        if (buff->Number_type == 1)
            total.number_percent += buff->Number;
        else
            total.number_value += buff->Number * 10000;
    }
    return sum;
}

// An unknown id changes nothing: the planet in play and the player data stay as they were. On
// success the pointer refers to a table row, so it is valid only while the rows stay in place.
bool PlanentDataMaganer::SetUsedPlanetData(int planet_id) {
    const auto* planet = GetPlanetData(planet_id);
    if (!planet) {
        engine::Log::error("SetUsedPlanetData: planet " + std::to_string(planet_id) +
                           " is not in the planet table");
        return false;
    }
    used_planet_data = planet;
    PlayerDataManager::_instance->UpdateCurrentPlanetID(std::to_string(planet->ID));
    return true;
}

// Stored as an id and not checked against the table. NextPlanetToConquer handles an unknown one by
// going straight to its table scan.
void PlanentDataMaganer::SetLastPlanetData(int planet_id) {
    last_planet_id = planet_id;
    PlayerDataManager::_instance->UpdateLastPlanetID(planet_id);
}

void PlanentDataMaganer::ClearUsedPlanetData() {
    // Points back to the empty planet, not to null, so readers of used_planet_data need no check.
    used_planet_data = &kNoPlanet;
    PlayerDataManager::_instance->UpdateCurrentPlanetID("");
}
