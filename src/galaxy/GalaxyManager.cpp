/*
 * Builds the map's object tree once and then acts as the entry point to it. Creation publishes the
 * instance, the start hook runs InitData, and that builds each galaxy's objects before asking the
 * galaxy to collect its planets and draw its lines. Later calls look a galaxy up by its own id or
 * by a planet's table row and pass the work on; an id without a galaxy is ignored. The occupation
 * sequence has its own timing: it drives the map's halo and hands over to orbit motion at its end.
 */
#include "galaxy/GalaxyManager.h"

#include <string>

#include "data/PlanentDataMaganer.h"
#include "engine/widgets/Button.h"
#include "engine/core/Engine.h"
#include "engine/widgets/Image.h"
#include "engine/core/Log.h"
#include "engine/widgets/Text.h"
#include "engine/animation/Tweens.h"
#include "galaxy/Galaxy3D.h"
#include "galaxy/GalaxyBGManager.h"
#include "galaxy/GalaxyLayout.h"
#include "galaxy/GalaxyUIItem.h"
#include "galaxy/GalaxyUITotalItem.h"

GalaxyManager* GalaxyManager::_instance = nullptr;

namespace {

// Places for planets the layout lacks: a row across the canvas, in table order.
constexpr float kSpareStart = -840.0f;
constexpr float kSpareStep = 160.0f;
const float kBackgroundRates[] = {0.05f, 0.1f};

engine::ObjectHandle Child(engine::GameObject& parent, const char* name, bool active = true) {
    engine::GameObject& child = parent.engine().createObject(name, &parent);
    child.setActive(active);
    return child.handle();
}

}  // namespace

GalaxyManager::~GalaxyManager() {
    // Only the registered manager clears the pointer, so destroying an older one leaves a newer
    // one registered.
    if (_instance == this) _instance = nullptr;
}

void GalaxyManager::created() {
    _instance = this;
}

void GalaxyManager::started() {
    InitData();
}

// Assembles the objects of one galaxy without reading planet state; InitPlanet must come after,
// since it finds the items among ItemParent's children.
GalaxyUITotalItem& GalaxyManager::BuildGalaxy(int galaxyID, engine::GameObject& content,
                                              const GalaxyLayout& layout) {
    engine::GameObject& root = engine().createObject("Galaxy" + std::to_string(galaxyID), &content);
    auto& galaxy = root.addComponent<GalaxyUITotalItem>();
    galaxy.galaxyID = galaxyID;
    galaxy.ItemParent = Child(root, "ItemParent");
    galaxy.lineParent = Child(root, "lineParent");
    engine::GameObject& background = engine().createObject("星系背景", &root);
    auto& parallax = background.addComponent<GalaxyBGManager>();
    for (const float rate : kBackgroundRates) {
        parallax.bgList.push_back(Child(background, "bg"));
        parallax.bgOffsetRate.push_back(rate);
    }
    // Counts only planets without a place, so the row has no gaps: the first stands at x = -840,
    // the second at -680, the third at -520.
    int spare = 0;
    for (const int id : PlanentDataMaganer::_instance->GetPlanetIDsByGalaxyID(galaxyID)) {
        engine::GameObject& object = engine().createObject(std::to_string(id), galaxy.ItemParent.get());
        const PlanetPlace* place = layout.Find(galaxyID, id);
        if (place) {
            object.transform().setLocalPosition({place->position, 0.0f});
        } else {
            engine::Log::warning("galaxy layout: planet " + std::to_string(id) + " has no place");
            object.transform().setLocalPosition(
                {kSpareStart + kSpareStep * static_cast<float>(spare++), 0.0f, 0.0f});
        }
        engine::ObjectHandle name = Child(object, "galaxynName");
        name->addComponent<engine::Text>();
        engine::ObjectHandle effect = Child(object, "galaxynEffect");
        effect->addComponent<engine::Text>();
        engine::ObjectHandle picture = Child(object, "planetParent");
        picture->addComponent<engine::Image>();
        engine::ObjectHandle button = Child(object, "ItemBtn");
        button->addComponent<engine::Button>();
        auto& item = object.addComponent<GalaxyUIItem>();
        item.planet_id = id;
        item.galaxynName = name;
        item.galaxynEffect = effect;
        item.planetParent = picture;
        item.ItemBtn = button;
        // The callback holds a reference to the item, so the item has to live as long as the
        // button can be tapped.
        button->getComponent<engine::Button>()->onClick([&item] { item.LookPlanets(); });
        item.occupyGO = Child(object, "occupyGO");
        item.noOccupyGO = Child(object, "noOccupyGO");
        item.occupyingImg = Child(object, "occupyingImg");
        item.occupyImg = Child(object, "occupyImg");
        item.canOccupyEffect = Child(object, "canOccupyEffect");
        engine::ObjectHandle mist = Child(object, "mist");
        mist->addComponent<engine::Image>();
        item.mistList = {mist};
        // Without a place the orbit stays empty, and such a planet keeps its spot when the others
        // start to circle.
        if (place)
            for (const glm::vec2 point : place->orbit) item.orbit.emplace_back(point, 0.0f);
    }
    return galaxy;
}

