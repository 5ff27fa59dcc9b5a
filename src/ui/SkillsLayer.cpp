/*
 * Runs the upgrade screen and its four tabs of Tyrrak, skill, airship and counselor rows.
 * EnterLayer records the equipped slots and calls switchLayer, which shows one tab, has its rows
 * filled from the state managers and plays the animations for new entries. The Set methods assign
 * rows in the managers' order, while the Update methods, called by the detail pop-ups after a
 * change, refresh rows where they stand. OnClose compares the slots with those recorded on entry
 * to choose animations and guide tips, so EnterLayer has to come first.
 */
#include "ui/SkillsLayer.h"

#include <type_traits>

#include "battle/AutomaticMissile.h"
#include "battle/AutomaticMissileView.h"
#include "battle/Player.h"
#include "battle/SkillItem.h"
#include "battle/SkillList.h"
#include "battle/StageManager.h"
#include "engine/animation/Tweens.h"
#include "engine/core/Engine.h"
#include "engine/input/InputEvent.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Slider.h"
#include "state/DPSManager.h"
#include "state/ReadCounselorManage.h"
#include "state/ReadSkillManage.h"
#include "state/TyrrakDataManage.h"
#include "state/UnlockDFManager.h"
#include "tutorial/Guide.h"
#include "ui/Counselor.h"
#include "ui/EquipListManager.h"
#include "ui/GameText.h"
#include "ui/MainWindow_UI.h"
#include "ui/Missise.h"
#include "ui/MusicManager.h"
#include "ui/Skill.h"
#include "ui/Tyrrak.h"
#include "ui/UIScene.h"
#include "ui/Widgets.h"

SkillsLayer* SkillsLayer::_instence = nullptr;

namespace {

constexpr float kTop = 0.999f;
constexpr double kHoldTop = 0.4;
constexpr double kSkillTipDelay = 1.5;
constexpr int kSkillTipStep = 1004;
constexpr int kAirshipTipStep = 1005;
constexpr const char* kTabSound = "音乐音效/音效/按钮-标签切换";

// Clones the template until the list holds `count` rows, each with the row component added; rows are never
// destroyed. A skill, missile or counselor row opens `popUp`.
template <class Row>
void Pool(const engine::ObjectHandle& original, const engine::ObjectHandle& parent,
          std::vector<engine::ObjectHandle>& rows, size_t count,
          const engine::ObjectHandle& popUp = engine::ObjectHandle()) {
    engine::GameObject* source = original.get();
    engine::GameObject* container = parent.get();
    if (!source || !container) return;
    // Only the shortfall is cloned: 3 rows and a count of 5 add two, while a count of 2 adds none
    // and leaves the third row as it is.
    while (rows.size() < count) {
        engine::GameObject& copy = engine::Engine::current().instantiate(*source, container);
        copy.transform().setLocalScale({1, 1, 1});
        copy.transform().setLocalPosition({0, 0, 0});
        auto& row = copy.addComponent<Row>();
        // The test is made at compile time because a row class outside UpgradeRow need not have a
        // popUp member.
        if constexpr (std::is_base_of_v<UpgradeRow, Row>) row.popUp = popUp;
        rows.push_back(copy.handle());
    }
}

template <class Row>
Row* RowAt(const std::vector<engine::ObjectHandle>& rows, size_t i) {
    // Gives null for an index past the list as well as for a row without the component, so callers
    // need a single check.
    return i < rows.size() ? engine::componentOf<Row>(rows[i]) : nullptr;
}

bool FightStage(std::initializer_list<Stage_Type> stages) {
    const StageManager* display = StageManager::_instance;
    // Without a stage manager the answer is false for any list, which makes a negated call true.
    if (!display) return false;
    for (const Stage_Type stage : stages)
        if (display->state == stage) return true;
    return false;
}

}  // namespace

SkillsLayer::~SkillsLayer() {
    if (_instence == this) _instence = nullptr;
}

