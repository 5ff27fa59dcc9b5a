#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

// The main scene's widget holder: interface code reaches the main scene's widgets through it. The scene
// builder wires the fields; a widget the scene lacks stays empty and is skipped.
class UIScene : public engine::Component {
public:
    static UIScene* _instence;

    // Chest bar.
    engine::ObjectHandle BoxParent;
    engine::ObjectHandle BoxCloneObj;

    // Pop-ups, each with its BoxPlaneList.
    engine::ObjectHandle OfflinePlane;                    // offline earnings
    engine::ObjectHandle CoinPlane;                       // gold chest
    engine::ObjectHandle DiamondPlane;                    // diamond chest
    engine::ObjectHandle DobulePlane_H, TriplePlane_H;    // double and triple gold
    engine::ObjectHandle PicturePlane, StarPicturePlane;  // atlas entries
    engine::ObjectHandle DaodanCar;                       // card chests
    engine::ObjectHandle DongFengDaodan;                  // missile upgrade
    engine::ObjectHandle SuccessAndNextPlane;  // the conquest panel's holder (Animator: "ShowOccupy")
    engine::ObjectHandle sp_skillLayer;  // the upgrade screen's layer; its second child holds SkillsLayer
    engine::ObjectHandle bt_tyrrak;      // the upgrade screen's first tab button
    engine::ObjectHandle sp_settingLayer;
    engine::ObjectHandle HandBookGO;  // the handbook screen (HandBookManager), with the achievement page

    // Bottom bar and buttons.
    engine::ObjectHandle GalaxyBtn;
    engine::ObjectHandle SettingBtn;
    engine::ObjectHandle bottomSkillList;  // its local y is the list's anchored height
    engine::ObjectHandle bottomGO;         // the bottom bar
    engine::ObjectHandle bt_upGradeLayer;
    engine::ObjectHandle upGradeBigBtn;     // Button, Image
    engine::ObjectHandle sp_newGuide;       // the "new" badge of the upgrade button
    engine::ObjectHandle sp_readyUpGrade;   // Image: the affordable project's icon
    engine::ObjectHandle bt_smallUpGrade;   // Button, Image
    engine::ObjectHandle tx_upGradeNumber;  // Text: the affordable count
    engine::ObjectHandle tx_Level;          // Text: "L" and the project's level
    engine::ObjectHandle bt_setting;

    // Readouts and floating texts.
    engine::ObjectHandle CoinText;           // Text: the gold readout
    engine::ObjectHandle DiamondText;        // Text: the diamond readout
    engine::ObjectHandle StartsNumberText;   // Text: the planet bar's value
    engine::ObjectHandle NumberProgressBar;  // Image: the planet bar
    engine::ObjectHandle ChangeGoldParent;   // where the floating gold changes are placed
    engine::ObjectHandle ChangeGoldText;     // hidden template of the floating gold change (Text, Animator)
    engine::ObjectHandle LowerNumberParent;  // where the damage numbers are placed
    engine::ObjectHandle LowerNumberText;    // hidden template of the planet's damage number (Text, Animator)

    // Victory panel pictures, by language.
    engine::ObjectHandle FlashPunker;
    engine::ObjectHandle SuccessImage;

    // The second skill bar, kept hidden.
    engine::ObjectHandle bg_heavyBomb;
    engine::ObjectHandle bg_meteorShower;
    engine::ObjectHandle bg_twoPolesSkill;
    engine::ObjectHandle bg_weaponSkill;
    engine::ObjectHandle bg_nuclearBombSkill;
    engine::ObjectHandle bg_snapSkill;
    engine::ObjectHandle bg_superSkill;

    // Pop-up texts, filled from the text table's "UI" section when the scene starts.
    engine::ObjectHandle tx_doublemoney, tx_double_explain;
    engine::ObjectHandle tx_triplemoney, tx_triple_explain;
    engine::ObjectHandle tx_gold_name, tx_gold_explain, tx_gold_double;
    engine::ObjectHandle tx_diamond_name, tx_diamond_explain, tx_diamond_discarded, tx_diamond_open;
    engine::ObjectHandle tx_missile_name, tx_missile_card, tx_missile_time, tx_missile_up;
    engine::ObjectHandle tx_missiles_name, tx_missiles_getcard, tx_missiles_time, tx_missiles_adopen,
        tx_missiles_free;
    engine::ObjectHandle tx_help_name, tx_help_explain;
    engine::ObjectHandle tx_double_sure, tx_triple_sure, tx_gold_sure1, tx_gold_sure2, tx_diamond_sure,
        tx_missiles_sure, tx_atlas_sure, tx_star_sure, tx_help_sure;
    engine::ObjectHandle tx_occupy_title, tx_occupy_next;
    engine::ObjectHandle tx_event_title, tx_event_tips, tx_event_tip;
    engine::ObjectHandle tx_event_butacc1, tx_event_butacc2, tx_event_butad, tx_event_butdic,
        tx_event_butsure;

    struct PopupText {
        engine::ObjectHandle UIScene::*widget;
        const char* name;  // the widget's name
        const char* id;
    };
    // Each pop-up text widget with the id of its text.
    static const std::array<PopupText, 41> kPopupTexts;

    ~UIScene() override;
    void created() override;
    void started() override;

    std::array<const engine::ObjectHandle*, 7> SkillBackgrounds() const;
};
