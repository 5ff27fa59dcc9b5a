/*
 * Assembles the battle out of objects, components and loaded templates, in an order the parts
 * depend on. Most builders follow one pattern: create the object switched off, add its component,
 * fill the component's handles to child objects, then switch it on, so the component starts with
 * its fields ready. World objects such as the planet and the ship stand at the top level, while
 * the widgets hang under the canvas passed in. Components reach each other afterwards through
 * those handles or through static instances, not through anything kept here.
 */
#include "battle/BattleScene.h"

#include <string>

#include "battle/AutomaticMissile.h"
#include "battle/AutomaticMissileView.h"
#include "battle/ComboManager.h"
#include "battle/ContinuousClick.h"
#include "battle/DF_28Controller.h"
#include "battle/Decorativestar.h"
#include "battle/GLayer.h"
#include "battle/GameContent.h"
#include "battle/MainCamera.h"
#include "battle/PlanetView.h"
#include "battle/Player.h"
#include "battle/ProjectileKinds.h"
#include "battle/SkillItem.h"
#include "battle/SkillList.h"
#include "battle/StageManager.h"
#include "battle/VisualKinds.h"
#include "battle/WaypointPath.h"
#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Camera.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/ShieldRipple.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "state/DPSManager.h"
#include "state/ReadSkillManage.h"
#include "ui/DeveloperBuild.h"

