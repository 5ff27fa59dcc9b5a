/*
 * Runs the conquest map as two layers under one view: the galaxy with its planets, and the
 * close-up of one planet. ShowLayer() fills the galaxy layer and plays a timed opening;
 * ShowPlanetInfo() zooms the content into a tapped planet, and the end of that zoom swaps in the
 * close-up, which OnClose() or ConquerPlanent() leaves through HidePlanetLayerLayer(). The
 * content's position, scale and contentPivot are shared by the opening, the zoom and the line
 * following, so running tweens are stopped before the map is opened or closed. PlanentDataMaganer
 * supplies the conquest state, GalaxyManager the planets and lines.
 */
#include "galaxy/Galaxy3D.h"

#include <algorithm>
#include <string>

#include "battle/Player.h"
#include "battle/StageManager.h"
#include "data/NumberText.h"
#include "data/PlanentDataMaganer.h"
#include "data/ReadBuffData.h"
#include "engine/animation/Animator.h"
#include "engine/widgets/Button.h"
#include "engine/physics/Collider.h"
#include "engine/core/Engine.h"
#include "engine/widgets/Image.h"
#include "engine/core/Log.h"
#include "engine/widgets/Text.h"
#include "engine/animation/Tweens.h"
#include "galaxy/GalaxyManager.h"
#include "galaxy/GalaxyUIItem.h"
#include "galaxy/MapText.h"
#include "tutorial/Guide.h"
#include "ui/MainWindow_UI.h"
#include "ui/MusicManager.h"
#include "ui/UIManagerData.h"

Galaxy3D* Galaxy3D::_instance = nullptr;

namespace {

constexpr const char* kClickSound = "音乐音效/音效/按钮-2";
constexpr float kZoomScale = 14.5f;
const glm::vec3 kZoomPlace{0.0f, 255.0f, 0.0f};
const glm::vec2 kFollowBounds{640.0f, 380.0f};

// An empty handle is passed over, so callers need not check that the object still exists.
void Show(const engine::ObjectHandle& handle, bool show) {
    if (engine::GameObject* object = handle.get()) object->setActive(show);
}

void SetText(const engine::ObjectHandle& handle, const std::string& text) {
    if (auto* widget = engine::componentOf<engine::Text>(handle)) widget->text = text;
}

// With no StageManager there is no fight.
bool FightRunning() {
    return StageManager::_instance && StageManager::_instance->state != Stage_Type::Null;
}

// A copy of a model for show only: it takes no part in the battle's physics.
void Inert(engine::GameObject& model) {
    for (engine::Collider* collider : model.getComponentsInChildren<engine::Collider>(true))
        collider->setEnabled(false);
}

engine::ObjectHandle Widget(engine::GameObject& parent, const char* name) {
    engine::GameObject& child = parent.engine().createObject(name, &parent);
    return child.handle();
}

// T cannot be deduced from the arguments, so the plain Widget(parent, name) call inside picks the
// overload above and does not recurse.
template <class T>
engine::ObjectHandle Widget(engine::GameObject& parent, const char* name) {
    engine::ObjectHandle handle = Widget(parent, name);
    handle->addComponent<T>();
    return handle;
}

}  // namespace

Galaxy3D::~Galaxy3D() {
    // Cleared only by the current instance, so that destroying an older map does not drop a newer
    // one.
    if (_instance == this) _instance = nullptr;
}

