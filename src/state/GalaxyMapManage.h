#pragma once

#include <map>
#include <optional>
#include <vector>

#include "data/DataStruct.h"
#include "engine/core/Component.h"
#include "state/SaveJson.h"

// The handbook record: star-map fragments collected, and the planets and enemy airships entered.
struct GalaxyMapSaveData {
    int type = 0;
    int GalaxyMapNumber = 0;           // fragments collected in total
    std::vector<int> _planet_list;     // planets entered, in entry order
    std::map<int, int> _airShip_list;  // airship id to 1 found, 2 unlocked
};
SAVE_JSON_RECORD(GalaxyMapSaveData, type, GalaxyMapNumber, _planet_list, _airShip_list)

// Keeps the handbook record; the fragments fill the constellations of the handbook table in table order,
// and every filled constellation grants its buff.
class GalaxyMapManage : public engine::Component {
public:
    static constexpr const char* kSaveFile = "GalaxyMapJsonData.json";
    static GalaxyMapManage* _instance;

    GalaxyMapSaveData _save_data;
    // Constellation id to the fragments in it; absent until a record is loaded or a fragment is added.
    std::optional<std::map<int, int>> _galaxyMap;
    // The buffs of the filled constellations; absent with _galaxyMap.
    std::optional<std::map<DataStruct::Buff_Type, float>> _galaxyMapBuff;

    ~GalaxyMapManage() override;
    void created() override;
    void started() override;

    void LoadData();
    void SaveData();
    const std::optional<std::map<int, int>>& GetGalaxyMapData() const { return _galaxyMap; }
    // 1 found, 2 unlocked, 0 without a record.
    int IsFindOrUnlockAriShip(int id) const;
    // Kind 2: the planet is entered; kind 3: the airship is; other kinds: false.
    bool IsAddIllustrated(int type, int id) const;
    void UpdateGalaxyMap();
    void UpdateGalaxyMapBuff();

    void AddGalaxyMapFragment();
    // Enters a planet; true when it was entered already. Saves either way.
    bool AddPlanetIllustrated(int id);
    void AddAirShipIllustrated(int id);
    // Marks an airship found; true when it had a record already.
    bool IsFindAirShip(int id);
};
