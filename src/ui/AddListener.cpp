/*
 * Handles two player actions: firing a skill and opening the upgrade screen. A skill goes from its
 * saved record to the table row for its level, then to the player, and the records are saved.
 * Opening the screen activates the layer, enters the chosen tab and then updates the main window's
 * state and animations.
 */
#include "ui/AddListener.h"

#include "battle/Player.h"
#include "data/ReadSkillData.h"
#include "engine/core/DeviceClock.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "platform/SDKFuc.h"
#include "state/ReadSkillManage.h"
#include "tutorial/Guide.h"
#include "ui/MainWindow_UI.h"
#include "ui/MusicManager.h"
#include "ui/SkillsLayer.h"
#include "ui/UIScene.h"
#include "ui/Widgets.h"

AddListener* AddListener::_instance = nullptr;

AddListener::~AddListener() {
    if (_instance == this) _instance = nullptr;
}

void AddListener::created() {
    _instance = this;
}

void AddListener::UseSkillByType(DataStruct::Skill_Type type, bool inCD) {
    ReadSkillManage* skills = ReadSkillManage::_instance;
    SkillSaveData* record = skills ? skills->GetSkillData(type) : nullptr;
    SkillDataStruct* row = record && ReadSkillData::_instance
                               ? ReadSkillData::_instance->GetData(type, record->_level)
                               : nullptr;
    // Also covers a missing skill manager or table, so record and skills are valid below this
    // point.
    if (!row) {
        engine::Log::error("skill " + std::to_string(type) + ": no record or row to fire");
        return;
    }
    if (Player::instance) Player::instance->UseSkill(*row);
    // Runs even without a Player. With inCD false no use time is passed to the record.
    if (inCD) record->UsedSkill(engine().clock().localNow().toText());
    skills->SaveData();
}

void AddListener::onUpGradeLayer(int tab) {
    // A tutorial step that locks the buttons stops the tap here, before it is logged as an event.
    if (Guide::_instence && !Guide::_instence->allBtnEnable) return;
    engine::Log::info("打开升级界面");
    if (SDKFuc::instance) SDKFuc::instance->LogEvent("ShowUpGradeLayer", {{"ShowTime", "1"}});
    const UIScene* scene = UIScene::_instence;
    engine::GameObject* layer = scene ? scene->sp_skillLayer.get() : nullptr;
    if (!layer) return;
    layer->setActive(true);
    // The SkillsLayer is expected on the second child; reordering the layer's children would stop
    // the screen from being entered.
    SkillsLayer* screen =
        layer->children().size() > 1 ? layer->children()[1]->getComponent<SkillsLayer>() : nullptr;
    if (!screen) return;
    screen->EnterLayer(tab);
    screen->HoldTop();
    if (MainWindow_UI* window = MainWindow_UI::_MainWindow_UI) {
        window->is_OpenOtherWindow = true;
        PlayState(window->Canvas_An, "OpenSkillUpdateUI", 0);
        if (window->is_upgrad)
            PlayState(window->Updata_An, "ClickUp", 3);
        else
            PlayState(window->Updata_An, "UpDataSmall", 4);
    }
    SetInteractable(screen->_mask, true);
    MusicManager::PlaySound("音乐音效/音效/按钮-1");
}
