/*
 * Loads the skill-bar slot rules from JSON and then the skill rows from XML, both during creation,
 * and looks rows up by ID or by kind and level. The slot rules act as a gate: if they fail, the
 * skill table is not read and the list stays empty. Lookups return writable rows of the shared
 * list, so what a caller stores in one is still there for the next.
 */
#include "data/ReadSkillData.h"

#include <algorithm>

#include "data/XmlTableFormat.h"
#include "engine/core/Log.h"

ReadSkillData* ReadSkillData::_instance = nullptr;

ReadSkillData::~ReadSkillData() {
    if (_instance == this) _instance = nullptr;
}

void ReadSkillData::created() {
    _instance = this;
    _data_list.clear();
    if (!LoadLocalData("Json/SkillEquip", "SkillEquip.json文件不存在", "SkillEquip.json文件内容为空",
                       skillEquipConfig))
        return;
    FilePath = "Xml/技能表";
    ReadSkillDataFile();
}

void ReadSkillData::ReadSkillDataFile() {
    engine::Log::info("ReadSkillDataFile BEGIN");
    const bool loaded = LoadXmlTable(FilePath, "root", [&](const XmlRow& row) {
        SkillDataStruct skill;
        // ID and CDTime must be present; the cells read with the Get calls fall back to 0 when
        // absent.
        skill.ID = row.StrictInt("ID");
        skill.Type = static_cast<DataStruct::Skill_Type>(row.GetIntValue("Type"));
        skill.Level = row.GetIntValue("Level");
        skill.Type2 = row.GetIntValue("Type2");
        skill.ATK = row.GetIntValue("ATK");
        skill.ATKType = row.GetIntValue("ATKtpye");
        skill.Attack = row.GetLongValue("Attack");
        skill.Range = static_cast<float>(row.GetLongValue("Range")) / 1000.0f;
        skill.CDTime = row.StrictFloat("CDTime");
        skill.Number = row.GetIntValue("Number");
        skill.Diamonds = row.GetIntValue("Diamonds");
        skill.Piece = row.GetIntValue("Piece");
        skill.TypeId = row.GetIntValue("TypeId");
        skill.Icon = row.PlainText("Icon");
        skill.BuffID = row.IntList("buffID");
        // A cell of 0|12 ends up as the single id 12, and a lone 0 as an empty list.
        std::erase(skill.BuffID, 0);
        _data_list.push_back(skill);
    });
    if (loaded) engine::Log::info("ReadSkillDataFile COMPLETE");
}

SkillDataStruct* ReadSkillData::GetData(int id) {
    return FindFirstRow(_data_list, [&](const SkillDataStruct& row) { return row.ID == id; });
}

SkillDataStruct* ReadSkillData::GetData(DataStruct::Skill_Type type, int level) {
    return FindFirstRow(_data_list,
                        [&](const SkillDataStruct& row) { return row.Type == type && row.Level == level; });
}

std::vector<DataStruct::Skill_Type> ReadSkillData::GetAllType() const {
    std::vector<DataStruct::Skill_Type> types;
    for (const auto& row : _data_list)
        if (std::ranges::find(types, row.Type) == types.end()) types.push_back(row.Type);
    return types;
}