namespace {

// Prefix of the decoration templates; the star or stone name is appended as it stands, so the
// closing slash is needed.
const std::string kDecorationRes = "Prefab/Decoration/";

void BuildCameraRig(engine::Engine& engine) {
    engine::GameObject& rig = engine.createObject("MainCamera");
    rig.setTag("MainCamera");
    rig.addComponent<engine::Camera>().fieldOfView = 60.0f;
    rig.addComponent<MainCamera>();
}

// Authored flight paths in world space, for the rig at the origin: the player's ship flies at (0, -4.6, 10)
// and the planet settles 40 ahead. Ships coming at the player attack at point 2, in view, and leave the
// view at the last point; the player's side goes out beside the ship and on past the planet.
const std::vector<FlightPath> kPathsToPlayer = {
    {{-14, 8, 46}, {-8, 5, 32}, {-3, 2, 20}, {4, -1, 12}, {14, -3, 2}},
    {{14, -6, 46}, {8, -3, 32}, {3, -1, 20}, {-4, 2, 12}, {-14, 4, 2}},
    {{0, 16, 48}, {-2, 10, 34}, {0, 4, 22}, {2, 1, 13}, {0, -10, 3}},
};
// These start one or two units short of the ship's z of 10 and end at the planet's z of 40, some
// 23 to 25 units off the view axis, so a craft swings wide of the planet's centre instead of
// flying into it.
const std::vector<FlightPath> kPathsToPlanet = {
    {{3, -4, 8}, {-2, 1, 20}, {-7, 6, 35}, {-17, 16, 40}},
    {{-3, -4, 8}, {2, -2, 20}, {7, -6, 35}, {17, -16, 40}},
    {{0, -6, 9}, {1, 3, 22}, {8, 7, 34}, {18, 17, 40}},
};
// The skill rings by the skill rows' Type2, 1 to 4.
const std::vector<glm::vec4> kSkillTypeColours = {{0.55f, 0.8f, 1.0f, 1.0f},
                                                  {0.6f, 1.0f, 0.55f, 1.0f},
                                                  {0.8f, 0.5f, 1.0f, 1.0f},
                                                  {1.0f, 0.75f, 0.3f, 1.0f}};
// Where the piercing shells hover, around a point in front of the ship.
const glm::vec3 kHoverCentre{0, -1, 16};
// A shallow arch, 6 units wide and highest in the middle. The order here is the order of the
// points' numbers, so moving an entry changes which place a numbered point names.
const std::vector<glm::vec3> kHoverOffsets = {
    {-3, 0, 0}, {-1.5f, 1.2f, 0}, {0, 1.8f, 0}, {1.5f, 1.2f, 0}, {3, 0, 0}};

// Makes one child per path, numbered from 1, so three paths become Path1 to Path3. Each child gets
// its own copy of the waypoints, and later changes to one leave the authored table as it is.
engine::GameObject& BuildPathHolder(engine::Engine& engine, std::string name, engine::GameObject& parent,
                                    const std::vector<FlightPath>& paths) {
    engine::GameObject& holder = engine.createObject(std::move(name), &parent);
    for (size_t i = 0; i < paths.size(); ++i)
        engine.createObject("Path" + std::to_string(i + 1), &holder).addComponent<WaypointPath>().waypoints =
            paths[i];
    return holder;
}

// The offsets are local to the centre object, so moving that one object moves the whole arch. With
// the parents at the origin, Point1 stands at (-3, -2 + 1, 16), which is (-3, -1, 16), and Point3
// at (0, 0.8, 16).
engine::GameObject& BuildHoverPoints(engine::Engine& engine, engine::GameObject& parent) {
    engine::GameObject& end = engine.createObject("Pchuanjianend", &parent);
    end.transform().setLocalPosition(kHoverCentre);
    for (size_t i = 0; i < kHoverOffsets.size(); ++i)
        engine.createObject("Point" + std::to_string(i + 1), &end)
            .transform()
            .setLocalPosition(kHoverOffsets[i]);
    return end;
}

// Fills the registry of effects and places that the battle's code draws on. Effects are stored as
// loaded templates, to be instantiated later, whereas paths and hover points are real objects
// built here and stored as handles.
void BuildContent(engine::Engine& engine, engine::GameObject& canvas) {
    engine::GameObject& holder = engine.createObject("GameContent");
    holder.setActive(false);  // wired before its component is created, as an editor would
    engine::Templates& templates = engine.templates();
    auto& content = holder.addComponent<GameContent>();
    content.efbaozha = templates.load("Prefab/Effect/Explosion_Default");
    content.eFBaozhas = {{templates.load("Prefab/Effect/Explosion_Ship_Small"), 1},
                         {templates.load("Prefab/Effect/Explosion_Ship_Middle"), 2},
                         {templates.load("Prefab/Effect/Explosion_Ship_Large"), 3}};
    content.eflaser1 = templates.load("Prefab/Effect/Beam_LongPress");
    content.eflaser2 = templates.load("Prefab/Effect/Beam_Tap");
    content.LaserXuli1 = templates.load("Prefab/Effect/Charge_LongPress");
    content.efSheildPosuil = templates.load("Prefab/Effect/Shield_Break");
    content.efSheildOpen = templates.load("Prefab/Effect/Shield_Open");
    content.Pchuanjianstart = templates.load("Prefab/Effect/Piercing_Start");
    content.Lockmark = templates.load("Prefab/Effect/LockMark");
    content.weixing = templates.load("Prefab/Effect/Satellite");
    // The path and hover holders are children of the registry's object, which stands at the
    // origin, so the world coordinates of the tables can be used unchanged as local ones.
    content.toPlayergo = BuildPathHolder(engine, "toPlayergo", holder, kPathsToPlayer).handle();
    content.toPlanetgo = BuildPathHolder(engine, "toPlanetgo", holder, kPathsToPlanet).handle();
    content.Pchuanjianend = BuildHoverPoints(engine, holder).handle();
    // This goes under the canvas, unlike the other objects made here, so it belongs to the widgets
    // and not to the world.
    content.LockmarkRT = engine.createObject("LockmarkRT", &canvas).handle();
    holder.setActive(true);
}

// The planet's decorations, placed whenever it loads a model.
void BuildDecorations(engine::Engine& engine) {
    // This object is active from the start and its lists are filled afterwards. A template that
    // fails to load is left out, so neither list holds a null entry and a list may be shorter than
    // the names given here.
    auto& decorations = engine.createObject("Decorativestar").addComponent<Decorativestar>();
    engine::Templates& templates = engine.templates();
    for (const char* star : {"Star_01", "Star_02", "Star_03"})
        if (const engine::Template* loaded = templates.load(kDecorationRes + star))
            decorations.stars.push_back(loaded);
    for (const char* stone : {"Stone_01", "Stone_02", "Stone_03", "Stone_04"})
        if (const engine::Template* loaded = templates.load(kDecorationRes + stone))
            decorations.stones.push_back(loaded);
}

void BuildPlanet(engine::Engine& engine) {
    engine::GameObject& planet = engine.createObject("Planet");
    planet.setActive(false);  // wired before its components are created, as an editor would
    // The layer is more than a label: a burst takes over its owner's layer, and Bullet::RayMask
    // chooses from it what the burst's ray can strike.
    planet.layer = GLayer::Planet;
    planet.transform().setLocalPosition({0.0f, 0.0f, 40.0f});
    // The state's length is given by hand, in seconds; code that waits for this animation to end
    // depends on it.
    planet.addComponent<engine::Animator>().setStateLength("PlanetScaleAct", 1.5);

    // The shield is a child, so it follows the planet's position and scale, but it has a layer of
    // its own, which lets ray masks tell it apart from the planet's body.
    engine::GameObject& shield = engine.createObject("Shield", &planet);
    shield.layer = GLayer::Shield;
    // The collider takes its radius from PlanetView's constant, so the surface that rays strike
    // and the radius PlanetView works with cannot drift apart.
    shield.addComponent<engine::SphereCollider>().radius = PlanetView::ShiledRadius;
    shield.addComponent<engine::ShieldRipple>();

    engine::GameObject& approach = engine.createObject("FirstEndPS", &planet);
    approach.addComponent<engine::ParticleSystem>();
    // The approach effect starts switched off; the view is given its handle and can show it when
    // needed.
    approach.setActive(false);

    auto& view = planet.addComponent<PlanetView>();
    // Both shield fields name the same object, as it carries the collider as well as the ripple.
    // Splitting these onto two objects would mean giving the fields different handles.
    view.Shield = shield.handle();
    view.ShieldScript = shield.handle();
    view.FirstEndPS = approach.handle();
    planet.setActive(true);
}

// Builds the ship with its force field as a child. The collider sits on the ship itself and the
// child has just the ripple, so a ray that meets the sphere reports the ship's object, not the
// force field's.
void BuildPlayer(engine::Engine& engine) {
    engine::GameObject& ship = engine.createObject("PLAYER");
    ship.setActive(false);
    // Bursts owned by the ship copy this layer, and with it the ray mask that reaches the planet's
    // side and its inhabitants.
    ship.layer = GLayer::Player;
    ship.transform().setLocalPosition({0.0f, -4.6f, 10.0f});
    // Every aim object made for shots at the ship lies within its collider, so each homing shot strikes
    // it instead of circling an aim point beside it.
    ship.addComponent<engine::SphereCollider>().radius = Player::kTargetSpread;
    engine::GameObject& forceField = engine.createObject("ForceField", &ship);
    forceField.addComponent<engine::ShieldRipple>();
    auto& player = ship.addComponent<Player>();
    player.Shield = forceField.handle();
    player.developerKeys = kDeveloperBuild;
    ship.setActive(true);
}

// The stage display: a bar group per stage with its tips, the stage caption and the skip-shield button,
// which jumps to the conquest stage after a failure.
engine::ObjectHandle TextWidget(engine::Engine& engine, const char* name, engine::GameObject& parent) {
    engine::GameObject& object = engine.createObject(name, &parent);
    object.addComponent<engine::Text>();
    return object.handle();
}

// Builds each stage's bar as a group object with its images and texts beneath it, so switching one
// group on or off shows or hides a whole stage. The three local helpers differ in what they
// attach: widget adds no component, text adds a Text and image adds an Image.
void BuildStageDisplay(engine::Engine& engine, engine::GameObject& canvas) {
    engine::GameObject& display = engine.createObject("StageManager", &canvas);
    display.setActive(false);
    display.addComponent<engine::Animator>();
    auto& stage = display.addComponent<StageManager>();
    const auto widget = [&engine](const char* name, engine::GameObject& parent) {
        return engine.createObject(name, &parent).handle();
    };
    const auto text = [&engine](const char* name, engine::GameObject& parent) {
        return TextWidget(engine, name, parent);
    };
    const auto image = [&engine](const char* name, engine::GameObject& parent) {
        engine::GameObject& object = engine.createObject(name, &parent);
        object.addComponent<engine::Image>();
        return object.handle();
    };

    engine::GameObject& jump = engine.createObject("jumpStageBtn", &display);
    // The planet is looked up at the moment of the click, because it is built after this display
    // and does not exist yet when the handler is set. A click without a planet does nothing.
    jump.addComponent<engine::Button>().onClick([] {
        if (PlanetView::_Instance) PlanetView::_Instance->ReadyOverStage();
    });
    // The button starts hidden, and its caption with it, since the caption is created as its
    // child.
    jump.setActive(false);
    stage.jumpStageBtn = jump.handle();
    stage.txtJumpStage = text("txtJumpStage", jump);
    stage.text = text("text", display);

    engine::GameObject& distance = engine.createObject("distanceGO", &display);
    stage.distanceGO = distance.handle();
    stage.distanceImg = image("distanceImg", distance);
    stage.distanceTxt = text("distanceTxt", distance);
    stage.distanceI18nTxt = text("distanceI18nTxt", distance);
    stage.distanceTip_cn = widget("distanceTip_cn", distance);
    stage.distanceTip_us = widget("distanceTip_us", distance);

    engine::GameObject& shield = engine.createObject("shieldGO", &display);
    stage.shieldGO = shield.handle();
    stage.shieldImgBg = image("shieldImgBg", shield);
    stage.shieldImg = image("shieldImg", shield);
    stage.shieldLevelTxt = text("shieldLevelTxt", shield);
    stage.shieldTxt = text("shieldTxt", shield);
    stage.shieldI18nTxt = text("shieldI18nTxt", shield);
    stage.shieldTip_cn = widget("shieldTip_cn", shield);
    stage.shieldTip_us = widget("shieldTip_us", shield);

    engine::GameObject& soldier = engine.createObject("soldierGO", &display);
    stage.soldierGO = soldier.handle();
    stage.soldierImgBg = image("soldierImgBg", soldier);
    stage.soldierImg = image("soldierImg", soldier);
    stage.soldierTxt = text("soldierTxt", soldier);
    stage.soldierI18nTxt = text("soldierI18nTxt", soldier);
    // A group inside the soldier group, so the small bar can be hidden while the rest of the
    // stage's display stays. The countdown text is a child of the outer group and is not hidden
    // along with it.
    engine::GameObject& smallBar = engine.createObject("soldierSmallBarGO", &soldier);
    stage.soldierSmallBarGO = smallBar.handle();
    stage.soldierSmallImg = image("soldierSmallImg", smallBar);
    stage.countDownTime = text("countDownTime", soldier);
    stage.soldierTip_cn = widget("soldierTip_cn", soldier);
    stage.soldierTip_us = widget("soldierTip_us", soldier);
    display.setActive(true);
}

// The long-press gauge: its rectangle follows the finger, the strip's fill is the charge, the spark shows
// while the beam fires. It hides itself once the scene starts, and when its closing animation ends.
void BuildLongPressGauge(engine::Engine& engine, engine::GameObject& canvas) {
    // The moving parts sit under one rectangle, so following the finger means moving that
    // rectangle alone. The gauge's own object carries the animator and the component.
    engine::GameObject& gauge = engine.createObject("ContinuousClick", &canvas);
    gauge.setActive(false);
    // The closing animation is given 0.2 s; the gauge hides when it ends, so a longer clip needs a
    // longer value here.
    gauge.addComponent<engine::Animator>().setStateLength("TouchEnd", 0.2);
    engine::GameObject& rect = engine.createObject("Parent", &gauge);
    engine::GameObject& strip = engine.createObject("FillerStrip_2", &rect);
    strip.addComponent<engine::Image>();
    // The spark's handle is not stored in the component, so its name and its place under the
    // rectangle are what identify it. Renaming it would break a lookup by name.
    engine.createObject("电火花", &rect).setActive(false);
    auto& click = gauge.addComponent<ContinuousClick>();
    click.Parent = rect.handle();
    click.FillerStrip_2 = strip.handle();
    gauge.setActive(true);
}

// The damage-rate panel of the shield and hull stages and the approach panel of ships shot down and hits
// taken.
void BuildDamageMeter(engine::Engine& engine, engine::GameObject& canvas) {
    // The panel itself stays active and the two groups below it start hidden, so the meter's
    // component keeps running while nothing is shown and can switch on the group that suits the
    // stage.
    engine::GameObject& panel = engine.createObject("DPSManager", &canvas);
    auto& meter = panel.addComponent<DPSManager>();
    engine::GameObject& rates = engine.createObject("DpsGO", &panel);
    engine::GameObject& approach = engine.createObject("AtkGO", &panel);
    meter.DpsGO = rates.handle();
    meter.AtkGO = approach.handle();
    meter.curDpsTxt = TextWidget(engine, "curDpsTxt", rates);
    meter.airDpsTxt = TextWidget(engine, "airDpsTxt", rates);
    meter.curDps = TextWidget(engine, "curDps", rates);
    meter.airDps = TextWidget(engine, "airDps", rates);
    meter.killNum = TextWidget(engine, "killNum", approach);
    meter.injuredNum = TextWidget(engine, "injuredNum", approach);
    rates.setActive(false);
    approach.setActive(false);
}

// The kill combo of the approach, its level word hidden until it pops.
void BuildCombo(engine::Engine& engine, engine::GameObject& canvas) {
    // The count and the level word are separate texts, so the word can be hidden and popped
    // without touching the number.
    engine::GameObject& holder = engine.createObject("ComboManager", &canvas);
    auto& combo = holder.addComponent<ComboManager>();
    combo.ComboNum = TextWidget(engine, "ComboNum", holder);
    combo.ComboLevel = TextWidget(engine, "ComboLevel", holder);
    combo.ComboLevel->setActive(false);
}

// Makes a named child with an Image and returns its handle, through which callers add further
// components, such as the buttons of the skill bar.
engine::ObjectHandle ImageWidget(engine::Engine& engine, const char* name, engine::GameObject& parent) {
    engine::GameObject& object = engine.createObject(name, &parent);
    object.addComponent<engine::Image>();
    return object.handle();
}

// The skill bar: one slot per skill equip slot, each with its ring, badge, cool-down and buff fills, its
// skill and equip buttons and its marks.
void BuildSkillBar(engine::Engine& engine, engine::GameObject& canvas) {
    // The number of slots comes from the equip list, so the skill manager must exist and have its
    // list filled before the scene is built. Without a manager the bar is still made, with no
    // slots.
    const size_t slots = ReadSkillManage::_instance ? ReadSkillManage::_instance->_skillEquipList.size() : 0;
    engine::GameObject& bar = engine.createObject("SkillList", &canvas);
    bar.setActive(false);
    auto& list = bar.addComponent<SkillList>();
    for (size_t i = 0; i < slots; ++i) {
        engine::GameObject& slot = engine.createObject("SkillItem" + std::to_string(i), &bar);
        slot.setActive(false);
        slot.addComponent<engine::Animator>().setStateLength("ShowEquipAni", 0.5);
        auto& item = slot.addComponent<SkillItem>();
        // The index equals the item's position in skillsList, because items are pushed in the same
        // order. Keep both in step if slots are ever added elsewhere.
        item.idx = static_cast<int>(i);
        item.typeColorList = kSkillTypeColours;
        item.bg = engine.createObject("bg", &slot).handle();
        item.BGCircleImg = ImageWidget(engine, "BGCircleImg", slot);
        item.AtkTypeImg = ImageWidget(engine, "AtkTypeImg", slot);
        item.skillBtn = ImageWidget(engine, "skillBtn", slot);
        // The reference captured is to the component, not to a variable of the loop, so the
        // handler stays valid after the loop for as long as the item exists.
        item.skillBtn->addComponent<engine::Button>().onClick([&item] { item.UseSkill(); });
        item.CDBg = engine.createObject("CDBg", &slot).handle();
        // The fill is a child of the cool-down background, so hiding the background hides both.
        item.CDImg = ImageWidget(engine, "CDImg", *item.CDBg.get());
        item.showTimeImg = ImageWidget(engine, "showTimeImg", slot);
        item.showTimeImg->setActive(false);
        item.equipBtn = ImageWidget(engine, "equipBtn", slot);
        item.equipBtn->addComponent<engine::Button>();
        item.speedUpImg = engine.createObject("speedUpImg", &slot).handle();
        item.lockImg = engine.createObject("lockImg", &slot).handle();
        list.skillsList.push_back(&item);
        // The bar is still switched off at this point; it is switched on after the loop, when the
        // list holds every slot.
        slot.setActive(true);
    }
    bar.setActive(true);
}

// The automatic-missile side list: the toggle, the count and the sliding panel with its background and
// the item template (a picture, its frame, its attack-type badge and the launcher's fill).
void BuildAutomaticMissile(engine::Engine& engine, engine::GameObject& canvas) {
    // The toggle and the list are separate children of the holder, so sliding or hiding the list
    // leaves the toggle and its count where they are.
    engine::GameObject& holder = engine.createObject("AutomaticMissile", &canvas);
    holder.setActive(false);
    auto& side = holder.addComponent<AutomaticMissile>();
    engine::GameObject& toggle = engine.createObject("onButton", &holder);
    toggle.addComponent<engine::Image>();
    toggle.addComponent<engine::Button>();
    side.onButton = toggle.handle();
    side.number = TextWidget(engine, "number", toggle);
    engine::GameObject& list = engine.createObject("listGO", &holder);
    side.listGO = list.handle();
    side.backGround = ImageWidget(engine, "backGround", list);
    engine::GameObject& panel = engine.createObject("listParent", &list);
    side.listParent = panel.handle();
    // Background and panel start at the same hidden height so that they can slide together. Two
    // equipped kinds put the shown height at 770 - 2 * 56 = 658, which is 202 units from here, or
    // eleven steps of at most 20.
    for (const engine::ObjectHandle& part : {side.backGround, side.listParent})
        part->transform().setLocalPosition({0.0f, AutomaticMissile::kHiddenY, 0.0f});
    engine::GameObject& item = engine.createObject("AutomaticMissileView", &panel);
    item.addComponent<engine::Animator>().setStateLength(AutomaticMissileView::kEquipState, 0.5);
    // These names must match the ones AutomaticMissileView::created looks for. The parts are made
    // before the component is added, so that lookup finds them; a part with another name would
    // leave its image null and undrawn.
    for (const char* part : {"sprite", "progress", "typeImg", "atkType", "equipImg"})
        ImageWidget(engine, part, item);
    item.addComponent<AutomaticMissileView>();
    // This one item is both the first entry of the list and the template for the others, so the
    // parts and the animator given to it here are what further items are copied from.
    side.automaticMissile = item.handle();
    holder.setActive(true);
}

}  // namespace

// Registers the projectile and visual kinds first, so that they are known before a later builder
// loads a template. The rest runs from the world to the widgets, and the order of the display and
// the ship matters.
void BuildBattleScene(engine::Engine& engine, engine::GameObject& canvas) {
    AddProjectileKinds(engine.templates().kinds());
    AddVisualKinds(engine.templates().kinds());
    BuildCameraRig(engine);
    BuildContent(engine, canvas);
    BuildDecorations(engine);
    // The stage display starts before the ship: it shows no stage until the ship starts the battle.
    BuildStageDisplay(engine, canvas);
    BuildPlanet(engine);
    BuildPlayer(engine);
    BuildLongPressGauge(engine, canvas);
    BuildDamageMeter(engine, canvas);
    BuildCombo(engine, canvas);
    BuildSkillBar(engine, canvas);
    BuildAutomaticMissile(engine, canvas);
    // Made last, when the planet, the ship and the side list already exist.
    engine.createObject("DF_28Controller").addComponent<DF_28Controller>();
}