void SkillsLayer::created() {
    _instence = this;
    // Wired at once: the screen is first created when it is first opened, and takes presses from then on.
    for (const auto* close : {&bt_close, &_mask})
        if (auto* button = engine::componentOf<engine::Button>(*close))
            button->onClick([this] { OnClose(); });
    const std::pair<engine::ObjectHandle*, void (SkillsLayer::*)()> tabs[] = {
        {&btn_tyrrak, &SkillsLayer::ontyrrak},
        {&btn_skill, &SkillsLayer::onskills},
        {&btn_missle, &SkillsLayer::onmissile},
        {&btn_counselor, &SkillsLayer::oncounselor},
    };
    // The init capture stores the method pointer itself, because `tabs` is a local array that is
    // gone by the time a button is pressed.
    for (const auto& [tab, action] : tabs)
        if (auto* button = engine::componentOf<engine::Button>(*tab))
            button->onClick([this, action = action] { (this->*action)(); });
}

void SkillsLayer::started() {
    // Must precede SetData, which fills no rows while this is false.
    isStart = true;
    SetText(tx_title, UiText("upgrades"));
    SetText(tx_tyrrak, UiText("upgrades_tyrrak_title"));
    SetText(tx_skills, UiText("upgrades_skills_title"));
    SetText(tx_missile, UiText("upgrades_missile_title"));
    SetText(tx_counselor, UiText("upgrades_counselor_title"));
    SetData();
}

// Developer aid: with developerKeys on, the A key moves the scrollbar by 0.05.
void SkillsLayer::onKey(engine::Key key) {
    const MainWindow_UI* window = MainWindow_UI::_MainWindow_UI;
    if (key != engine::Key::A || !window || !window->developerKeys) return;
    if (auto* bar = engine::componentOf<engine::Slider>(scollbar)) bar->setValue(bar->value() + 0.05f);
}

// Tyrrak rows are refreshed on each update, while the rows of the other tabs wait for a Set or
// Update call. The three new marks change only when all three managers exist.
void SkillsLayer::update(float) {
    for (const auto& row : tyrrakViewList)
        if (auto* rank = engine::componentOf<Tyrrak>(row)) rank->SetData();
    const ReadSkillManage* skills = ReadSkillManage::_instance;
    const UnlockDFManager* airships = UnlockDFManager::_instance;
    const ReadCounselorManage* counselors = ReadCounselorManage::_instance;
    if (skills && airships && counselors) {
        SetShown(newList[0], skills->HaveNew());
        SetShown(newList[1], airships->HaveNew());
        SetShown(newList[2], counselors->HaveNew());
    }
}

void SkillsLayer::EnterLayer(int tab) {
    if (Guide::_instence) Guide::_instence->CloseGuide();
    // OnClose compares the slots with these two lists, so they are taken before the player can
    // change anything on the screen.
    if (ReadSkillManage::_instance) skillEquipList_enter = ReadSkillManage::_instance->_skillEquipList;
    if (UnlockDFManager::_instance) dfEquipList_enter = UnlockDFManager::_instance->dFEquipDataStructs;
    switchLayer(tab);
    if (MainWindow_UI::_MainWindow_UI) MainWindow_UI::_MainWindow_UI->is_inMainLayer = false;
}

// The tweened value is ignored: each step writes kTop again, which holds the bar there for the
// length of the tween.
void SkillsLayer::HoldTop() {
    engine().tweens().value(gameObject(), 0, 1, kHoldTop, [this](float) {
        if (auto* bar = engine::componentOf<engine::Slider>(scollbar)) bar->setValue(kTop);
    });
}

void SkillsLayer::ontyrrak() {
    switchLayer(1);
    MusicManager::PlaySound(kTabSound);
}

void SkillsLayer::onskills() {
    switchLayer(2);
    MusicManager::PlaySound(kTabSound);
}

void SkillsLayer::onmissile() {
    switchLayer(3);
    MusicManager::PlaySound(kTabSound);
    if (MainWindow_UI::_MainWindow_UI) MainWindow_UI::_MainWindow_UI->SetNewPriceShow(false);
}

