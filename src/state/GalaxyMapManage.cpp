/*
 * Records the handbook's progress and derives the star-map buffs from it. Only the total number of
 * fragments is saved; UpdateGalaxyMap spreads it over the constellations and then has
 * UpdateGalaxyMapBuff total the buffs of the full ones. Both maps are rebuilt whole, so they must
 * be refreshed whenever the total changes.
 */
#include "state/GalaxyMapManage.h"

#include <algorithm>

#include "data/ReadBuffData.h"
#include "data/ReadGalaxyMapData.h"
#include "engine/core/Log.h"
#include "state/SaveLogged.h"
#include "state/WriteReadDJsonData.h"

GalaxyMapManage* GalaxyMapManage::_instance = nullptr;

namespace {

constexpr int kFound = 1;
constexpr int kUnlocked = 2;
constexpr int kChanceBuff = 3;

}  // namespace

GalaxyMapManage::~GalaxyMapManage() {
    if (_instance == this) _instance = nullptr;
}

void GalaxyMapManage::created() {
    _instance = this;
    _save_data = {};
    _galaxyMap.reset();
    _galaxyMapBuff.reset();
}

void GalaxyMapManage::started() {
    LoadData();
}

void GalaxyMapManage::LoadData() {
    if (WriteReadDJsonData::_instance->LoadRecord(kSaveFile, _save_data)) UpdateGalaxyMap();
    engine::Log::info("LoadData");
}

void GalaxyMapManage::SaveData() {
    SaveLogged(kSaveFile, _save_data);
}

int GalaxyMapManage::IsFindOrUnlockAriShip(int id) const {
    const auto it = _save_data._airShip_list.find(id);
    return it == _save_data._airShip_list.end() ? 0 : it->second;
}

bool GalaxyMapManage::IsAddIllustrated(int type, int id) const {
    if (type == 2) return std::ranges::find(_save_data._planet_list, id) != _save_data._planet_list.end();
    if (type == 3) return _save_data._airShip_list.contains(id);
    return false;
}

void GalaxyMapManage::UpdateGalaxyMap() {
    _galaxyMap.emplace();
    int left = _save_data.GalaxyMapNumber;
    for (const auto& row : ReadGalaxyMapData::_instance->GetAllData()) {
        // With three rows of 5 and 7 fragments, the first gets 5, the second 2, and the third no
        // entry, as the remainder is then -3. With exactly 10 the third gets an entry of 0.
        if (left < 0) continue;
        (*_galaxyMap)[row.ID] = std::min(row.Number, left);
        left -= row.Number;
    }
    UpdateGalaxyMapBuff();
}

void GalaxyMapManage::UpdateGalaxyMapBuff() {
    _galaxyMapBuff.emplace();
    if (!_galaxyMap) return;
    for (const auto& row : ReadGalaxyMapData::_instance->GetAllData()) {
        const auto filled = _galaxyMap->find(row.ID);
        // Only a constellation filled to its last fragment grants its buff.
        if (filled == _galaxyMap->end() || filled->second < row.Number) continue;
        // Buffs with the same Function add up. The kind decides which column counts: Chance for
        // kChanceBuff, Number for the rest.
        const auto* buff = ReadBuffData::_instance->GetDataByID(row.Content);
        if (!buff) continue;
        (*_galaxyMapBuff)[buff->Function] += buff->Function_type == kChanceBuff ? buff->Chance : buff->Number;
    }
}

void GalaxyMapManage::AddGalaxyMapFragment() {
    _save_data.GalaxyMapNumber += 1;
    UpdateGalaxyMap();
    SaveData();
}

bool GalaxyMapManage::AddPlanetIllustrated(int id) {
    const bool entered = IsAddIllustrated(2, id);
    if (!entered) _save_data._planet_list.push_back(id);
    SaveData();
    return entered;
}

void GalaxyMapManage::AddAirShipIllustrated(int id) {
    // Overwrites a found mark, so unlocking works whether or not the airship was found first.
    _save_data._airShip_list[id] = kUnlocked;
    SaveData();
}

bool GalaxyMapManage::IsFindAirShip(int id) {
    // An existing record is left alone, since marking it again would turn an unlocked airship back
    // into a found one.
    if (_save_data._airShip_list.contains(id)) return true;
    _save_data._airShip_list[id] = kFound;
    SaveData();
    return false;
}
