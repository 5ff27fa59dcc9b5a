/*
 * Serves the battle with shared choices: random flight paths, explosion templates and sounds,
 * laser sweep points and a view test. When created, it publishes itself as the instance and copies
 * the authored paths from their scene holders, so the path getters find nothing authored before
 * that. Random draws come from the engine's random source, where integer ranges exclude their
 * upper bound.
 */
#include "battle/GameContent.h"

#include <utility>

#include "battle/MainCamera.h"
#include "battle/WaypointPath.h"
#include "engine/scene/Camera.h"
#include "engine/core/Engine.h"

GameContent* GameContent::instance = nullptr;

const std::array<std::string, 5> GameContent::Jianqun = {
    "Prefab/GroupNode/舰群-1中+小", "Prefab/GroupNode/舰群-1大+中+小", "Prefab/GroupNode/舰群-3大+小",
    "Prefab/GroupNode/舰群-全小", "Prefab/GroupNode/舰群-5大+中+小"};
const std::array<std::string, 5> GameContent::MSBaozha = {
    "音乐音效/音效/爆炸-导弹-自动1", "音乐音效/音效/爆炸-导弹-自动2", "音乐音效/音效/爆炸-导弹-自动3",
    "音乐音效/音效/爆炸-导弹-自动4", "音乐音效/音效/爆炸-导弹-自动5"};

namespace {

const glm::vec3 kWorldForward{0.0f, 0.0f, 1.0f};

// An empty or dead holder gives an empty list, which pick later turns into an empty path.
std::vector<FlightPath> pathsUnder(const engine::ObjectHandle& holder) {
    std::vector<FlightPath> paths;
    if (const engine::GameObject* object = holder.get())
        for (const WaypointPath* path : object->getComponentsInChildren<WaypointPath>())
            paths.push_back(path->waypoints);
    return paths;
}

glm::vec3 cameraRigPosition() {
    return MainCamera::instance ? MainCamera::instance->gameObject().transform().position() : glm::vec3(0.0f);
}

}  // namespace

// Clears the pointer only if it still refers to this object, so a registry created later stays
// registered.
GameContent::~GameContent() {
    if (instance == this) instance = nullptr;
}

void GameContent::created() {
    instance = this;
    toPlayer = pathsUnder(toPlayergo);
    toPlanet = pathsUnder(toPlanetgo);
    // Four points 4.8 units below, above, left and right of the centre line, all at depth 30.
    LasrSweep = {glm::vec3(0.0f, 4.8f, 30.0f), glm::vec3(0.0f, -4.8f, 30.0f), glm::vec3(-4.8f, 0.0f, 30.0f),
                 glm::vec3(4.8f, 0.0f, 30.0f)};
}

std::string GameContent::GetShipBaoZhaBy(int type) const {
    const char* size = nullptr;
    switch (type) {
        case 1:
            size = "小";
            break;
        case 2:
        case 4:
        case 5:
        case 6:
            size = "中";
            break;
        case 3:
        case 7:
            size = "大";
            break;
        default:
            return {};
    }
    // Type 4, for example, takes the middle size "中" and then ends in 1 or 2 with about equal
    // chance.
    return std::string("音乐音效/音效/爆炸-飞船-") + size + (engine().random().value() > 0.5f ? "1" : "2");
}

// The first entry with the type wins, so a later duplicate is never reached.
const engine::Template* GameContent::getBaozhaBy(int type) const {
    for (const EFBaozha& entry : eFBaozhas)
        if (entry.type == type) return entry.efbaozha;
    return efbaozha;
}

// Returns the member itself, not a copy: the next call reorders the points under anyone still
// holding the reference.
std::array<glm::vec3, 4>& GameContent::GetShuffle() {
    Shuffle(LasrSweep);
    return LasrSweep;
}

void GameContent::Shuffle(std::span<glm::vec3> points) {
    engine::RandomSource& random = engine::Engine::current().random();
    const int count = static_cast<int>(points.size());
    for (int i = 0; i < count; ++i) std::swap(points[i], points[random.rangeInt(0, count)]);
}

FlightPath GameContent::GetPlayerPath(int type) const {
    return type == 1 ? pick(toPlayer) : FlightPath{};
}

FlightPath GameContent::GetMovePath(int type) const {
    if (type == 0) return pick(toPlanet);
    if (type == 1) return drawnMovePath();
    return FlightPath(4, glm::vec3(0.0f));
}

int GameContent::getWeightID(const IdWeightPairList& list) const {
    return PickWeightedID(list);
}

bool GameContent::IsInView(glm::vec3 worldPos) const {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return false;
    const engine::Transform& eye = camera->gameObject().transform();
    // Tested before projecting, because a point behind the camera can still land inside the 0..1
    // viewport range.
    if (glm::dot(eye.forward(), glm::normalize(worldPos - eye.position())) <= 0.0f) return false;
    const glm::vec3 viewport = camera->worldToViewportPoint(worldPos);
    return viewport.x >= 0.0f && viewport.x <= 1.0f && viewport.y >= 0.0f && viewport.y <= 1.0f;
}

FlightPath GameContent::pick(const std::vector<FlightPath>& paths) const {
    if (paths.empty()) return {};
    // The range excludes its upper bound, so the index stays within the list; the empty list was
    // turned away above.
    return paths[static_cast<size_t>(engine().random().rangeInt(0, static_cast<int>(paths.size())))];
}

// Out from beside the player's ship, up through the view and past the planet's edge. Every draw is its own,
// in the order of the points.
FlightPath GameContent::drawnMovePath() const {
    engine::RandomSource& random = engine().random();
    const glm::vec3 rig = cameraRigPosition();
    const auto coin = [&random] { return random.value() > 0.5f; };

    const float x0 = coin() ? 3.0f : -3.0f;
    const float y0 = coin() ? 6.0f : -4.0f;
    const glm::vec3 p0 = rig + kWorldForward * 8.0f + glm::vec3(x0, y0, 0.0f);

    // With the upper bound excluded, x1 runs from -4 to 3 and y1 from -5 to 4.
    const float x1 = static_cast<float>(random.rangeInt(-4, 4));
    const float y1 = static_cast<float>(random.rangeInt(-5, 5));
    const glm::vec3 p1 = rig + kWorldForward * 20.0f + glm::vec3(x1, y1, 0.0f);

    // Keeps the point off the centre: x2 is -9 to -7 or 6 to 8, and y2 is -9 to -6 or 5 to 8.
    const float x2 = static_cast<float>(coin() ? random.rangeInt(-9, -6) : random.rangeInt(6, 9));
    const float y2 = static_cast<float>(coin() ? random.rangeInt(-9, -5) : random.rangeInt(5, 9));
    const glm::vec3 p2 = rig + glm::vec3(x2, y2, 35.0f);

    // Ten further out along each axis, away from the centre line; 0 counts as below it.
    const auto outward = [](float c) { return c > 0.0f ? c + 10.0f : c - 10.0f; };
    // With the rig at the origin, p2.x = 7 gives 17 and p2.x = -8 gives -18, so the path keeps
    // leaving on the side it already took.
    const glm::vec3 p3 = rig + kWorldForward * 40.0f + glm::vec3(outward(p2.x), outward(p2.y), 0.0f);
    return {p0, p1, p2, p3};
}