// Builds the whole widget tree in code. Each layer has to exist before its children, as Widget()
// dereferences the parent. The button handlers capture this, so the buttons must not outlive the
// component.
void Galaxy3D::created() {
    _instance = this;
    engine::GameObject& view = gameObject();
    view.addComponent<engine::Animator>();
    galaxyLayer = Widget(view, "galaxyLayer");
    galaxyContent = Widget(*galaxyLayer.get(), "galaxyContent");
    galaxyName = Widget<engine::Text>(*galaxyLayer.get(), "galaxyName");
    conquerStateTxt = Widget<engine::Text>(*galaxyLayer.get(), "conquerStateTxt");
    conquerProgressTxt = Widget<engine::Text>(*galaxyLayer.get(), "conquerProgressTxt");
    bt_galaxyClose = Widget<engine::Button>(*galaxyLayer.get(), "bt_galaxyClose");
    nextGalaxyBtn = Widget<engine::Button>(*galaxyLayer.get(), "nextGalaxyBtn");
    planetLayer = Widget<engine::Animator>(view, "planetLayer");
    planetsName = Widget<engine::Text>(*planetLayer.get(), "planetsName");
    alienName = Widget<engine::Text>(*planetLayer.get(), "alienName");
    coinOutPut = Widget<engine::Text>(*planetLayer.get(), "coinOutPut");
    passedEffect = Widget<engine::Text>(*planetLayer.get(), "passedEffect");
    conquerBtn = Widget<engine::Button>(*planetLayer.get(), "conquerBtn");
    bt_close = Widget<engine::Button>(*planetLayer.get(), "bt_close");
    alienParent = Widget(*planetLayer.get(), "alienParent");
    maskTouch = Widget(view, "maskTouch");
    blackMask = Widget<engine::Image>(view, "blackMask");
    halo = Widget<engine::Image>(view, "halo");
    for (const engine::ObjectHandle* hidden : {&planetLayer, &maskTouch, &blackMask, &halo, &nextGalaxyBtn})
        (*hidden)->setActive(false);
    engine::componentOf<engine::Button>(bt_galaxyClose)->onClick([this] { Close(); });
    engine::componentOf<engine::Button>(nextGalaxyBtn)->onClick([this] { NextGalaxy(); });
    engine::componentOf<engine::Button>(conquerBtn)->onClick([this] { ConquerPlanent(); });
    engine::componentOf<engine::Button>(bt_close)->onClick([this] { OnClose(); });
}

bool Galaxy3D::isShowing() const {
    return gameObject().activeSelf();
}

// Ends what may still be running on the map: the opening, the zoom and the delayed end of the
// close-up's animation. zooming_ is cleared here as well, because a killed zoom does not get to
// ShowPlanetLayerLayer(), and CanTapPlanet() would go on refusing taps.
void Galaxy3D::StopTweens() {
    opening_.kill();
    if (engine::GameObject* content = galaxyContent.get()) engine().tweens().killTweensOf(*content);
    if (engine::GameObject* mask = blackMask.get()) engine().tweens().killTweensOf(*mask);
    cancelInvoke("AniFinish");
    zooming_ = false;
}