void SkillsLayer::oncounselor() {
    switchLayer(4);
    MusicManager::PlaySound(kTabSound);
}

// Tabs count from 1: Tyrrak, skills, airships, counselors. Another number shows no tab content and
// leaves every unlocked button pressable. The order inside matters: rows are filled before the
// Check methods go through them.
void SkillsLayer::switchLayer(int n) {
    // While a guide has the buttons disabled, the call leaves the current tab untouched.
    if (Guide::_instence && !Guide::_instence->allBtnEnable) return;
    if (n == 1)
        if (auto* scroll = engine::componentOf<engine::ScrollView>(tyrrakGO))
            scroll->setNormalizedPosition({scroll->normalizedPosition().x, 1});
    const engine::ObjectHandle* buttons[] = {&btn_tyrrak, &btn_skill, &btn_missle, &btn_counselor};
    const engine::ObjectHandle* images[] = {&img_tyrrak, &img_skill, &img_missle, &img_counselor};
    const engine::ObjectHandle* captions[] = {&tx_tyrrak, &tx_skills, &tx_missile, &tx_counselor};
    // The counselor tab counts as locked while this preference reads as empty.
    const bool counselorLocked = engine().prefs().getString("FreeConselor").empty();
    for (int tab = 1; tab <= 4; ++tab) {
        const bool selected = tab == n;
        // The locked tab gets its gray look here, and the `continue` keeps the lines below from
        // making its button pressable again.
        if (tab == 4 && counselorLocked) {
            SetInteractable(btn_counselor, false);
            SetSprite(img_counselor, noSelectSpr);
            SetMaterial(img_counselor, grayList[1]);
            if (!grayColorList.empty()) SetTextColor(tx_counselor, grayColorList[0]);
            continue;
        }
        // The arrays start at 0 and the tabs at 1, so tab 3 uses index 2. The selected tab's own
        // button is switched off until another tab is chosen.
        SetInteractable(*buttons[tab - 1], !selected);
        SetSprite(*images[tab - 1], selected ? selectSpr : noSelectSpr);
        // Puts the normal material back, as an earlier call may have left the gray one on while
        // the tab was locked.
        if (tab == 4) SetMaterial(img_counselor, grayList[0]);
        SetTextColor(*captions[tab - 1], selected ? selectColor : noSelectColor);
    }
    SetShown(tyrrakGO, n == 1);
    SetShown(skillGO, n == 2);
    SetShown(missleGO, n == 3);
    SetShown(counselorGO, n == 4);
    if (n >= 1 && n <= 4) {
        // The selected tab's background goes last among its siblings: drawn on top.
        if (engine::GameObject* image = images[n - 1]->get()) image->setParent(image->parent(), false);
        // For the Tyrrak tab the scene's bt_tyrrak is used when there is a scene; other tabs use
        // their own button. The animation plays on the first child of that button's parent.
        const engine::ObjectHandle& tab =
            n == 1 && UIScene::_instence ? UIScene::_instence->bt_tyrrak : *buttons[n - 1];
        const engine::GameObject* button = tab.get();
        const engine::GameObject* parent = button ? button->parent() : nullptr;
        if (parent && !parent->children().empty())
            PlayState(parent->children().front()->handle(), "Choose_Start", 0);
        // The strip numbers are one lower than the tab numbers: tab 2 refreshes list 1, tab 4 list
        // 3. The Tyrrak tab has no list to refresh.
        if (EquipListManager* strips = EquipListManager::_instance) {
            if (n == 2) strips->RefreshList(1);
            if (n == 3) {
                // Airship rows are filled here because SetData below leaves them out.
                SetDataMissile();
                strips->RefreshList(2);
            }
            if (n == 4) strips->RefreshList(3);
        }
    }
    // Has to stay ahead of the Check calls: on a first visit the skill and counselor rows do not
    // exist until this has cloned them.
    SetData();
    if (n == 2) CheckSkillNew();
    if (n == 3) CheckMissileNew();
    if (n == 4) CheckCounselorNew();
}

