/*
 * Places up to two decorations behind the planet and turns them a little each frame. InitStar
 * removes the old pair, draws templates and points at random and hands each choice to Place, which
 * makes the copy a child of the planet. The spins it stores in rota are what update applies, the
 * star's first and the stone's second. InitStar needs both the planet view and the main camera;
 * without either it stops after removing the old pair.
 */
#include "battle/Decorativestar.h"

#include "battle/LocalSpin.h"
#include "battle/MainCamera.h"
#include "battle/PlanetView.h"
#include "engine/core/Engine.h"
#include "engine/core/RandomPoints.h"

Decorativestar* Decorativestar::instance = nullptr;

namespace {

constexpr int kNearest = 40;       // the view's corners are taken this far away, up to
constexpr int kFarthest = 49;      // this far
constexpr float kLowerRow = 0.8f;  // the lower points: this far down the view's sides
constexpr int kBehindLeast = 10;   // the decorations stand this much behind the planet, up to
constexpr int kBehindMost = 14;
constexpr float kLeastScale = 0.7f;
constexpr float kMostScale = 0.9f;

const engine::Template* AnyOf(const std::vector<const engine::Template*>& templates,
                              engine::RandomSource& random) {
    // An empty list gives null, which InitStar takes as no decoration of that kind.
    if (templates.empty()) return nullptr;
    return templates[static_cast<size_t>(random.rangeInt(0, static_cast<int>(templates.size())))];
}

}  // namespace

Decorativestar::~Decorativestar() {
    if (instance == this) instance = nullptr;
}

void Decorativestar::created() {
    instance = this;
}

void Decorativestar::InitStar() {
    // Runs before the checks below, so the old pair goes even when no new one can be placed.
    for (engine::ObjectHandle* old : {&gstar, &gstone}) {
        if (engine::GameObject* placed = old->get()) placed->destroy();
        *old = {};
    }
    PlanetView* planet = PlanetView::_Instance;
    const MainCamera* camera = MainCamera::instance;
    if (!planet || !camera) return;
    CurPlanet = planet->gameObject().handle();
    engine::RandomSource& random = engine().random();
    // The upper bound of rangeInt is excluded, hence the + 1 that lets 49 be drawn.
    const auto corners = camera->GetCorners(static_cast<float>(random.rangeInt(kNearest, kFarthest + 1)));
    const glm::vec3 upper[] = {corners[0], corners[1]};
    // Each lower point lies on the line from an upper corner to the one below it: with heights 10
    // and -10, it is at 10 + 0.8 * -20 = -6.
    const glm::vec3 lower[] = {glm::mix(corners[0], corners[2], kLowerRow),
                               glm::mix(corners[1], corners[3], kLowerRow)};

    const engine::Template* star = random.value() < kStarChance ? AnyOf(stars, random) : nullptr;
    const engine::Template* stone = AnyOf(stones, random);
    // The star and the stone take opposite rows, so they cannot share a point, while the side of
    // each row is drawn separately. The row is drawn even without a star, so a lone stone can
    // stand in either.
    const bool starAbove = random.value() > 0.5f;
    const glm::vec3& above = upper[random.value() < 0.5f ? 0 : 1];
    const glm::vec3& below = lower[random.value() < 0.5f ? 0 : 1];
    if (star) gstar = Place(*star, starAbove ? above : below)->handle();
    if (stone) gstone = Place(*stone, starAbove ? below : above)->handle();
    // The vector's parts serve as angles about the three axes, and glm expects them in radians.
    // Both spins are drawn even when there is no star.
    for (glm::quat& spin : rota) spin = glm::quat(glm::radians(kSpin * engine::onUnitSphere(random)));
    bSpawn = true;
}

engine::GameObject* Decorativestar::Place(const engine::Template& decoration, const glm::vec3& point) {
    // Not checked for null, because InitStar has just set CurPlanet from the living planet; a call
    // from elsewhere would have to ensure the same.
    engine::GameObject& planet = *CurPlanet.get();
    engine::RandomSource& random = engine().random();
    const glm::vec3 local = planet.transform().worldToLocal() * glm::vec4(point, 1.0f);
    const float behind =
        planet.transform().position().z + static_cast<float>(random.rangeInt(kBehindLeast, kBehindMost + 1));
    engine::GameObject& placed = engine().instantiate(decoration, &planet);
    // Multiplies the template's own scale instead of replacing it: a template of scale 2 with a
    // factor of 0.8 ends at 1.6.
    placed.transform().setLocalScale(placed.transform().localScale() *
                                     (random.rangeFloat(kLeastScale, kMostScale)));
    placed.transform().setPosition({local.x, local.y, behind});
    // The identity rotation, set in world space, so the planet's current turn does not tilt a new
    // decoration.
    placed.transform().setRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    return &placed;
}

void Decorativestar::update(float) {
    if (!bSpawn) return;
    // The handle is looked up each frame, since there may be no star and either object can go
    // before the next InitStar.
    if (engine::GameObject* star = gstar.get()) SpinLocally(star->transform(), rota[0]);
    if (engine::GameObject* stone = gstone.get()) SpinLocally(stone->transform(), rota[1]);
}
