/*
 * Creates the objects and components of the upgrade screen in code and fills the handle fields
 * through which the screen's components reach them. Child names count as much as the handles,
 * because rows and detail pop-ups look up their widgets by name. The detail pop-ups are built
 * before the equip strips, since each slot receives the handles of all three. The number of slots
 * comes from the config readers, so these have to be loaded before BuildUpgradeScreen runs.
 */
#include "ui/UpgradeScreenScene.h"

#include <algorithm>
#include <string>

#include "data/ReadCounselorData.h"
#include "data/ReadDFData.h"
#include "data/ReadSkillData.h"
#include "engine/animation/Animator.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Slider.h"
#include "ui/EquipItem.h"
#include "ui/EquipListManager.h"
#include "ui/PopUp.h"
#include "ui/PopUpCounselor.h"
#include "ui/PopUpSkill.h"
#include "ui/SkillsLayer.h"
#include "ui/UIScene.h"
#include "ui/UnlockEquipItem.h"
#include "ui/Widgets.h"
#include "ui/Widgets.h"
#include "ui/skillEquipList.h"

namespace {

// Length of the canvas's opening and closing states; the layer is hidden when the closing one
// ends.
constexpr double kScreenAnimation = 0.4;
constexpr double kRowAnimation = 0.5;

// A skill, missile or counselor row, by the names its component binds.
engine::GameObject& FamilyRowTemplate(engine::Engine& engine, const char* name, engine::GameObject& parent,
                                      bool attack) {
    // The names below have to match those UpgradeRow::created looks up, or the row's handle for
    // that widget stays unset. The template gets no row component here.
    engine::GameObject& row = Hidden(ButtonWidget(engine, name, parent));
    // The state UpgradeRow::NewAni plays.
    row.addComponent<engine::Animator>().setStateLength("ShowNewAni", kRowAnimation);
    ImageWidget(engine, "picture", row);
    ImageWidget(engine, "typeImg", row);
    TextWidget(engine, "level", row);
    TextWidget(engine, "progress", row);
    // Counselor rows are built without these two, so for them the lookup of atkType and atkRate
    // finds nothing.
    if (attack) {
        ImageWidget(engine, "atkType", row);
        TextWidget(engine, "atkRate", row);
    }
    TextWidget(engine, "desc", row);
    engine::GameObject& up = Hidden(ImageWidget(engine, "upGO", row));
    // Lies inside upGO because the row looks it up as upGO/txt_up, and so it shows and hides with
    // the arrow. The same holds for equipI18nTxt inside EquipImg.
    TextWidget(engine, "txt_up", up);
    Hidden(ImageWidget(engine, "grayImg", row));
    Hidden(ImageWidget(engine, "equipEffect", row));
    engine::GameObject& equipped = Hidden(ImageWidget(engine, "EquipImg", row));
    TextWidget(engine, "equipI18nTxt", equipped);
    Hidden(ImageWidget(engine, "newImg", row));
    return row;
}

// Unlike an item row, a rank row is not a button itself: its purchase button is a child that holds
// the caption and the price.
engine::GameObject& TyrrakRowTemplate(engine::Engine& engine, engine::GameObject& parent) {
    engine::GameObject& row = Hidden(Widget(engine, "tyrrakView", parent));
    row.addComponent<engine::Animator>().setStateLength("UpdateEffect", kRowAnimation);
    ImageWidget(engine, "picture", row);
    TextWidget(engine, "name", row);
    TextWidget(engine, "describe", row);
    TextWidget(engine, "level", row);
    ImageWidget(engine, "sp_progress", row);
    engine::GameObject& buy = ButtonWidget(engine, "button", row);
    TextWidget(engine, "tx_button", buy);
    TextWidget(engine, "tx_gold", buy);
    return row;
}

// Builds the widgets common to the detail pop-ups and adds Kind as their component. The names are
// the ones UpgradePopUp::created binds, so a change there has to be made here too.
template <class Kind>
Kind& DetailPopUp(engine::Engine& engine, const char* name, engine::GameObject& parent) {
    engine::GameObject& popUp = Hidden(Widget(engine, name, parent));
    auto& animator = popUp.addComponent<engine::Animator>();
    animator.setStateLength("LevelUp", kRowAnimation);
    for (const char* name : {"tx_name", "tx_level", "tx_desc", "tx_unlookProgress", "tx_diamondsOrGold"})
        TextWidget(engine, name, popUp);
    for (const char* name : {"sp_button", "sp_price", "sp_picture", "sp_levelUp"})
        ImageWidget(engine, name, popUp);
    ButtonWidget(engine, "button", popUp);
    // The caption goes inside its button, to be found as button_1/tx_button_1; the next line does
    // the same for equip/tx_button.
    TextWidget(engine, "tx_button_1", ButtonWidget(engine, "button_1", popUp));
    TextWidget(engine, "tx_button", ButtonWidget(engine, "equip", popUp));
    // Added last: the component binds its children by name when it is created, so they should all
    // be in place by then.
    return popUp.addComponent<Kind>();
}

// A strip of `slots` slot objects of one kind.
skillEquipList& Strip(engine::Engine& engine, engine::GameObject& panel, int kind, size_t slots,
                      const std::array<engine::ObjectHandle, 3>& popUps) {
    engine::GameObject& object = Widget(engine, "equipList", panel);
    auto& strip = object.addComponent<skillEquipList>();
    // The same kind number goes to the strip and to each of its slots: 1 for skills, 2 for
    // missiles, 3 for counselors.
    strip.type = kind;
    for (size_t i = 0; i < slots; ++i) {
        engine::GameObject& slot = ButtonWidget(engine, ("slot" + std::to_string(i)).c_str(), object);
        // A slot carries both of its looks at once: equipGO, hidden at first, for a slot with an
        // item, and noEquipGO for one without. The lock with its price and the add sign lie under
        // noEquipGO, so they can show only while that is shown.
        engine::GameObject& equipped = Hidden(Widget(engine, "equipGO", slot));
        for (const char* name : {"icon", "typeImg", "atkType"}) ImageWidget(engine, name, equipped);
        for (const char* name : {"lv", "atkRate"}) TextWidget(engine, name, equipped);
        engine::GameObject& empty = Widget(engine, "noEquipGO", slot);
        engine::GameObject& lock = Hidden(Widget(engine, "lockGO", empty));
        ImageWidget(engine, "costIcon", lock);
        TextWidget(engine, "costTxt", lock);
        ImageWidget(engine, "canEquipImg", Hidden(Widget(engine, "addGO", empty)));
        auto& item = slot.addComponent<EquipItem>();
        // Slot i is named "slot" plus i, has idx i and is entry i of the strip's list, so the
        // three always agree after building.
        item.idx = static_cast<int>(i);
        item.type = kind;
        // Relies on the array's order: skill, missile, counselor. Each slot gets all three
        // handles, whatever its own kind.
        item.popSkill = popUps[0];
        item.popMissile = popUps[1];
        item.popConselor = popUps[2];
        strip.list.push_back(slot.handle());
    }
    return strip;
}

}  // namespace

