#include "galaxy/GalaxyManager.h"

GalaxyManager* GalaxyManager::_instance = nullptr;

GalaxyManager::~GalaxyManager() {
    if (_instance == this) _instance = nullptr;
}

void GalaxyManager::created() {
    _instance = this;
}

void GalaxyManager::OccupyGalaxy(int galaxy, bool) {
    occupied.push_back(galaxy);
}