// Opens the map on a galaxy, centred at first on planetID; 0 stands for no particular planet. With
// pass set, planetID has just been conquered: touches are blocked while the links to the following
// planets are shown. Without a GalaxyManager or PlanentDataMaganer nothing is changed.
void Galaxy3D::ShowLayer(int _galaxyID, int planetID, bool pass) {
    GalaxyManager* hub = GalaxyManager::_instance;
    PlanentDataMaganer* planets = PlanentDataMaganer::_instance;
    if (!hub || !planets) return;
    hub->InitData();
    // Callbacks of an earlier opening would otherwise fire into the new one.
    StopTweens();
    if (MainWindow_UI* window = MainWindow_UI::_MainWindow_UI) {
        window->is_inMainLayer = false;
        window->is_OpenOtherWindow = true;
    }
    galaxyID = _galaxyID;
    isConquer = planets->GetGalaxyConquerState(galaxyID) == 0;
    // A galaxy in conquer state 0 is shown as a whole, so no planet is singled out, whatever the
    // caller passed.
    if (isConquer) planetID = 0;
    if (Guide* guide = Guide::_instence; guide && guide->galaxyGuide == 1) {
        guide->galaxyGuide = 2;
        guide->CloseGuide();
    }
    isAniFinish = false;
    gameObject().setActive(true);
    Show(galaxyLayer, true);
    Show(galaxyContent, true);
    Show(nextGalaxyBtn, false);
    hub->ShowGalaxy(galaxyID, planetID);
    SetGalaxyData(galaxyID);
    HidePlanetLayerLayer(false, planetID != 0);
    hub->RefreshAllPlanet();
    ResetLayer();
    // ResetLayer() has just shown the lines; they stay hidden until the opening's callback at 0.5
    // seconds.
    hub->SetAllLineShow(false);
    if (const GalaxyUIItem* item = hub->GetPlanetGO(planetID)) {
        const glm::vec3 place = item->gameObject().transform().localPosition();
        // Turns a place measured from the canvas centre into a pivot from 0 to 1: x = 512 gives
        // (512 + 1024) / 2048 = 0.75.
        SetPivot({(place.x + kCanvasSize / 2) / kCanvasSize, (place.y + kCanvasSize / 2) / kCanvasSize});
    }
    auto* mask = engine::componentOf<engine::Image>(blackMask);
    Show(blackMask, true);
    mask->color = {0.0f, 0.0f, 0.0f, 1.0f};
    // Both openings shrink the content: a conquered galaxy from 0.75 to 0.35, another from 1.5 to
    // 1. The start scale is set at once, so that the first frame already shows it.
    startScale = isConquer ? 0.75f : 1.5f;
    endScale = isConquer ? 0.35f : 1.0f;
    engine::GameObject& content = *galaxyContent.get();
    content.transform().setLocalScale(glm::vec3{startScale});
    if (pass) {
        SetMaskTouchEnable(true);
        if (const DynamicPlanentDataStruct* row = planets->GetPlanetData(planetID)) {
            for (const int next : row->NextIDs) {
                GalaxyUIItem* item = hub->GetPlanetGO(next);
                if (!item || !planets->GetPlanetData(next)) continue;
                item->SetMistShow(true);
                const auto pre = planets->GetPrePlanetIDs(next);
                // Only a planet that can be conquered now and has the passed planet among its
                // predecessors gets its effect hidden here.
                if (planets->IsCanConquer(next) && std::ranges::find(pre, planetID) != pre.end())
                    hub->HideOccupyEffect(next);
            }
        }
    }
    engine::Tweens& tweens = engine().tweens();
    // From the start the black mask fades for 0.5 seconds while the content scales for 1 second.
    // The lines appear at 0.5, the pivot returns to the centre at 1.0 when the scaling is over,
    // and the new links start at 1.5.
    opening_ = tweens.sequence(gameObject());
    opening_.append(tweens.value(*blackMask.get(), 1.0f, 0.0f, 0.5, [mask](float a) { mask->color.a = a; }))
        .join(tweens.scale(content, glm::vec3{endScale}, 1.0))
        .insertCallback(0.5, [hub] { hub->SetAllLineShow(true); })
        .insertCallback(1.0,
                        [this, hub] {
                            Show(blackMask, false);
                            SetPivot({0.5f, 0.5f});
                            hub->SetAllBgEnable(true);
                        })
        .insertCallback(kNewLinksAt, [this, hub, pass, planetID] {
            if (!pass) return;
            // A result of 0 or less means there is no link to show, so touches are freed at once;
            // otherwise the blocker stays on past this callback.
            if (hub->ShowNextPlanetAni(planetID) <= 0) SetMaskTouchEnable(false);
        });
}

// Without the content, contentPivot is left as it was, so pivot and position change together.
void Galaxy3D::SetPivot(glm::vec2 pivot) {
    engine::GameObject* content = galaxyContent.get();
    if (!content) return;
    glm::vec3 at = content->transform().localPosition();
    const float scale = content->transform().localScale().x;
    // The shift makes up for the new pivot at the current scale: from 0.5 to 0.75 at scale 1 it is
    // 0.25 * 2048 = 512, and going back takes the same 512 off.
    at.x += (pivot.x - contentPivot.x) * kCanvasSize * scale;
    at.y += (pivot.y - contentPivot.y) * kCanvasSize * scale;
    at.z = 0;
    content->transform().setLocalPosition(at);
    contentPivot = pivot;
}