// Moves the bar to the top in any case, but fills rows only once started has run; started then
// calls this again. Airship rows are not part of it and come from SetDataMissile.
void SkillsLayer::SetData() {
    if (auto* bar = engine::componentOf<engine::Slider>(scollbar)) bar->setValue(kTop);
    if (!isStart) return;
    SetTyrrakData();
    SetSkillData();
    SetCounselorData();
}

// Gives an empty handle when the container or the named child is missing. Pool stores the handle
// only in rows it clones, so a later lookup does not reach rows that already exist.
engine::ObjectHandle SkillsLayer::DetailPopUp(const char* name) const {
    engine::GameObject* parent = PopUps.get();
    engine::GameObject* popUp = parent ? parent->findChild(name) : nullptr;
    return popUp ? popUp->handle() : engine::ObjectHandle();
}

void SkillsLayer::SetTyrrakData() {
    if (!TyrrakDataManage::_instance) return;
    const auto projects = TyrrakDataManage::_instance->GetAllTyrrakData();
    Pool<Tyrrak>(tyrrakView, tyrrakView_parent, tyrrakViewList, projects.size());
    size_t i = 0;
    // Row i takes project i. The index advances with every project, even when no row is found for
    // it.
    for (const auto& [id, level] : projects)
        if (Tyrrak* row = RowAt<Tyrrak>(tyrrakViewList, i++)) {
            row->gameObject().setActive(true);
            row->_data = {id, level};
        }
    if (projects.empty()) return;
    for (const auto& row : tyrrakViewList)
        if (auto* rank = engine::componentOf<Tyrrak>(row)) rank->SetData();
}

// Assigns skills to rows by position in the sorted list, so a row may show a different skill after
// each call. Use UpdateSkillData when rows have to keep their place.
void SkillsLayer::SetSkillData() {
    ReadSkillManage* skills = ReadSkillManage::_instance;
    if (!skills) return;
    // Only skills above level 0 are rows.
    const auto entries = skills->UnlockSortSkillData();
    Pool<Skill>(skillsView, skillsView_parent, skillsViewList, entries.size(), DetailPopUp("PopUpSkill"));
    for (size_t i = 0; i < entries.size(); ++i) {
        Skill* row = RowAt<Skill>(skillsViewList, i);
        if (!row) continue;
        row->gameObject().setActive(true);
        // The data must be in place before SetData, which draws from it.
        row->data = {entries[i]._type, entries[i]._level, entries[i]._piece};
        row->SetData();
    }
}

// Works like SetSkillData, with the airships in the order GetAllSortDFData gives. switchLayer
// calls it when the airship tab opens.
void SkillsLayer::SetDataMissile() {
    UnlockDFManager* airships = UnlockDFManager::_instance;
    if (!airships) return;
    const auto entries = airships->GetAllSortDFData();
    Pool<Missise>(missileView, missileView_parent, missileViewList, entries.size(), DetailPopUp("PopUp"));
    for (size_t i = 0; i < entries.size(); ++i) {
        Missise* row = RowAt<Missise>(missileViewList, i);
        if (!row) continue;
        row->gameObject().setActive(true);
        row->data = {entries[i].Key, entries[i].Level, entries[i].Piece};
        row->SetData();
    }
}

void SkillsLayer::SetCounselorData() {
    ReadCounselorManage* counselors = ReadCounselorManage::_instance;
    if (!counselors) return;
    // The manager's sorted order decides which row shows which counselor, so rows may change their
    // content between calls.
    const auto entries = counselors->GetALlSortCounselorData();
    Pool<Counselor>(counselorView, counselorView_parent, counselorViewList, entries.size(),
                    DetailPopUp("PopUpCounselor"));
    for (size_t i = 0; i < entries.size(); ++i) {
        Counselor* row = RowAt<Counselor>(counselorViewList, i);
        if (!row) continue;
        row->gameObject().setActive(true);
        row->data = {entries[i]._key, entries[i]._level, entries[i]._piece};
        row->SetData();
    }
}