void GalaxyManager::InitData() {
    // Each early return leaves isInit false, so a later call can still build once the table, the
    // map and its content exist.
    if (isInit || !PlanentDataMaganer::_instance || !Galaxy3D::_instance) return;
    engine::GameObject* content = Galaxy3D::_instance->galaxyContent.get();
    if (!content) return;
    const GalaxyLayout layout = GalaxyLayout::Load(engine().resources());
    for (const int galaxyID : PlanentDataMaganer::_instance->GetAllGalaxy()) {
        GalaxyUITotalItem& galaxy = BuildGalaxy(galaxyID, *content, layout);
        galaxyList.push_back(&galaxy);
        galaxy.InitPlanet();
    }
    isInit = true;
}

GalaxyUITotalItem* GalaxyManager::GetGalaxy(int galaxyID) const {
    for (GalaxyUITotalItem* galaxy : galaxyList)
        if (galaxy->galaxyID == galaxyID) return galaxy;
    return nullptr;
}

GalaxyUITotalItem* GalaxyManager::GalaxyOf(int planetID) const {
    // Needs the planet table to exist; an id without a row gives null, which the callers treat as
    // nothing to do.
    const DynamicPlanentDataStruct* row = PlanentDataMaganer::_instance->GetPlanetData(planetID);
    return row ? GetGalaxy(row->Galaxy) : nullptr;
}

void GalaxyManager::ShowGalaxy(int galaxyID, int planetID) {
    // Set before ResetPosBasePlanet runs, which looks the galaxy up through this id.
    curGalaxyID = galaxyID;
    for (GalaxyUITotalItem* galaxy : galaxyList) galaxy->gameObject().setActive(galaxy->galaxyID == galaxyID);
    // Planet id 0 means there is no planet to focus, so the content is centred instead.
    if (planetID != 0) {
        ResetPosBasePlanet(planetID);
        return;
    }
    if (Galaxy3D* map = Galaxy3D::_instance) map->CentreContent();
}

void GalaxyManager::ResetPosBasePlanet(int planetId) {
    GalaxyUITotalItem* galaxy = GetGalaxy(curGalaxyID);
    Galaxy3D* map = Galaxy3D::_instance;
    if (!galaxy || !map || !map->galaxyContent) return;
    // Does nothing once the galaxy is initialised; otherwise it fills the item list that the
    // search below needs.
    galaxy->InitPlanet();
    const GalaxyUIItem* item = galaxy->GetPlanetItem(planetId);
    if (!item) return;
    const glm::vec3 place = item->gameObject().transform().localPosition();
    engine::Transform& content = map->galaxyContent->transform();
    // The negated place cancels the planet's offset: a planet at (300, -120) puts the content at
    // (-300, 120), with the content's depth kept.
    content.setLocalPosition({-place.x, -place.y, content.localPosition().z});
}

void GalaxyManager::RefreshAllPlanet() {
    for (GalaxyUITotalItem* galaxy : galaxyList) galaxy->RefreshAllPlanet();
}

void GalaxyManager::SetAllLineShow(bool isShow) {
    for (GalaxyUITotalItem* galaxy : galaxyList) galaxy->SetAllLineShow(isShow);
}

GalaxyUIItem* GalaxyManager::GetPlanetGO(int id) const {
    for (GalaxyUITotalItem* galaxy : galaxyList)
        if (GalaxyUIItem* item = galaxy->GetPlanetItem(id)) return item;
    return nullptr;
}

