#pragma once

#include <array>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "data/DataStruct.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

// The tabbed upgrade screen: 1 title-rank projects (bought with gold), 2 skills, 3 missiles (the airship
// collection), 4 counselors (levels bought with fragments and diamonds in the detail pop-ups), each tab a
// panel of pooled rows; tabs 2 to 4 also show their equip strip. It keeps no save data: it reads and
// changes the collections through their managers. On closing it flashes the battle's items that were
// newly equipped since it opened.
class SkillsLayer : public engine::Component {
public:
    static SkillsLayer* _instence;

    engine::ObjectHandle _mask;  // Button behind the screen
    engine::ObjectHandle bt_close;
    engine::ObjectHandle tyrrakView, skillsView, missileView, counselorView;  // row templates
    engine::ObjectHandle tyrrakView_parent, skillsView_parent, missileView_parent, counselorView_parent;
    std::vector<engine::ObjectHandle> tyrrakViewList, skillsViewList, missileViewList, counselorViewList;
    std::array<engine::ObjectHandle, 3> newList;  // "new" badges: skills, missiles, counselors tab
    engine::ObjectHandle UnlockLayer;             // the slot-unlock dialog
    engine::ObjectHandle PopUps;  // parent of the detail pop-ups; its first child is their mask
    engine::ObjectHandle btn_tyrrak, btn_skill, btn_missle, btn_counselor;
    engine::ObjectHandle img_tyrrak, img_skill, img_missle, img_counselor;
    engine::ObjectHandle tx_title, tx_tyrrak, tx_skills, tx_missile, tx_counselor;
    std::string selectSpr = "TreasureBox_UI/Upgrade/tab_select";
    std::string noSelectSpr = "TreasureBox_UI/Upgrade/tab_normal";
    glm::vec4 selectColor{1, 1, 1, 1};
    glm::vec4 noSelectColor{0.6f, 0.6f, 0.6f, 1};
    std::array<std::string, 2> grayList = {"Sprites/Default", "UI/Gray"};
    std::vector<glm::vec4> grayColorList = {{0.4f, 0.4f, 0.4f, 1}};
    engine::ObjectHandle tyrrakGO, skillGO, missleGO, counselorGO;  // tab panels; tyrrakGO has a ScrollView
    engine::ObjectHandle scollbar;                                  // Slider: 0.999 is the top
    std::vector<DataStruct::Skill_Type> skillEquipList_enter;
    std::vector<std::string> dfEquipList_enter;
    bool isStart = false;

    ~SkillsLayer() override;
    void created() override;
    void started() override;
    void update(float deltaTime) override;
    // Developer key A scrolls the screen.
    void onKey(engine::Key key) override;

    void EnterLayer(int tab);
    void HoldTop();
    void OnClose();
    void ontyrrak();
    void onskills();
    void onmissile();
    void oncounselor();
    void switchLayer(int n);
    void SetData();
    void SetDataMissile();
    void UpdateSkillData();
    void UpdateDataMissile();
    void UpdateCounselorData();

private:
    // The detail pop-up of that name under PopUps.
    engine::ObjectHandle DetailPopUp(const char* name) const;
    void SetTyrrakData();
    void SetSkillData();
    void SetCounselorData();
    void CheckSkillNew();
    void CheckMissileNew();
    void CheckCounselorNew();
};
