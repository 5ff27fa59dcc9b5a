#include "battle/StageManager.h"

StageManager* StageManager::_instance = nullptr;

StageManager::~StageManager() {
    if (_instance == this) _instance = nullptr;
}

void StageManager::created() {
    _instance = this;
}
