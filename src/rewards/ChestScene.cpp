/*
 * Creates the chest queue of the main screen and the reward pop-ups, and stores their handles in
 * UIScene, MainWindow_UI and the controllers. BuildChestBar makes the toggle button, the list, the
 * icon template and the flying chest. BuildChestPopups runs the pop-up builders in turn; they call
 * Popup for a hidden object with its own BoxPlaneList, fill the fields that window uses and wire
 * its buttons to that controller. The parent of the pop-ups must already carry an Animator, since
 * the card-dealing screen hooks its closing state.
 */
#include "rewards/ChestScene.h"

#include <glm/glm.hpp>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "rewards/BoxAction.h"
#include "rewards/BoxList.h"
#include "rewards/BoxPlaneList.h"
#include "rewards/CardScreenScene.h"
#include "ui/MainWindow_UI.h"
#include "ui/Widgets.h"
#include "ui/UIScene.h"

namespace {

using Places = ChestScreenPlaces;

void Place(engine::GameObject& object, glm::vec2 at) {
    // The position is relative to the parent, and depth is reset to 0.
    object.transform().setLocalPosition(glm::vec3(at, 0.0f));
}

engine::GameObject& PlacedText(engine::Engine& engine, const char* name, engine::GameObject& parent,
                               glm::vec2 at) {
    engine::GameObject& text = TextWidget(engine, name, parent);
    Place(text, at);
    return text;
}

// A button centred at `at` (screen pixels), with a caption child; `press` runs on its click.
template <class Press>
engine::GameObject& PlacedButton(engine::Engine& engine, const char* name, engine::GameObject& parent,
                                 glm::vec2 at, Press press) {
    engine::GameObject& button = ButtonWidget(engine, name, parent);
    auto* control = button.getComponent<engine::Button>();
    // Turns the centre into two corners, half the size away on each side. Only screenRect is set;
    // the button's transform is left where it was.
    control->screenRect = engine::ScreenRect{at - Places::kButtonSize * 0.5f, at + Places::kButtonSize * 0.5f};
    // The lambdas passed in capture a builder's reference variable, which binds to the controller
    // component itself. They therefore stay valid after the builder returns, for as long as the
    // pop-up keeps that component.
    control->onClick(press);
    return button;
}

// A pop-up: its object at the screen's middle, hidden, with its controller; the fields are filled by the
// caller.
BoxPlaneList& Popup(engine::Engine& engine, const char* name, engine::GameObject& popups,
                    engine::ObjectHandle& field) {
    engine::GameObject& popup = Hidden(Widget(engine, name, popups));
    // Written into the caller's scene field, so the pop-up can be reached from UIScene without its
    // controller.
    field = popup.handle();
    return popup.addComponent<BoxPlaneList>();
}

glm::vec2 Row(int k) {
    // The offset from the centre falls by 90 a row: Row(0) is +300, Row(3) is +30, and Row(-1),
    // where the longer pop-ups start, is +390.
    return Places::kPopupCentre + glm::vec2(0, 300 - 90 * k);
}

glm::vec2 Buttons(int k) {
    return Places::Button(k);
}

void BuildGold(engine::Engine& engine, engine::GameObject& popups, UIScene& scene) {
    BoxPlaneList& gold = Popup(engine, "CoinPlane", popups, scene.CoinPlane);
    engine::GameObject& popup = gold.gameObject();
    gold.Coin_BaseImage_Obj = ImageWidget(engine, "Coin_BaseImage_Obj", popup).handle();
    gold.Coin_Baseimage_1 = "TreasureBox_UI/CoinBase1";
    gold.Coin_Baseimage_2 = "TreasureBox_UI/CoinBase2";
    gold.CoinNumber = PlacedText(engine, "CoinNumber", popup, Row(0)).handle();
    gold.Coin_Sure_Button =
        PlacedButton(engine, "Coin_Sure_Button", popup, Buttons(0), [&gold] { gold.Coin_Sure(); }).handle();
    gold.Coin_Double_Button = PlacedButton(engine, "Coin_Double_Button", popup, Buttons(1), [&gold] {
                                  gold.Coin_Dobule();
                              }).handle();
    // Takes the same slot as Coin_Sure_Button and runs the same Coin_Sure. The two would overlap
    // if shown together, so only one of them may be visible at a time.
    gold.Coin_SureAD_Button =
        PlacedButton(engine, "Coin_SureAD_Button", popup, Buttons(0), [&gold] { gold.Coin_Sure(); }).handle();
    PlacedButton(engine, "Coin_Close", popup, Buttons(3), [&gold] { gold.Coin_Close(); });
}

void BuildDiamond(engine::Engine& engine, engine::GameObject& popups, UIScene& scene) {
    BoxPlaneList& diamond = Popup(engine, "DiamondPlane", popups, scene.DiamondPlane);
    engine::GameObject& popup = diamond.gameObject();
    diamond.DiamondNumber = PlacedText(engine, "DiamondNumber", popup, Row(0)).handle();
    diamond.Diamond_Discarded_Button =
        PlacedButton(engine, "Diamond_Discarded_Button", popup, Buttons(0), [&diamond] {
            diamond.DiamondDiscardedButton();
        }).handle();
    // Shares slot 1 with Diamond_Sure_Button below, though they run different methods. Showing
    // both would stack one on the other, so the visible one decides what a press there does.
    diamond.Diamond_OpenAD_Button =
        PlacedButton(engine, "Diamond_OpenAD_Button", popup, Buttons(1), [&diamond] {
            diamond.DiamondOpenADButton();
        }).handle();
    diamond.Diamond_Sure_Button = PlacedButton(engine, "Diamond_Sure_Button", popup, Buttons(1), [&diamond] {
                                      diamond.DiamondSureButton();
                                  }).handle();
    PlacedButton(engine, "DiamondClose", popup, Buttons(3), [&diamond] { diamond.DiamondCloseButton(); });
}

void BuildTimedGold(engine::Engine& engine, engine::GameObject& popups, UIScene& scene) {
    // The two timed pop-ups get a controller each: this one fills DobuleRemainingTime and leaves
    // TripleRemainingTime unset, the next does the reverse. A BoxPlaneList method can rely only on
    // the fields of its own window.
    BoxPlaneList& twice = Popup(engine, "DobulePlane_H", popups, scene.DobulePlane_H);
    twice.DobuleRemainingTime =
        PlacedText(engine, "DobuleRemainingTime", twice.gameObject(), Row(0)).handle();
    PlacedButton(engine, "DobuleSure", twice.gameObject(), Buttons(0),
                 [&twice] { twice.DobuleSureButton(); });
    BoxPlaneList& thrice = Popup(engine, "TriplePlane_H", popups, scene.TriplePlane_H);
    thrice.TripleRemainingTime =
        PlacedText(engine, "TripleRemainingTime", thrice.gameObject(), Row(0)).handle();
    PlacedButton(engine, "TripleSure", thrice.gameObject(), Buttons(0),
                 [&thrice] { thrice.TripleSureButton(); });
}

void BuildAtlas(engine::Engine& engine, engine::GameObject& popups, UIScene& scene) {
    BoxPlaneList& atlas = Popup(engine, "PicturePlane", popups, scene.PicturePlane);
    engine::GameObject& popup = atlas.gameObject();
    atlas.AtlasImage = ImageWidget(engine, "AtlasImage", popup).handle();
    atlas.NewAtlas = PlacedText(engine, "NewAtlas", popup, Row(0)).handle();
    atlas.Atlas_Type_Name = PlacedText(engine, "Atlas_Type_Name", popup, Row(1)).handle();
    atlas.Atlas_Name = PlacedText(engine, "Atlas_Name", popup, Row(2)).handle();
    PlacedButton(engine, "AtlasSure", popup, Buttons(0), [&atlas] { atlas.AtlasSureButton(); });
    // The star variant gets no image or texts, so its controller's atlas fields stay unset when
    // the button runs AtlasSureButton on it.
    BoxPlaneList& star = Popup(engine, "StarPicturePlane", popups, scene.StarPicturePlane);
    PlacedButton(engine, "AtlasSure", star.gameObject(), Buttons(0), [&star] { star.AtlasSureButton(); });
}

// A button whose captions are its children 0 (name) and 2 (price), as the affordability look expects.
template <class Press>
engine::GameObject& PriceButton(engine::Engine& engine, const char* name, engine::GameObject& parent,
                                glm::vec2 at, Press press) {
    engine::GameObject& button = PlacedButton(engine, name, parent, at, press);
    // The order is part of the contract: BuildCardChest and BuildMissile read children()[2] as the
    // price caption.
    for (const char* caption : {"Name", "Icon", "Price"}) TextWidget(engine, caption, button);
    return button;
}

// The looks of a price button: affordable, too dear.
void PriceLooks(BoxPlaneList& popup) {
    popup.MissileInitImage = "TreasureBox_UI/ButtonAffordable";
    popup.MissileImage = "TreasureBox_UI/ButtonTooDear";
}

void BuildCardChest(engine::Engine& engine, engine::GameObject& popups, UIScene& scene) {
    BoxPlaneList& car = Popup(engine, "DaodanCar", popups, scene.DaodanCar);
    engine::GameObject& popup = car.gameObject();
    PriceLooks(car);
    // Pairs a text field with its object name, so one loop can create the widget and store its
    // handle in the matching member. A new row also needs the loop's bound of 5 raised.
    const std::pair<engine::ObjectHandle BoxPlaneList::*, const char*> texts[] = {
        {&BoxPlaneList::title, "title"},
        {&BoxPlaneList::CarNumber, "CarNumber"},
        {&BoxPlaneList::desc, "desc"},
        {&BoxPlaneList::Explain, "Explain"},
        {&BoxPlaneList::CarRemainingTime, "CarRemainingTime"},
    };
    for (int k = 0; k < 5; ++k)
        car.*texts[k].first = PlacedText(engine, texts[k].second, popup, Row(k - 1)).handle();
    car.TypeImageSmall = ImageWidget(engine, "TypeImageSmall", popup).handle();
    car.TypeImageBig = ImageWidget(engine, "TypeImageBig", popup).handle();
    engine::GameObject& early =
        PriceButton(engine, "Car_UseDiamond_Open", popup, Buttons(0), [&car] { car.CarUseDiamondOpen(); });
    car.Car_UseDiamond_Open = early.handle();
    car.Car_UpDiamond = early.children()[2]->handle();
    // Lies in the same slot as Car_UseDiamond_Open, so the two are alternatives and must not be
    // visible together.
    car.Car_Free_Open =
        PlacedButton(engine, "Car_Free_Open", popup, Buttons(0), [&car] { car.CarFreeOpen(); }).handle();
    PlacedButton(engine, "CarClose", popup, Buttons(3), [&car] { car.CloseWithClick(); });
    // The cards are dealt over the whole canvas, outside the pop-ups that a closing animation hides.
    engine::GameObject& canvas = *popups.parent();
    // Needs popups to have a parent and that parent to carry an Animator already, as both pointers
    // are dereferenced directly. The end of CloseChestUI on that Animator then hides the dealing
    // screen as well.
    car.CarPlane =
        BuildCardScreen(engine, canvas, *canvas.getComponent<engine::Animator>(), "CloseChestUI").handle();
}

void BuildMissile(engine::Engine& engine, engine::GameObject& popups, UIScene& scene) {
    BoxPlaneList& offer = Popup(engine, "DongFengDaodan", popups, scene.DongFengDaodan);
    engine::GameObject& popup = offer.gameObject();
    PriceLooks(offer);
    const std::pair<engine::ObjectHandle BoxPlaneList::*, const char*> texts[] = {
        {&BoxPlaneList::MissileName, "MissileName"},
        {&BoxPlaneList::MissileLevel, "MissileLevel"},
        {&BoxPlaneList::MissileRemainingTime, "MissileRemainingTime"},
        {&BoxPlaneList::Missile_Missile, "Missile_Missile"},
        {&BoxPlaneList::Missile_Tip, "Missile_Tip"},
        {&BoxPlaneList::MissileAtk, "MissileAtk"},
        {&BoxPlaneList::MissileRange, "MissileRange"},
        {&BoxPlaneList::MissileFre, "MissileFre"},
    };
    // The eight texts run from Row(-1) to Row(6), from +390 to -240 around the centre. The bound
    // must match the table's length.
    for (int k = 0; k < 8; ++k)
        offer.*texts[k].first = PlacedText(engine, texts[k].second, popup, Row(k - 1)).handle();
    offer.Missile_ImageSmall = ImageWidget(engine, "Missile_ImageSmall", popup).handle();
    const std::pair<engine::ObjectHandle BoxPlaneList::*, const char*> bars[] = {
        {&BoxPlaneList::MissileNowLevel_A, "MissileNowLevel_A"},
        {&BoxPlaneList::MissileLastLevel_A, "MissileLastLevel_A"},
        {&BoxPlaneList::MissileNowLevel_R, "MissileNowLevel_R"},
        {&BoxPlaneList::MissileLastLevel_R, "MissileLastLevel_R"},
        {&BoxPlaneList::MissileNowLevel_F, "MissileNowLevel_F"},
        {&BoxPlaneList::MissileLastLevel_F, "MissileLastLevel_F"},
    };
    // Walks the table itself, so a new bar needs only a new row above. Unlike the texts, the bars
    // are given no position here.
    for (const auto& [field, name] : bars) offer.*field = ImageWidget(engine, name, popup).handle();
    engine::GameObject& upgrade =
        PriceButton(engine, "Missile_UpAd_Button", popup, Buttons(0), [&offer] { offer.MissileUpLevel(); });
    offer.Missile_UpAd_Button = upgrade.handle();
    offer.MissileUpCost = upgrade.children()[2]->handle();
    // Shares slot 0 with the upgrade button, so one of them has to be hidden. It runs the same
    // MissilePlaneClose as the close button, which means both ways out must suit that one method.
    offer.Missile_SureButton = PlacedButton(engine, "Missile_SureButton", popup, Buttons(0), [&offer] {
                                   offer.MissilePlaneClose();
                               }).handle();
    PlacedButton(engine, "MissileClose", popup, Buttons(3), [&offer] { offer.MissilePlaneClose(); });
}

void BuildOffline(engine::Engine& engine, engine::GameObject& popups, UIScene& scene) {
    BoxPlaneList& offline = Popup(engine, "OfflinePlane", popups, scene.OfflinePlane);
    engine::GameObject& popup = offline.gameObject();
    // The order matters, because the two loops below split the table by index: entries 0 and 1
    // become placed texts, entries 2 to 5 plain ones without a row. An entry inserted at the front
    // would push describe out of the placed group.
    const std::pair<engine::ObjectHandle BoxPlaneList::*, const char*> captions[] = {
        {&BoxPlaneList::PlyaerName, "PlyaerName"},
        {&BoxPlaneList::describe, "describe"},
        {&BoxPlaneList::RequestAdv, "RequestAdv"},
        {&BoxPlaneList::WaiteAdv, "WaiteAdv"},
        {&BoxPlaneList::DoubleRequestAdv, "DoubleRequestAdv"},
        {&BoxPlaneList::DoubleWaiteAdv, "DoubleWaiteAdv"},
    };
    offline.Offline_revenue = PlacedText(engine, "Offline_revenue", popup, Row(0)).handle();
    // Shifted by one because Offline_revenue already holds Row(0): PlyaerName goes to Row(1) and
    // describe to Row(2).
    for (int k = 0; k < 2; ++k)
        offline.*captions[k].first = PlacedText(engine, captions[k].second, popup, Row(k + 1)).handle();
    for (int k = 2; k < 6; ++k)
        offline.*captions[k].first = TextWidget(engine, captions[k].second, popup).handle();
    offline.Comfire = PlacedButton(engine, "Comfire", popup, Buttons(0), [&offline] {
                          offline.CloseOfflinePop();
                      }).handle();
    offline.Offline_AD = PlacedButton(engine, "Offline_AD", popup, Buttons(1), [&offline] {
                             offline.OfflineLookAD();
                         }).handle();
    offline.Offline_Wait_AD = Hidden(Widget(engine, "Offline_Wait_AD", popup)).handle();
    // Occupies the slot of Offline_AD but closes the pop-up through CloseOfflinePop, as Comfire
    // does. The two in slot 1 must not be visible together, or a press there would be ambiguous.
    offline.Offline_Sure = PlacedButton(engine, "Offline_Sure", popup, Buttons(1), [&offline] {
                               offline.CloseOfflinePop();
                           }).handle();
}

}  // namespace