// Unlike SetPivot() this does not keep the content's place on screen: pivot and position both jump
// to the centre.
void Galaxy3D::CentreContent() {
    contentPivot = {0.5f, 0.5f};
    if (engine::GameObject* content = galaxyContent.get())
        content->transform().setLocalPosition(glm::vec3{0.0f});
}

void Galaxy3D::FollowLine(glm::vec3 fromPlace, glm::vec3 toPlace, float v) {
    engine::GameObject* content = galaxyContent.get();
    if (!content) return;
    // Moving the content by the negated point brings that point to the centre. Between x = 100 and
    // x = 900, v = 0.5 gives -500, while v = 1 gives -900, which the bounds hold at -640.
    const glm::vec3 at = -(fromPlace + (toPlace - fromPlace) * v);
    content->transform().setLocalPosition({std::clamp(at.x, -kFollowBounds.x, kFollowBounds.x),
                                           std::clamp(at.y, -kFollowBounds.y, kFollowBounds.y),
                                           content->transform().localPosition().z});
}

// Undoes what ShowPlanetInfo() did to backgrounds, planets and lines, and sets the content to
// endScale. ShowLayer() calls it before choosing the new endScale, and therefore sets the scale
// and hides the lines again afterwards.
void Galaxy3D::ResetLayer() {
    if (isConquer)
        CentreContent();
    else
        SetPivot({0.5f, 0.5f});
    GalaxyManager* hub = GalaxyManager::_instance;
    hub->SetAllBgEnable(true);
    if (engine::GameObject* content = galaxyContent.get())
        content->transform().setLocalScale(glm::vec3{endScale});
    hub->FadeAllPlanet(1.0f, 0.0f);
    hub->SetAllLineShow(true);
}

void Galaxy3D::SetGalaxyData(int galaxy) {
    const PlanentDataMaganer& planets = *PlanentDataMaganer::_instance;
    const std::string id = std::to_string(galaxy);
    SetText(galaxyName, MapText("Galaxy", "name_" + id));
    // Indexed by conquer state: 0 takes string_3, 1 takes string_1 and 2 takes string_2. The clamp
    // below keeps other states inside the table.
    static const char* const kStates[] = {"string_3", "string_1", "string_2"};
    const int state = planets.GetGalaxyConquerState(galaxy);
    SetText(conquerStateTxt, MapText("Galaxy", kStates[std::clamp(state, 0, 2)]));
    SetText(conquerProgressTxt, std::to_string(planets.GetPassedPlanetCoutByGalaxyID(galaxy)) + "/" +
                                    std::to_string(planets.GetPlanetIDsByGalaxyID(galaxy).size()));
    // The map cannot be closed with this button while the planet in use has ID 0.
    Show(bt_galaxyClose, planets.used_planet_data->ID != 0);
}

// A tap counts only on the open galaxy layer, with the touch blocker off and no zoom under way, so
// a second tap cannot start another zoom.
bool Galaxy3D::CanTapPlanet() const {
    return isShowing() && galaxyLayer && galaxyLayer->activeSelf() && !MaskTouchEnabled() && !zooming_;
}

void Galaxy3D::SetMaskTouchEnable(bool enable) {
    Show(maskTouch, enable);
}

bool Galaxy3D::MaskTouchEnabled() const {
    return maskTouch && maskTouch->activeSelf();
}