void BuildUpgradeScreen(engine::Engine& engine, engine::GameObject& canvas, engine::GameObject& popUps,
                        UIScene& scene) {
    // Hiding the layer alone keeps the whole screen out of sight while it is being built; its
    // children need not be hidden one by one.
    engine::GameObject& layer = Hidden(Widget(engine, "sp_skillLayer", canvas));
    engine::GameObject& mask = ButtonWidget(engine, "_mask", layer);
    engine::GameObject& screenObject = Widget(engine, "SkillsLayer", layer);
    auto& screen = screenObject.addComponent<SkillsLayer>();
    scene.sp_skillLayer = layer.handle();
    screen._mask = mask.handle();
    screen.tx_title = TextWidget(engine, "tx_title", screenObject).handle();
    // The close and tab buttons sit at the top, where a click in the window reaches them.
    engine::GameObject& close = ButtonWidget(engine, "bt_close", screenObject);
    close.getComponent<engine::Button>()->screenRect = engine::ScreenRect{{880, 1720}, {1040, 1820}};
    screen.bt_close = close.handle();
    engine::GameObject& scrollBar = Widget(engine, "scollbar", screenObject);
    scrollBar.addComponent<engine::Slider>();
    screen.scollbar = scrollBar.handle();

    // Pointers to members let one loop fill a different button, image and caption field of
    // SkillsLayer for each tab.
    struct Tab {
        const char* name;
        engine::ObjectHandle SkillsLayer::*button;
        engine::ObjectHandle SkillsLayer::*image;
        engine::ObjectHandle SkillsLayer::*caption;
    };
    const Tab tabs[] = {
        {"tyrrak", &SkillsLayer::btn_tyrrak, &SkillsLayer::img_tyrrak, &SkillsLayer::tx_tyrrak},
        {"skill", &SkillsLayer::btn_skill, &SkillsLayer::img_skill, &SkillsLayer::tx_skills},
        {"missle", &SkillsLayer::btn_missle, &SkillsLayer::img_missle, &SkillsLayer::tx_missile},
        {"counselor", &SkillsLayer::btn_counselor, &SkillsLayer::img_counselor, &SkillsLayer::tx_counselor},
    };
    // Left edge of the next tab button. Each is 230 wide and starts 250 after the one before,
    // which leaves a gap of 20: the first spans 40 to 270, the second starts at 290 and the fourth
    // ends at 1020.
    float left = 40;
    for (const Tab& tab : tabs) {
        engine::GameObject& group = Widget(engine, ("tab_" + std::string(tab.name)).c_str(), screenObject);
        auto& marker = Widget(engine, "marker", group).addComponent<engine::Animator>();
        marker.setStateLength("Choose_Start", kRowAnimation);
        engine::GameObject& button = ButtonWidget(engine, ("btn_" + std::string(tab.name)).c_str(), group);
        button.getComponent<engine::Button>()->screenRect =
            engine::ScreenRect{{left, 1580}, {left + 230, 1680}};
        left += 250;
        screen.*tab.button = button.handle();
        screen.*tab.image = ImageWidget(engine, ("img_" + std::string(tab.name)).c_str(), group).handle();
        screen.*tab.caption = TextWidget(engine, ("tx_" + std::string(tab.name)).c_str(), group).handle();
    }
    // Must follow the loop, which is what fills btn_tyrrak; before it the copied handle would be
    // empty.
    scene.bt_tyrrak = screen.btn_tyrrak;
    for (size_t i = 0; i < screen.newList.size(); ++i)
        screen.newList[i] = Hidden(ImageWidget(engine, "new", screenObject)).handle();

    // The detail pop-ups and the unlock dialog over the pop-up mask, the first child of their parent.
    screen.PopUps = popUps.handle();
    // The mask has to be in the parent already, or the first pop-up built here would become the
    // first child that Open takes for the mask. The list is evaluated from left to right, so the
    // pop-ups are also added in this order, and Strip relies on the same order for its three
    // handles.
    const std::array<engine::ObjectHandle, 3> details = {
        DetailPopUp<PopUpSkill>(engine, "PopUpSkill", popUps).gameObject().handle(),
        DetailPopUp<PopUp>(engine, "PopUp", popUps).gameObject().handle(),
        DetailPopUp<PopUpCounselor>(engine, "PopUpCounselor", popUps).gameObject().handle(),
    };

    engine::GameObject& unlock = Hidden(Widget(engine, "UnlockLayer", popUps));
    for (const char* name : {"typeName", "desc", "costTxt"}) TextWidget(engine, name, unlock);
    ImageWidget(engine, "costTypeIcon", unlock);
    ButtonWidget(engine, "unlockBtn", unlock);
    ButtonWidget(engine, "closeBtn", unlock);
    unlock.addComponent<UnlockEquipItem>();
    screen.UnlockLayer = unlock.handle();

    // The rank panel scrolls over its rows.
    engine::GameObject& ranks = Widget(engine, "tyrrakGO", screenObject);
    engine::GameObject& rankRows = Widget(engine, "Content", ranks);
    // Only what lies under Content scrolls, so the rank rows belong there; tyrrakView_parent hands
    // that object to the screen.
    ranks.addComponent<engine::ScrollView>().content = rankRows.handle();
    screen.tyrrakGO = ranks.handle();
    screen.tyrrakView_parent = rankRows.handle();
    // The template hangs beside Content and not in it, so it is never one of the scrolled rows.
    screen.tyrrakView = TyrrakRowTemplate(engine, ranks).handle();

    // Each item panel: its equip strip, then its rows.
    const size_t skillSlots =
        ReadSkillData::_instance ? ReadSkillData::_instance->skillEquipConfig.size() : 0;
    // One slot for each entry of the config. Without its reader a kind gets 0 slots, which leaves
    // an empty strip instead of a failure.
    const size_t airshipSlots = ReadDFData::_instance ? ReadDFData::_instance->DFEquipConfig.size() : 0;
    const size_t counselorSlots =
        ReadCounselorData::_instance ? ReadCounselorData::_instance->CounselorEquipConfig.size() : 0;
    auto& strips = screenObject.addComponent<EquipListManager>();
    // Describes one item panel: its object names, the fields that receive its handles, its slot
    // count and whether its rows carry an attack badge.
    struct Panel {
        const char* name;
        const char* rowName;
        engine::ObjectHandle SkillsLayer::*panel;
        engine::ObjectHandle SkillsLayer::*rowParent;
        engine::ObjectHandle SkillsLayer::*rowTemplate;
        engine::ObjectHandle EquipListManager::*strip;
        size_t slots;
        bool attack;
    };
    const Panel panels[] = {
        {"skillGO", "skillsView", &SkillsLayer::skillGO, &SkillsLayer::skillsView_parent,
         &SkillsLayer::skillsView, &EquipListManager::skillList, skillSlots, true},
        {"missleGO", "missileView", &SkillsLayer::missleGO, &SkillsLayer::missileView_parent,
         &SkillsLayer::missileView, &EquipListManager::missileList, airshipSlots, true},
        {"counselorGO", "counselorView", &SkillsLayer::counselorGO, &SkillsLayer::counselorView_parent,
         &SkillsLayer::counselorView, &EquipListManager::counselorList, counselorSlots, false},
    };
    // The kind is the position in the table plus one, so the table's order is part of the meaning:
    // moving an entry would give its strip and slots another kind number.
    for (int kind = 1; kind <= 3; ++kind) {
        const Panel& panel = panels[kind - 1];
        engine::GameObject& object = Hidden(Widget(engine, panel.name, screenObject));
        strips.*panel.strip = Strip(engine, object, kind, panel.slots, details).gameObject().handle();
        engine::GameObject& rows = Widget(engine, "Content", object);
        screen.*panel.panel = object.handle();
        screen.*panel.rowParent = rows.handle();
        // As with the ranks, the template is a sibling of the Content object that holds the rows.
        screen.*panel.rowTemplate = FamilyRowTemplate(engine, panel.rowName, object, panel.attack).handle();
    }

    // The screen slides in and out; once out it is hidden.
    auto& canvasAnimator = *canvas.getComponent<engine::Animator>();
    // These states belong to the canvas's own Animator, which must have been added before this
    // function is called.
    canvasAnimator.setStateLength("OpenSkillUpdateUI", kScreenAnimation);
    canvasAnimator.setStateLength("CloseSkillUpdateUI", kScreenAnimation);
    // Captures nothing and looks the scene up when the state ends, so it keeps no reference to a
    // UIScene that might be gone by then.
    canvasAnimator.onStateEnd("CloseSkillUpdateUI", [] {
        if (UIScene::_instence) SetShown(UIScene::_instence->sp_skillLayer, false);
    });
}