void GalaxyManager::HideOccupyEffect(int planetID) {
    if (GalaxyUITotalItem* galaxy = GalaxyOf(planetID)) galaxy->HideOccupyEffect(planetID);
}

float GalaxyManager::ShowNextPlanetAni(int planetID) {
    GalaxyUITotalItem* galaxy = GalaxyOf(planetID);
    return galaxy ? galaxy->ShowNextPlanetsAni(planetID) : 0.0f;
}

void GalaxyManager::SetLineState(int galaxyID, bool enable) {
    if (GalaxyUITotalItem* galaxy = GetGalaxy(galaxyID)) galaxy->SetAllLineShow(enable);
}

void GalaxyManager::HideAllLine(int galaxyID, float time) {
    if (GalaxyUITotalItem* galaxy = GetGalaxy(galaxyID)) galaxy->HideAllLine(time);
}

void GalaxyManager::RunPath(int galaxyID, bool isRun, bool passMove) {
    if (GalaxyUITotalItem* galaxy = GetGalaxy(galaxyID)) galaxy->RunPath(isRun, passMove);
}

void GalaxyManager::PauseRunPath(int galaxyID, bool isPause) {
    if (GalaxyUITotalItem* galaxy = GetGalaxy(galaxyID)) galaxy->PauseRunPath(isPause);
}

void GalaxyManager::FadeAllPlanet(float fade, float time) {
    for (GalaxyUITotalItem* galaxy : galaxyList) galaxy->FadeAllPlanet(fade, time);
}

void GalaxyManager::SetAllBgEnable(bool enable) {
    // The background is looked up by name, so the text here has to match the name BuildGalaxy
    // gives it.
    for (GalaxyUITotalItem* galaxy : galaxyList)
        if (engine::GameObject* background = galaxy->gameObject().findChild("星系背景"))
            if (auto* parallax = background->getComponent<GalaxyBGManager>()) parallax->enable = enable;
}

// Hides the lines at once, then starts the orbits either right away or at the end of the halo
// sequence. A missing map, halo or halo image falls back to the direct start, so the orbits are
// not lost along with the effect.
void GalaxyManager::OccupyGalaxy(int galaxyID, bool isShowAni) {
    SetLineState(galaxyID, false);
    if (!isShowAni) {
        RunPath(galaxyID, true, false);
        return;
    }
    Galaxy3D* map = Galaxy3D::_instance;
    engine::GameObject* halo = map ? map->halo.get() : nullptr;
    auto* image = halo ? halo->getComponent<engine::Image>() : nullptr;
    if (!image) {
        RunPath(galaxyID, true, false);
        return;
    }
    // A second call starts the sequence over; the halo grows from its own size each time.
    occupy_.kill();
    engine().tweens().killTweensOf(*halo);
    halo->transform().setLocalScale(glm::vec3{1.0f});
    // Touch is blocked from the start, not only when the halo appears 2 s later; this sequence
    // does not unblock it itself.
    map->SetMaskTouchEnable(true);
    engine::Tweens& tweens = engine().tweens();
    occupy_ = tweens.sequence(gameObject());
    occupy_.appendInterval(2.0)
        .appendCallback([this, map, halo, image, galaxyID] {
            map->SetMaskTouchEnable(true);
            halo->setActive(true);
            // Makes the halo clear in the same step that shows it, so it does not flash before the
            // fade begins.
            image->color = {1.0f, 1.0f, 1.0f, 0.0f};
            HideAllLine(galaxyID, 1.0f);
        })
        .append(tweens.value(*halo, 0.0f, 1.0f, 1.0, [image](float a) { image->color.a = a; }))
        .append(tweens.scale(*halo, glm::vec3{kHaloScale}, 1.0))
        .appendInterval(0.5)
        .append(tweens.value(*halo, 1.0f, 0.0f, 1.0, [image](float a) { image->color.a = a; }))
        .appendCallback([this, map, halo, galaxyID] {
            RunPath(galaxyID, true, false);
            halo->setActive(false);
            // Undoes the growth to kHaloScale, so the next use of the halo starts from size 1.
            halo->transform().setLocalScale(glm::vec3{1.0f});
            map->PlayOccupyAni();
        });
}