// Starts the zoom into a planet. zooming_ stays set until the close-up opens or StopTweens() runs.
void Galaxy3D::ShowPlanetInfo(int id, int, engine::GameObject& selectGo) {
    GalaxyManager* hub = GalaxyManager::_instance;
    engine::GameObject* content = galaxyContent.get();
    if (!hub || !content) return;
    zooming_ = true;
    if (isConquer) hub->PauseRunPath(galaxyID, true);
    const glm::vec3 place = selectGo.transform().localPosition();
    hub->FadeAllPlanet(0.0f, 0.1f);
    hub->SetAllLineShow(false);
    if (isConquer) {
        // The planet becomes the pivot, so the content grows around it. Here the position is put
        // to the origin instead of being shifted as in SetPivot().
        contentPivot = {(place.x + kCanvasSize / 2) / kCanvasSize, (place.y + kCanvasSize / 2) / kCanvasSize};
        content->transform().setLocalPosition(glm::vec3{0.0f});
    } else {
        SetPivot({(place.x + kCanvasSize / 2) / kCanvasSize, (place.y + kCanvasSize / 2) / kCanvasSize});
    }
    // SetGalaxyData() decides on this button again when the close-up is left.
    Show(bt_galaxyClose, false);
    // Only the scale tween opens the close-up; the move beside it has the same length.
    engine().tweens().scale(*content, glm::vec3{kZoomScale}, kZoomTime).onComplete([this, id] {
        ShowPlanetLayerLayer(id);
    });
    engine().tweens().move(*content, kZoomPlace, kZoomTime, engine::Space::Local);
    hub->SetAllBgEnable(false);
}

void Galaxy3D::ShowPlanetLayerLayer(int id) {
    zooming_ = false;
    if (engine::GameObject* model = plantObject.get()) {
        // The model goes under the view because galaxyLayer is hidden next, and would hide its
        // children with it.
        model->setParent(&gameObject());
        model->transform().setLocalPosition({0.0f, 23.0f, 87.0f});
    }
    planentID = id;
    Show(galaxyLayer, false);
    SetData(id);
    Show(planetLayer, true);
    Show(bt_close, false);
    engine::componentOf<engine::Animator>(planetLayer)->Play("PlanetInfoShow");
    // Until this fires, 0.4 seconds on, the close button is hidden, and OnClose() and
    // ConquerPlanent() refuse to act.
    invoke("AniFinish", kLayerReady, [this] {
        isAniFinish = true;
        Show(bt_close, true);
    });
    ResetLayer();
    Show(conquerBtn, !FightRunning() && PlanentDataMaganer::_instance->IsCanConquer(id));
}

// Fills the close-up from the planet's row; without a row the earlier texts stay.
void Galaxy3D::SetData(int id) {
    const DynamicPlanentDataStruct* row = PlanentDataMaganer::_instance->GetPlanetData(id);
    if (!row) return;
    SetText(planetsName, MapText("Planent", "name_" + std::to_string(id)));
    // IDs are counted from 1000, so planet 1001 shows ET1.
    SetText(alienName, "ET" + std::to_string(id - 1000));
    const BUFFDataStruct* buff = row->Effect != 0 && ReadBuffData::_instance
                                     ? ReadBuffData::_instance->GetDataByID(row->Effect)
                                     : nullptr;
    std::string effect;
    if (buff) {
        std::string value = "+";
        // Type 1 is a fraction shown as a percentage, 0.25 becoming 25 and a percent sign; type 2
        // is a count in units of ten thousand, 3 becoming 30000.
        if (buff->Number_type == 1) value += GeneralNumberText(buff->Number * 100) + "%";
        if (buff->Number_type == 2) value += GeneralNumberText(buff->Number * 10000);
        effect = MapText("Buff", "buff_" + std::to_string(static_cast<int>(buff->Function))) +
                 ": <color=#FBD31B>" + value + "</color>";
    } else {
        effect = "<color=#FBD31B>" + MapText("PlanetInfo", "noWay") + "</color>";
    }
    SetText(passedEffect, effect);
    SetText(coinOutPut, std::to_string(row->Output) + "/h");
    CreatAlien(id);
}

void Galaxy3D::CreatAlien(int id) {
    engine::Log::info("CreatAlien id:" + std::to_string(id));
    // The old alien goes first, so that at most one is shown; if the new one cannot be made, the
    // handle stays empty.
    if (engine::GameObject* old = alienObject.get()) old->destroy();
    alienObject = {};
    engine::GameObject* parent = alienParent.get();
    if (!parent) return;
    if (engine::GameObject* alien = engine().instantiate("Prefab/Alien/" + std::to_string(id), parent,
                                                         glm::vec3{0.0f, -70.0f, 0.0f})) {
        Inert(*alien);
        alien->transform().setLocalScale(glm::vec3{75.0f});
        alienObject = alien->handle();
    }
}