// Refreshes rows by the skill each already holds, without sorting or cloning. With 5 unlocked
// skills and 3 rows, indexes 3 and 4 find no row and are skipped; a newly unlocked skill gets its
// row at the next SetSkillData.
void SkillsLayer::UpdateSkillData() {
    ReadSkillManage* skills = ReadSkillManage::_instance;
    if (!skills) return;
    const size_t unlocked = skills->GetALlUnlockSkillData().size();
    for (size_t i = 0; i < unlocked; ++i) {
        Skill* row = RowAt<Skill>(skillsViewList, i);
        const SkillSaveData* record = row ? skills->GetSkillData(row->data.type) : nullptr;
        // A row not filled yet, or whose skill has no level, is no row to show.
        if (!record || record->_level <= 0) continue;
        row->gameObject().setActive(true);
        row->data = {record->_type, record->_level, record->_piece};
        row->SetData();
    }
}

// Each row looks up its own airship by key and keeps its position. A row whose key has no record
// is left as it was.
void SkillsLayer::UpdateDataMissile() {
    UnlockDFManager* airships = UnlockDFManager::_instance;
    if (!airships) return;
    for (const auto& object : missileViewList) {
        Missise* row = engine::componentOf<Missise>(object);
        const DFJsonDataStruct* record = row ? airships->GetData(row->data.key) : nullptr;
        if (!record) continue;
        row->gameObject().setActive(true);
        row->data = {record->Key, record->Level, record->Piece};
        row->SetData();
    }
}

// Refreshes existing rows in place by key; new rows and a new order come only from
// SetCounselorData.
void SkillsLayer::UpdateCounselorData() {
    ReadCounselorManage* counselors = ReadCounselorManage::_instance;
    if (!counselors) return;
    for (const auto& object : counselorViewList) {
        Counselor* row = engine::componentOf<Counselor>(object);
        const CounselorSaveData* record = row ? counselors->GetCounselorData(row->data.key) : nullptr;
        if (!record) continue;
        row->gameObject().setActive(true);
        row->data = {record->_key, record->_level, record->_piece};
        row->SetData();
    }
}

void SkillsLayer::CheckSkillNew() {
    ReadSkillManage* skills = ReadSkillManage::_instance;
    if (!skills || skills->GetALlUnlockSkillData().empty()) return;
    for (const auto& object : skillsViewList) {
        Skill* row = engine::componentOf<Skill>(object);
        // Rows are activated from the front of the list, so the first inactive one ends the pass.
        if (!row || !object->activeSelf()) break;
        // IsNew is asked before SetSkillNoNew is called, because the answer picks the row's
        // animation.
        if (skills->IsNew(row->data.type)) {
            row->NewAni();
            skills->SetSkillNoNew(row->data.type);
        } else {
            row->NoNewAni();
        }
    }
}

// Same pass as for skills, keyed by airship. It relies on SetDataMissile having put the current
// keys into the rows.
void SkillsLayer::CheckMissileNew() {
    UnlockDFManager* airships = UnlockDFManager::_instance;
    if (!airships) return;
    for (const auto& object : missileViewList) {
        Missise* row = engine::componentOf<Missise>(object);
        if (!row || !object->activeSelf()) break;
        if (airships->IsNew(row->data.key)) {
            row->NewAni();
            airships->SetDFNoNew(row->data.key);
        } else {
            row->NoNewAni();
        }
    }
}

void SkillsLayer::CheckCounselorNew() {
    ReadCounselorManage* counselors = ReadCounselorManage::_instance;
    if (!counselors) return;
    for (const auto& object : counselorViewList) {
        Counselor* row = engine::componentOf<Counselor>(object);
        // Unlike the two passes above, this one skips a row without the component and goes on, and
        // it does not test whether a row is active.
        if (!row) continue;
        if (counselors->IsNew(row->data.key)) {
            row->NewAni();
            counselors->SetCounselorNoNew(row->data.key);
        } else {
            row->NoNewAni();
        }
    }
}

