#include "battle/StageManager.h"

StageManager* StageManager::_instance = nullptr;

StageManager::~StageManager() {
    if (_instance == this) _instance = nullptr;
}

void StageManager::created() {
    _instance = this;
}

void StageManager::SetStage(Stage_Type type) {
    state = type;
}

void StageManager::ShowJumpBtn() {}

void StageManager::ShowStageTxt(int) {}

void StageManager::SaveStageData() {}
