#include "battle/GameContent.h"

GameContent* GameContent::instance = nullptr;

const std::array<std::string, 5> GameContent::Jianqun = {
    "Prefab/GroupNode/舰群-1中+小", "Prefab/GroupNode/舰群-1大+中+小", "Prefab/GroupNode/舰群-3大+小",
    "Prefab/GroupNode/舰群-全小", "Prefab/GroupNode/舰群-5大+中+小"};
const std::array<std::string, 5> GameContent::MSBaozha = {
    "音乐音效/音效/爆炸-导弹-自动1", "音乐音效/音效/爆炸-导弹-自动2", "音乐音效/音效/爆炸-导弹-自动3",
    "音乐音效/音效/爆炸-导弹-自动4", "音乐音效/音效/爆炸-导弹-自动5"};

GameContent::~GameContent() {
    if (instance == this) instance = nullptr;
}

void GameContent::created() {
    instance = this;
}

void GameContent::started() {}

std::string GameContent::GetShipBaoZhaBy(int) const {
    return {};
}

const engine::Template* GameContent::getBaozhaBy(int) const {
    return efbaozha;
}

std::array<glm::vec3, 4>& GameContent::GetShuffle() {
    return LasrSweep;
}

void GameContent::Shuffle(std::array<glm::vec3, 4>&) {}

FlightPath GameContent::GetPlayerPath(int) const {
    return {};
}

FlightPath GameContent::GetMovePath(int) const {
    return {};
}

int GameContent::getWeightID(const IdWeightPairList&) const {
    return 0;
}

bool GameContent::IsInView(glm::vec3) const {
    return false;
}
