#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/Buff_Data.h"
#include "data/IdWeightPairList.h"
#include "data/TableRows.h"
#include "engine/core/Component.h"

// One planet of the planet table.
struct DynamicPlanentDataStruct {
    int ID = 0;  // 1001 upward; the planet's number is ID - 1000
    std::string Key;
    int Galaxy = 0;
    int64_t HP = 0;
    int64_t Shield = 0;        // points of one shield layer
    int ShieldLevel = 0;       // number of shield layers
    int64_t ShieldProfit = 0;  // gold per broken layer
    int64_t ReShieldTime = 0;
    int64_t Profit = 0;
    int PeopleNumber = 0;
    int Output = 0;      // gold output once conquered
    int Effect = 0;      // buff granted while conquered; 0 = none
    int Box = 0;         // chest offered on conquest
    bool First = false;  // opens its galaxy
    float FlightTime = 0;
    float FlightCD = 0;
    float SingleShipCD = 0;
    float LastStageTimeMax = 0;
    IdWeightPairList Flightchance;
    // The same cell as Flightchance, as a list of its own: (aircraft template id, seconds to the next wave).
    IdWeightPairList FirstStageFightRule;
    IdWeightPairList SingleShipType;
    IdWeightPairList ShipGroupType;
    float Airship_CD = 0;  // <= 0: no such spawner
    IdWeightPairList AirShip_Type;
    float AirshipGroup_CD = 0;  // <= 0: no fleet spawner
    IdWeightPairList AirshipGroup_Type;
    // AirshipGroup_Type split by the airship's Size (0, 1, 2).
    IdWeightPairList SmallAirship;
    IdWeightPairList MiddleAirship;
    IdWeightPairList LargeAirship;
    std::array<int, 2> AirshipGroup_Number{};  // min, max ships of a fleet
    float WarShip_CD = 0;
    IdWeightPairList WarShip_Type;
    float TransportShip_CD = 0;
    IdWeightPairList TransportShip_Type;
    int NextID = 0;
    std::vector<int> NextIDs;  // the planets this one opens, all in its galaxy
    int Planet_over = 0;
    std::vector<int> Event_list;

    // A weighted pick of a fleet member: 1 small, 2 middle, 3 large; 0 for any other size.
    int GetSingleAirship_Type(int Sise) const;
    int getWeightID(const IdWeightPairList& list) const { return PickWeightedID(list); }
};

// One aircraft template: an enemy formation a planet sends.
struct PlanetRes {
    int ID = 0;
    int num = 0;           // ships a formation without a template releases
    std::string prefabID;  // "" = no template
    float CD = 0;          // seconds to the next formation
};

// The planet table, the aircraft templates, the planet under attack and the conquest queries, which read
// the passed-planet record. Loads when it first starts.
//
// Ids that come from saves are checked where they are read (the progress record drops passed ids the table
// lacks; SetUsedPlanetData refuses an unknown id); any other unknown id met by a query that needs its row
// throws to the caller.
class PlanentDataMaganer : public engine::Component {
public:
    // The planet table's resource.
    static constexpr const char* kTablePath = "Xml/星球表";
    static PlanentDataMaganer* _instance;
    // used_planet_data when no planet is under attack: every field 0 or empty.
    static const DynamicPlanentDataStruct kNoPlanet;

    std::string FilePath;
    RowList<DynamicPlanentDataStruct> _data_list;
    RowList<PlanetRes> planetRes;
    // The planet under attack, never null: a row of the table or &kNoPlanet.
    const DynamicPlanentDataStruct* used_planet_data = &kNoPlanet;
    int last_planet_id = 0;

    ~PlanentDataMaganer() override;
    void created() override;
    void started() override;

    // Table lookups; null or false for an id not in the table.
    const DynamicPlanentDataStruct* GetPlanetData(int planet_id) const;
    const RowList<DynamicPlanentDataStruct>& GetAllData() const { return _data_list; }
    bool IsFirstPlanet(int planetID) const;
    const PlanetRes* GetPlanetResById(int id) const;
    // The row of a planet id written as decimal text (as the passed-planet list holds them), or null.
    const DynamicPlanentDataStruct* findPlanet(std::string_view decimalId) const;

    // Galaxies, in order of first appearance in the table.
    std::vector<int> GetAllGalaxy() const;
    std::vector<int> GetPlanetIDsByGalaxyID(int galaxyID) const;
    int GetPassedPlanetCoutByGalaxyID(int galaxyID) const;
    bool IsGalaxyOccupy(int galaxyID) const;
    // 1: the galaxy of the planet under attack; 2: some planet of it not passed; 0: all passed.
    int GetGalaxyConquerState(int galaxyID) const;
    // The first galaxy in state 1 or 2; the first galaxy when all are passed.
    int GetConquerGalaxy() const;
    int CanConquerGalaxy() const;           // first galaxy in state 2, or -1
    int GetNextGalaxy(int galaxyID) const;  // -1 after the last or for an absent galaxy
    int GetCurGalaxyID() const { return used_planet_data->Galaxy; }
    bool AllPassed() const;
    int GetFirstPlanetID() const;
    // The planet flagged First of the galaxy at 1-based position galaxyID; -1 when it has none.
    int GetFirstPlanetIDByGalaxy(int galaxyID) const;
    bool IsCanConquer(int planetID) const;
    bool CanConquer(int planentID) const;
    std::vector<int> GetPrePlanetIDs(int planetID) const;
    int64_t GetPassedOutput() const;
    // Worked out again only when the passed planets, this table or the buff table changed.
    BuffSum GetPassedPlanetBuff() const;

    // Makes the planet the one under attack and saves its id. An id not in the table is logged, changes
    // and saves nothing, and gives false, so the caller can fall back to no planet.
    bool SetUsedPlanetData(int planet_id);
    void SetLastPlanetData(int planet_id);
    void ClearUsedPlanetData();

private:
    bool ReadPlanetDataFile();
    void ReadPlanetRes();
    const DynamicPlanentDataStruct& RequirePlanet(int planet_id) const;
    const DynamicPlanentDataStruct& RequirePassedPlanet(const std::string& decimalId) const;
    static bool IsPassed(int planet_id);
    BuffSum WorkOutPassedPlanetBuff(const std::vector<std::string>& passed) const;

    uint64_t loadStamp_ = 0;  // of _data_list (NextLoadStamp)
    // GetPassedPlanetBuff's last sum and what it was worked out from. No member initialisers: emplace()
    // zeroes it, and clang cannot default-construct a nested class that has them inside its own class.
    struct PassedBuff {
        std::vector<std::string> passed;
        uint64_t planets;  // loadStamp_
        uint64_t buffs;    // the buff table's load stamp
        BuffSum sum;
    };
    mutable std::optional<PassedBuff> passedBuff_;
};
