#pragma once

#include <string>

#include "data/TableRows.h"
#include "engine/core/Component.h"

// One handbook constellation: the entries that fill it and the buff it grants.
struct GalaxyMapDataStruct {
    int ID = 0;       // 1001 upward
    int Number = 0;   // fragments that fill it
    int Content = 0;  // buff-table id
};

// The handbook table. Loads when it is created.
class ReadGalaxyMapData : public engine::Component {
public:
    static ReadGalaxyMapData* _instance;

    std::string FilePath;
    RowList<GalaxyMapDataStruct> _data_list;

    ~ReadGalaxyMapData() override;
    void created() override;

    void ReadGalaxyMapDataFile();
    const GalaxyMapDataStruct* GetDataByID(int ID) const;
    const RowList<GalaxyMapDataStruct>& GetAllData() const { return _data_list; }
    // The constellation of a planet number (planet id - 1000); 0 above 60.
    static int GetGalaxyID(int number);
};