// Works in two parts: first it plays the equip animations and starts guide tips for slots that
// differ from those recorded on entry, then it closes the screen if its layer is visible.
void SkillsLayer::OnClose() {
    const bool tipStage = FightStage({Stage_Type::Shield, Stage_Type::Over});
    const bool skillTipDue = engine().prefs().getString("SkillEquipTip").empty();
    bool skillChanged = false;
    bool skillChangedBeforeTip = false;
    if (const ReadSkillManage* skills = ReadSkillManage::_instance) {
        const auto& slots = skills->_skillEquipList;
        for (size_t i = 0; i < slots.size(); ++i) {
            // A slot that is now empty or locked does not count as a change, so merely unloading a
            // skill triggers nothing.
            if (slots[i] == DataStruct::NULL_ || slots[i] == DataStruct::LOCK) continue;
            // Slots are compared by position: going from {A, B} to {A, C} marks only slot 1, while
            // swapping to {B, A} marks both. A slot beyond the recorded list counts as changed.
            if (i < skillEquipList_enter.size() && slots[i] == skillEquipList_enter[i]) continue;
            if (SkillList::_instance && i < SkillList::_instance->skillsList.size())
                SkillList::_instance->skillsList[i]->EquipAni();
            // Two separate flags: the first asks for the skill tip and needs a tip stage, the
            // second holds back the airship tip and needs SkillEquipTip to be still empty. Both
            // stay set once any slot has set them.
            skillChanged = skillChanged || tipStage;
            skillChangedBeforeTip = skillChangedBeforeTip || skillTipDue;
        }
    }
    // Started once, however many slots changed. The callback looks the guide up again because it
    // may be gone when the delay ends.
    if (skillChanged)
        engine().tweens().sequence(gameObject()).appendInterval(kSkillTipDelay).appendCallback([] {
            if (Guide::_instence) Guide::_instence->StartGuideNew(kSkillTipStep, nullptr, nullptr);
        });
    if (const UnlockDFManager* airships = UnlockDFManager::_instance) {
        const auto& slots = airships->dFEquipDataStructs;
        for (size_t i = 0; i < slots.size(); ++i) {
            // Slots holding "0" or "-1" start neither a tip nor an animation.
            if (slots[i] == "0" || slots[i] == "-1") continue;
            if (i < dfEquipList_enter.size() && slots[i] == dfEquipList_enter[i]) continue;
            // The airship tip gives way to a skill change made while the skill tip was still due,
            // so that the two do not compete.
            if (!skillChangedBeforeTip && tipStage && Guide::_instence)
                Guide::_instence->StartGuideNew(kAirshipTipStep, nullptr, nullptr);
            // The battle list is matched by slot index, and both a shorter list and a null entry
            // are passed over.
            if (AutomaticMissile* side = AutomaticMissile::_instence; side && i < side->missileList.size())
                if (AutomaticMissileView* item = side->missileList[i]) item->EquipAni();
        }
    }
    const UIScene* scene = UIScene::_instence;
    const engine::GameObject* layer = scene ? scene->sp_skillLayer.get() : nullptr;
    // Everything below belongs to closing the visible screen, so it is skipped when the layer is
    // missing or inactive.
    if (!layer || !layer->activeInHierarchy()) return;
    MainWindow_UI* window = MainWindow_UI::_MainWindow_UI;
    if (window) {
        PlayState(window->Canvas_An, "CloseSkillUpdateUI", 0);
        window->is_OpenOtherWindow = false;
    }
    // Keeps another press on the mask from running OnClose again while the closing animation
    // plays.
    SetInteractable(_mask, false);
    MusicManager::PlaySound("音乐音效/音效/按钮-2");
    // The call is also made when there is no stage manager, since FightStage then answers false.
    if (!FightStage({Stage_Type::Null, Stage_Type::Distance}) && Player::instance)
        Player::instance->OpenAutoShip();
    if (DPSManager::_instance) DPSManager::_instance->UpdateAirDps();
    // Undoes what EnterLayer set when the screen opened.
    if (window) window->is_inMainLayer = true;
}
