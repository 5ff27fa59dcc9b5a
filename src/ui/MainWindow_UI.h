#pragma once

#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "state/ReadChestManage.h"

namespace engine {
class Animator;
}

// One icon of the chest bar: the owned chest and the icon's object.
struct BoxStrut {
    ChestData _chestData;
    engine::ObjectHandle Clone_Obj;
};

// The main window: the flags through which pop-ups, layers and the tutorial coordinate, the animators of
// every interface transition, the pop-up mask, the rewarded-video wait overlay, the red points and the
// per-frame refresh of the title-rank buttons and the bottom bar.
class MainWindow_UI : public engine::Component {
public:
    static MainWindow_UI* _MainWindow_UI;
    // The material of buttons that are not greyed out.
    static constexpr const char* kNormalMaterial = "Sprites/Default";

    // The states and lengths of an animation set, added to objects that lack an animator.
    struct AnimatorController {
        std::vector<std::pair<std::string, double>> states;
        void applyTo(engine::Animator& animator) const;
    };

    bool is_OpenOtherWindow = false;  // a pop-up or full-screen layer is open over the main screen
    bool is_inMainLayer = true;       // the main screen is the top layer
    bool is_Settlement = false;       // a victory is being settled: set until the panel is left
    bool is_upgrad = false;           // some title-rank project is affordable
    bool is_skip = false;             // the ad failure notice has appeared and may be tapped away
    bool isMove = false;              // a chest is flying into the chest bar
    bool isRemove = false;            // a chest icon is shrinking away
    bool is_removeCd = false;

    engine::ObjectHandle Canvas_An;  // Animator of the main canvas
    engine::ObjectHandle Updata_An;  // Animator of the upgrade button group and the shop and handbook buttons
    engine::ObjectHandle BG_An;      // Animator of the background
    AnimatorController ButtonAnimtor;  // the shared press animation ("Click")
    engine::ObjectHandle Box_Mask;     // the pop-up mask
    engine::ObjectHandle AD_Mask;  // the rewarded-video overlay (with an Animator), its waiting and failure
    engine::ObjectHandle Wait_AD;  // children
    engine::ObjectHandle AD_Failed;
    std::string gray = "UI/Gray";  // the material of greyed-out buttons
    // Red points: 0 achievements, 1 new upgrade items, 2 free wheel spin.
    std::array<engine::ObjectHandle, 3> redList;
    // One colour per element type (card quality) 0 to 4: grey, green, blue, purple, gold.
    std::vector<glm::vec4> typeColorLists = {{0.75f, 0.72f, 0.64f, 1},
                                             {0.45f, 0.85f, 0.4f, 1},
                                             {0.35f, 0.6f, 1, 1},
                                             {0.75f, 0.45f, 1, 1},
                                             {1, 0.8f, 0.25f, 1}};

    // Chest bar: its icons in the order they were made, the template of a flying chest (an Image with a
    // child Image), the parent it flies under and the point of the bar where new icons arrive.
    std::vector<BoxStrut> boxlist;
    engine::ObjectHandle Box;
    engine::ObjectHandle Box_Parent;
    engine::ObjectHandle targe_Move;

    bool is_playNoAction = true;  // "AllowUpdate" has not been played yet
    bool is_playAlowAction = false;
    int allowUpGradeNumber = -1;  // the affordable count shown last
    bool is_guide = true;
    // Development builds only: the developer keys (B to G test chests, M the skill list, Q the victory).
    bool developerKeys = false;

    ~MainWindow_UI() override;
    void created() override;
    void started() override;
    void update(float deltaTime) override;
    void onKey(engine::Key key) override;

    // The rewarded-video overlay: waiting, turned into its failure notice, tapped away.
    void ADLoad();
    void ADFailed();
    void ADFailedClick();
    // The notice's animation events: it has appeared; "ADEnd" is over.
    void ADNoticeShown();
    void ADNoticeGone();

    // Chest bar: the icons of the saved chests (handbook chests are dropped from the save).
    void InitBoxList();
    // A new icon for the chest, faded out and not pressable until its flight lands unless `is_Init`; a
    // timed gold chest goes first and replaces any other one.
    engine::GameObject* CloneBox(const ChestData& chest, bool is_Init);
    // Before a timed gold chest gets its icon: any other timed gold chest leaves the bar and the save.
    void RemoveBox(const ChestData& chest);
    // Deletes the saved chest; with `is_RemoveData` its icon also shrinks away.
    void RemoveBoxObj(int64_t OnceID, bool is_RemoveData);
    // A new chest flies from the scene point into the bar, where its icon then shows.
    void MoveBoxBegin(const glm::vec3& start, const ChestData& chest);
    // Where a new icon lands: below the last one while the list is open, else at the list's button.
    glm::vec3 CalculationTarget(int Count, bool is_openlimit) const;

    void BuffTipAn();
    void StarAnimtor();
    void CheckRedPoint();
    // The "new" badge of the upgrade button, shown only while no rank upgrade is affordable.
    void SetNewPriceShow(bool show);
    // The main camera's screen position of a scene point.
    glm::vec2 WordPointToUI(const glm::vec3& point) const;

    void ShowSkillListAni();
    void ShowSkillList();
    void HideSkillList();
    void ShowHandBookAni();
    void ShowHandBook();
    void HideHandBook();
    void ShowShopAni();
    void ShowShop();
    void HideShop();
    // Hides the seven backgrounds of the second skill bar.
    void LookAllSkill();
    void ReFrushSkill();
    void SkillIsLook() {}
    void JumpStage();
    void ChangeSkillButton(bool is_up);

private:
    engine::Routine FlyBox(engine::ObjectHandle copy, int64_t OnceID, int chestType, glm::vec3 target);
    engine::Routine RemoveBoxEffect(int64_t OnceID, engine::ObjectHandle icon);
    void RefreshRankButtons();
    void SetSkillListY(float y);
    bool OldVersionPlayer() const;
    // The preference flags the frame's refresh reads, read again once any store has changed.
    struct KeptPreferences {
        uint64_t version = 0;    // PreferencesVersion when read; 0 is never current
        bool freeSpin = false;   // FreeLunckTurn and GuideLunckTrun are both "1"
        bool clickAirship = false;
    };
    const KeptPreferences& PreferenceFlags();

    std::vector<int64_t> flying_;  // the chests whose flight has not landed, each flight on its own
    int removing_ = 0;             // icons shrinking away
    int shownProject_ = -1;        // the project whose icon and level the upgrade button shows
    int shownLevel_ = -1;
    KeptPreferences prefs_;
};
