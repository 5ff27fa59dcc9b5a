#pragma once

#include <cstdint>
#include <string>

#include "data/IdWeightPairList.h"
#include "data/TableRows.h"
#include "engine/core/Component.h"

// One enemy airship of the airship table.
struct AirShipDataStruct {
    int ID = 0;
    std::string Key;  // template key of the model
    int Type = 0;
    int64_t HP = 0;
    int64_t Profit = 0;
    int PeopleNumber = 0;
    int Size = 0;  // 0 small, 1 middle, 2 large
    float speed = 0;
    int Atkmodle = 0;
    int resID = 0;
    IdWeightPairList ChestID;  // (chest-table id, weight) of the chests it may drop

    // A chest id drawn by weight from ChestID; 0 when there is none.
    int GetRewardChestID() const;
};

// The enemy airships that planets launch. Loads when it is created.
class ReadAirshipData : public engine::Component {
public:
    static ReadAirshipData* _instance;

    std::string FilePath;
    RowList<AirShipDataStruct> _data_list;

    ~ReadAirshipData() override;
    void created() override;

    void ReadPlanetDataFile();
    // The airship with this ID; logs and gives nullptr when there is none.
    const AirShipDataStruct* SelectAirshipDataWithID(int ID) const;
    const RowList<AirShipDataStruct>& GetAllData() const { return _data_list; }
};
