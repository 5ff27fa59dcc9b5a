#pragma once

#include <vector>

#include "engine/animation/Tween.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

// The card-opening screen: the cards of a card chest are dealt one by one into a grid, each revealed big
// first and then flown to its place; a card of quality 3 or more waits for its detail card to be closed.
// After the last card a tap closes the screen. The host grants the cards itself; the screen only shows
// them. Every host screen has its own copy.
class OpenBox : public engine::Component {
public:
    static constexpr double kFirstFlightDelay = 0.9;
    static constexpr double kFlightDelay = 0.6;
    static constexpr double kFlightTime = 0.3;
    static constexpr double kDetailDelay = 0.6;
    static constexpr double kDetailFade = 0.6;
    static constexpr int kCardsBeforeScrolling = 12;

    engine::ObjectHandle _parent;   // the grid of dealt cards
    engine::ObjectHandle _childen;  // the card template: Image, children "图片" and "攻击类型" (Image)
    engine::ObjectHandle bt_open;   // Button: the full-screen tap target
    engine::ObjectHandle sp1, sp2,
        sp3;                          // the chest animations of airship, skill and counselor cards (Animator)
    int BoxType = 1;                  // the chest animation in use: 1 airship, 2 skill, 3 counselor
    engine::ObjectHandle TapTip;      // Text: the blinking tap hint
    engine::ObjectHandle typeImg;     // Image: the big card's quality background; its object is the big card
    engine::ObjectHandle iconImg;     // Image: the big card's picture
    engine::ObjectHandle atkTypeImg;  // Image: the big card's attack-type badge
    engine::ObjectHandle highTypeGO;  // the detail card (OpenBoxHighType, Image)
    engine::ObjectHandle scrollbar;   // Slider: the grid's vertical scroll bar

    std::vector<int> ID;  // the cards to deal: airship keys (type 3), skill kinds (8), counselor keys (9)
    int type = 0;         // the chest type
    int type_ID = 0;      // the chest-table id
    engine::ObjectHandle Obj;  // the host object that opened the screen
    int i = 0;                 // the next card to deal
    bool isHandBook = false;   // closes through the handbook's animator
    bool isHighType = false;   // a detail card is being prepared: taps are ignored
    bool is_Click = false;
    bool isClose = false;
    int curType = 0;                          // the quality of the card revealed last
    std::vector<engine::ObjectHandle> _unit;  // the dealt cards
    engine::Sequence flySeq;
    engine::Sequence highInfoSeq;

    void created() override;
    void started() override;

    // A host's deal: shows the screen and deals `cards` of a chest from the first.
    void Deal(std::vector<int> cards, int chestType, int chestId);
    // Deals the next card, or closes the screen when all are dealt.
    void OnOpen();
    // The detail card's closing action: deals the next card while cards remain.
    void CloseHighType();

private:
    void Open(int cardType, int id, bool first);
    void FlyCar();
    void StopFlyCar();
    engine::Routine MoveCar();
    void Close();
    void ShowCardsOpaque();
    engine::GameObject* BigCard() const { return typeImg.get(); }

    glm::vec3 bigCardHome_{0.0f};  // where each reveal shows the big card
    engine::RoutineId scrolling_{};
};