void BuildChestBar(engine::Engine& engine, engine::GameObject& canvas, MainWindow_UI& window,
                   UIScene& scene) {
    engine::GameObject& queue = Widget(engine, "BoxAction", canvas);
    auto& action = queue.addComponent<BoxAction>();
    engine::GameObject& toggle = ButtonWidget(engine, "onButton", queue);
    toggle.getComponent<engine::Button>()->screenRect =
        engine::ScreenRect{Places::kToggle - Places::kToggleSize * 0.5f, Places::kToggle + Places::kToggleSize * 0.5f};
    action.onButton = toggle.handle();
    action.boxNormalImg = "TreasureBox_UI/BoxListNormal";
    action.boxSelectImg = "TreasureBox_UI/BoxListSelect";
    action.boxNum = TextWidget(engine, "boxNum", toggle).handle();
    // Cell height plus spacing adds up to kRow again. With a row of 100 and a spacing of 10, for
    // instance, the cell would be 90; changing spacingY later without this line would alter the
    // pitch.
    action.cellHeight = Places::kRow - action.spacingY;
    engine::GameObject& container = Widget(engine, "listGO", queue);
    Place(container, {Places::kToggle.x, Places::kListOrigin});
    engine::GameObject& list = Widget(engine, "listParent", container);
    // Only y changes, to the closed position. The list is a child of container, so this y counts
    // from the list origin set above, not from the canvas.
    list.transform().setLocalPosition(
        {list.transform().localPosition().x, BoxAction::kClosedY, list.transform().localPosition().z});
    action.listGO = container.handle();
    action.listParent = list.handle();
    // The scene and BoxAction hold the same list object, so whatever is parented through BoxParent
    // lands in the list BoxAction works on.
    scene.BoxParent = list.handle();

    // The icon template: frame image, chest picture as its first child, pressable.
    engine::GameObject& icon = Hidden(ButtonWidget(engine, "BoxCloneObj", canvas));
    ImageWidget(engine, "ChestPicture", icon);
    icon.addComponent<BoxList>();
    scene.BoxCloneObj = icon.handle();

    // Has the template's frame and picture child but no BoxList and no button, so it cannot be
    // pressed like a queued icon.
    engine::GameObject& flying = Hidden(ImageWidget(engine, "Box", canvas));
    ImageWidget(engine, "ChestPicture", flying);
    window.Box = flying.handle();
    window.Box_Parent = Widget(engine, "Box_Parent", canvas).handle();
    engine::GameObject& target = Widget(engine, "targe_Move", *window.Box_Parent.get());
    // Uses the toggle's centre, so a chest moved to this target arrives at the list button. The
    // position is local to Box_Parent; moving that parent would shift the target off the button.
    Place(target, Places::kToggle);
    window.targe_Move = target.handle();
}

void BuildChestPopups(engine::Engine& engine, engine::GameObject& popups, UIScene& scene) {
    // No builder reads what another one stored, so their order matters only for the order in which
    // the windows are added under popups.
    BuildOffline(engine, popups, scene);
    BuildGold(engine, popups, scene);
    BuildDiamond(engine, popups, scene);
    BuildTimedGold(engine, popups, scene);
    BuildAtlas(engine, popups, scene);
    BuildCardChest(engine, popups, scene);
    BuildMissile(engine, popups, scene);
}
