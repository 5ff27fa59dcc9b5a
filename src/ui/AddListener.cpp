#include "ui/AddListener.h"

#include "battle/Player.h"
#include "data/ReadSkillData.h"
#include "engine/core/DeviceClock.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "state/ReadSkillManage.h"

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
    if (!row) {
        engine::Log::error("skill " + std::to_string(type) + ": no record or row to fire");
        return;
    }
    if (Player::instance) Player::instance->UseSkill(*row);
    if (inCD) record->UsedSkill(engine().clock().localNow().toText());
    skills->SaveData();
}