void Galaxy3D::OnClose() {
    if (!isAniFinish) return;
    HidePlanetLayerLayer(true, true);
}

// Goes back from the close-up to the galaxy layer. resetPos has the hub show the galaxy again;
// runPath resumes the path that ShowPlanetInfo() paused, if the galaxy is occupied.
void Galaxy3D::HidePlanetLayerLayer(bool resetPos, bool runPath) {
    isAniFinish = false;
    // A pending AniFinish would otherwise mark a close-up ready that is no longer open.
    cancelInvoke("AniFinish");
    for (engine::ObjectHandle* model : {&plantObject, &alienObject}) {
        if (engine::GameObject* object = model->get()) object->destroy();
        *model = {};
    }
    Show(planetLayer, false);
    Show(galaxyLayer, true);
    SetGalaxyData(galaxyID);
    GalaxyManager* hub = GalaxyManager::_instance;
    if (runPath && PlanentDataMaganer::_instance->IsGalaxyOccupy(galaxyID))
        hub->PauseRunPath(galaxyID, false);
    if (resetPos) hub->ShowGalaxy(galaxyID, isConquer ? 0 : planentID);
}

void Galaxy3D::ConquerPlanent() {
    PlanentDataMaganer& planets = *PlanentDataMaganer::_instance;
    // Checked again at the press, since a fight may have begun or the planet's state changed after
    // the button was shown.
    if (!isAniFinish || FightRunning() || !planets.GetPlanetData(planentID) ||
        !planets.IsCanConquer(planentID)) {
        engine::Log::warning("conquest map: planet " + std::to_string(planentID) + " cannot be attacked now");
        return;
    }
    if (Player::instance) Player::instance->StartGame(planentID, planets.last_planet_id);
    // Neither the galaxy's view nor its path is restored, as the map closes right after.
    HidePlanetLayerLayer(false, false);
    Close();
    if (UIManagerData::Instence) UIManagerData::Instence->NextPlanet_An();
}

// Gives the main window back the two flags that ShowLayer() took, and hides the map without
// destroying it, so it can be opened again.
void Galaxy3D::Close() {
    StopTweens();
    MusicManager::PlaySound(kClickSound);
    if (MainWindow_UI* window = MainWindow_UI::_MainWindow_UI) {
        window->is_OpenOtherWindow = false;
        window->is_inMainLayer = true;
        window->StarAnimtor();
    }
    gameObject().setActive(false);
}

void Galaxy3D::PlayOccupyAni() {
    gameObject().getComponent<engine::Animator>()->Play("GalaxyOccupyFinish", 1);
    // The way on is the next galaxy; after the last there is none, and the map is left open to taps.
    if (PlanentDataMaganer::_instance->GetNextGalaxy(galaxyID) > 0)
        Show(nextGalaxyBtn, true);
    else
        SetMaskTouchEnable(false);
}

void Galaxy3D::NextGalaxy() {
    PlanentDataMaganer& planets = *PlanentDataMaganer::_instance;
    const int next = planets.GetNextGalaxy(galaxyID);
    // Done before the check of next, so that touches are freed even when there is no further
    // galaxy.
    SetMaskTouchEnable(false);
    Show(nextGalaxyBtn, false);
    if (next <= 0) return;
    gameObject().getComponent<engine::Animator>()->Play("NextGalaxyState", 1);
    const auto galaxies = planets.GetAllGalaxy();
    // Positions count from 1: with galaxies 3, 5 and 8, a next of 5 has index 1 and position 2.
    const int position = static_cast<int>(std::ranges::find(galaxies, next) - galaxies.begin()) + 1;
    // Closing comes first, because ShowLayer() then sets the main window's flags and makes the
    // view active again.
    Close();
    ShowLayer(next, planets.GetFirstPlanetIDByGalaxy(position), false);
}
