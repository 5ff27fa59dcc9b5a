/*
 * Deals a chest's cards as a chain: OnOpen adds a hidden card to the grid, Open reveals it on the
 * big card, and FlyCar moves the big card onto it and calls OnOpen again. The index i moves on as
 * soon as a card is dealt, so during a flight it already names the next one. A card of quality 3
 * or more breaks the chain until CloseHighType resumes it. After the last flight the tap target
 * gets OnOpen as its handler, and that call finds no card left and closes the screen.
 */
#include "rewards/OpenBox.h"

#include <algorithm>
#include <glm/glm.hpp>

#include "data/ReadChestData.h"
#include "data/ReadTextConfig.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Tweens.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Slider.h"
#include "engine/widgets/Text.h"
#include "rewards/CardLook.h"
#include "rewards/OpenBoxHighType.h"
#include "state/HandBookManager.h"
#include "tutorial/Guide.h"
#include "ui/MainWindow_UI.h"
#include "ui/MusicManager.h"
#include "ui/Widgets.h"

namespace {

constexpr int kTransportChestStep = 1017;
constexpr int kAfterTransportChestStep = 1001;
constexpr int kScrollSteps = 20;
// Twenty steps of 0.016 s make a scroll last about 0.32 s.
constexpr double kScrollStepTime = 0.016;
constexpr double kHighTypeFlightPause = 0.01;

void SetAlpha(engine::Image& image, float alpha) {
    image.color.a = alpha;
}

// The background, picture and badge of a card or of the big card.
void Fill(const engine::ObjectHandle& background, const engine::ObjectHandle& picture,
          const engine::ObjectHandle& badge, const CardLook& look) {
    SetSprite(background, look.background);
    SetSprite(picture, look.picture);
    // An attack type of 0 hides the badge even when the look has one.
    SetShown(badge, look.hasBadge && look.atkType != 0);
    if (look.hasBadge) SetSprite(badge, CardLook::BadgeSprite(look.atkType));
}

engine::Animator* AnimatorOf(const engine::ObjectHandle& object) {
    return engine::componentOf<engine::Animator>(object);
}

}  // namespace

void OpenBox::created() {
    // Flights move the big card away, so its resting place is recorded before the first one and
    // Open puts it back there.
    if (const auto* card = BigCard()) bigCardHome_ = card->transform().localPosition();
}

void OpenBox::started() {
    if (auto* tip = engine::componentOf<engine::Text>(TapTip)) {
        tip->color.a = 0;
        engine()
            .tweens()
            .value(tip->gameObject(), 0, 1, 1.0, [tip](float alpha) { tip->color.a = alpha; })
            .setLoops(engine::Tween::kEndless, engine::LoopType::Yoyo);
        if (ReadTextConfig::_instance) tip->text = ReadTextConfig::_instance->GetText("giftstring", "tips");
    }
}

// Restarts the deal from card 0. The flags have to be lowered first: is_Click would make Close
// return at once, isClose would stop FlyCar, and isHighType would stop OnOpen.
void OpenBox::Deal(std::vector<int> cards, int chestType, int chestId) {
    ID = std::move(cards);
    type = chestType;
    type_ID = chestId;
    i = 0;
    // Each showing of the screen starts with the flags down.
    is_Click = false;
    isClose = false;
    isHighType = false;
    gameObject().setActive(true);
    OnOpen();
}

void OpenBox::OnOpen() {
    if (Guide* guide = Guide::_instence;
        guide && guide->stepNum == kTransportChestStep && guide->stepTransportComming == 4)
        guide->CloseGuide();
    if (isHighType) return;
    // With three cards i is 3 after the last deal, so the next call ends here. An empty list
    // closes at once.
    if (i >= static_cast<int>(ID.size())) {
        StopFlyCar();
        Close();
        return;
    }
    // Taps do nothing while cards are being dealt; FlyCar adds the handler again after the last
    // one.
    if (auto* tap = engine::componentOf<engine::Button>(bt_open)) tap->clearClickHandlers();
    // The first card to scroll is the thirteenth, with i at 12. The earlier scroll is stopped so
    // that two routines do not move the bar together.
    if (i >= kCardsBeforeScrolling) {
        stopRoutine(scrolling_);
        scrolling_ = startRoutine(MoveCar());
    }
    engine::GameObject* grid = _parent.get();
    const engine::GameObject* templateCard = _childen.get();
    if (!grid || !templateCard) return;
    engine::GameObject& card = engine().instantiate(*templateCard, grid);
    card.setActive(true);
    card.transform().setLocalScale(glm::vec3(1.0f));
    card.transform().setLocalPosition(glm::vec3(0.0f));
    // The card takes its place in the grid unseen, as the target of the flight, and turns opaque
    // when the big card lands on it.
    for (auto* image : card.getComponentsInChildren<engine::Image>(true)) SetAlpha(*image, 0);
    const int id = ID[i];
    if (IsCardChest(type)) {
        const CardLook look = CardLook::Of(type, id);
        const auto child = [&](const char* name) {
            engine::GameObject* found = card.findChild(name);
            return found ? found->handle() : engine::ObjectHandle();
        };
        Fill(card.handle(), child("图片"), child("攻击类型"), look);
    }
    // The first card picks the chest animation for the whole deal: a skill chest gives BoxType 2,
    // so only sp2 is shown. A type outside the table keeps the BoxType set before.
    if (i == 0) {
        constexpr int kBoxTypes[][2] = {
            {ChestType::AirshipCards, 1}, {ChestType::SkillCards, 2}, {ChestType::CounselorCards, 3}};
        for (const auto& [chestType, boxType] : kBoxTypes)
            if (type == chestType) BoxType = boxType;
        const engine::ObjectHandle* chests[] = {&sp1, &sp2, &sp3};
        for (int k = 0; k < 3; ++k) SetShown(*chests[k], BoxType == k + 1);
    }
    // Open makes every card in _unit opaque through StopFlyCar, so the new card joins the list
    // only afterwards; otherwise it would show before its flight. FlyCar runs later and finds it
    // as the last entry.
    Open(type, id, i == 0);
    ++i;
    _unit.push_back(card.handle());
}

void OpenBox::Open(int cardType, int id, bool first) {
    engine::Log::info("开启箱子");
    MusicManager::PlaySound("音乐音效/音效/宝箱抽卡");
    const CardLook look = CardLook::Of(cardType, id);
    Fill(typeImg, iconImg, atkTypeImg, look);
    StopFlyCar();
    // StopFlyCar has just disabled the animator and hidden the big card, so both are turned on
    // again after it, not before.
    if (auto* animator = gameObject().getComponent<engine::Animator>()) animator->setEnabled(true);
    // The reveal shows the big card where it rests.
    if (engine::GameObject* card = BigCard()) {
        card->setActive(true);
        card->transform().setLocalPosition(glm::vec3(bigCardHome_.x, bigCardHome_.y, 0.0f));
    }
    const engine::ObjectHandle* chests[] = {&sp1, &sp2, &sp3};
    if (BoxType >= 1 && BoxType <= 3)
        if (auto* chest = AnimatorOf(*chests[BoxType - 1])) chest->Play(first ? "dakai" : "dianji", 1);
    if (auto* animator = gameObject().getComponent<engine::Animator>()) animator->Play("ShowBox", 0, 0);
    invoke("FlyCar", first ? kFirstFlightDelay : kFlightDelay, [this] { FlyCar(); });
    curType = look.quality;
    if (curType < 3) return;
    // Blocks OnOpen until the detail card appears 0.6 s later. The first card flies only after 0.9
    // s, so its detail opens before the flight.
    isHighType = true;
    highInfoSeq = engine().tweens().sequence(gameObject());
    highInfoSeq.appendInterval(kDetailDelay).appendCallback([this, cardType, id] {
        // Lowered before the detail card is shown, or the OnOpen call made when it closes would be
        // refused.
        isHighType = false;
        engine::GameObject* detail = highTypeGO.get();
        if (!detail) return;
        detail->setActive(true);
        if (auto* image = detail->getComponent<engine::Image>()) {
            SetAlpha(*image, 0);
            engine().tweens().value(*detail, 0, 1, kDetailFade,
                                    [image](float alpha) { SetAlpha(*image, alpha); });
        }
        if (auto* info = detail->getComponent<OpenBoxHighType>())
            info->ShowInfo(cardType, std::to_string(id), curType, [this] { CloseHighType(); });
    });
}

void OpenBox::FlyCar() {
    engine::Log::info("卡片飞行动画");
    if (isClose || _unit.empty()) return;
    engine::GameObject* card = BigCard();
    const engine::GameObject* last = _unit.back().get();
    if (!card || !last) return;
    if (auto* animator = gameObject().getComponent<engine::Animator>()) animator->setEnabled(false);
    const bool high = curType >= 3;
    flySeq = engine().tweens().sequence(gameObject());
    flySeq.append(engine().tweens().move(*card, last->transform().position(), kFlightTime))
        .appendCallback([this] {
            // The big card vanishes in the same step in which the dealt card turns opaque, so one
            // seems to become the other.
            SetShown(typeImg, false);
            ShowCardsOpaque();
        })
        .appendInterval(high ? kHighTypeFlightPause : 0.0)
        .appendCallback([this, high] {
            // For three cards, i is 1 during the first flight, so cards remain; during the last it
            // is 3 and the tap handler is set instead.
            const bool remain = i < static_cast<int>(ID.size());
            if (remain && high) return;  // the detail card's close deals the next card
            if (remain) {
                SetShown(highTypeGO, false);
                OnOpen();
                return;
            }
            if (auto* tap = engine::componentOf<engine::Button>(bt_open)) tap->onClick([this] { OnOpen(); });
        });
}

// Brings the current flight to its end state at once. The flight may still be waiting on its timer
// or already moving, so both the invoke and the sequence are stopped. The landing callback may
// then not have run, so its hiding and showing are repeated here.
void OpenBox::StopFlyCar() {
    engine::Log::info("停止卡片飞行，直接显示");
    cancelInvoke("FlyCar");
    if (auto* animator = gameObject().getComponent<engine::Animator>()) animator->setEnabled(false);
    flySeq.kill();
    SetShown(typeImg, false);
    ShowCardsOpaque();
}

void OpenBox::ShowCardsOpaque() {
    for (const auto& unit : _unit)
        if (const engine::GameObject* card = unit.get())
            for (auto* image : card->getComponentsInChildren<engine::Image>(true)) SetAlpha(*image, 1);
}

// Eases the bar toward 0 by a growing share of what is left, 1% in the first step and 20% in the
// last. From 1 it goes to 0.99, then 0.9702, and ends near 0.1, not exactly at 0.
engine::Routine OpenBox::MoveCar() {
    for (int k = 1; k <= kScrollSteps; ++k) {
        if (auto* bar = engine::componentOf<engine::Slider>(scrollbar))
            bar->setValue(glm::mix(bar->value(), 0.0f, 0.01f * static_cast<float>(k)));
        co_await engine::WaitSeconds{kScrollStepTime};
    }
}

// After the last card nothing is dealt here; the tap handler set by FlyCar closes the screen.
void OpenBox::CloseHighType() {
    SetShown(highTypeGO, false);
    if (i < static_cast<int>(ID.size())) OnOpen();
}

// Runs once per showing: is_Click stays up until the next Deal. The closing animation is played on
// the host's animator, chosen by isHandBook, so that flag is cleared only after the choice.
void OpenBox::Close() {
    if (is_Click) return;
    cancelAllInvokes();
    is_Click = true;
    isClose = true;
    for (const auto& unit : _unit)
        if (engine::GameObject* card = unit.get()) card->destroy();
    _unit.clear();
    if (isHandBook) {
        if (HandBookManager::_instance)
            if (auto* book = HandBookManager::_instance->gameObject().getComponent<engine::Animator>())
                book->Play("CloseChest", 1);
    } else if (MainWindow_UI::_MainWindow_UI) {
        if (auto* canvas = AnimatorOf(MainWindow_UI::_MainWindow_UI->Canvas_An))
            canvas->Play("CloseChestUI", 3);
    }
    isHighType = false;
    // Deal does not set this flag, so it has to be raised again for each showing that closes
    // through the handbook.
    isHandBook = false;
    stopRoutine(scrolling_);
    highInfoSeq.kill();
    if (Guide* guide = Guide::_instence; guide && guide->stepNum == kTransportChestStep)
        guide->StartGuideNew(kAfterTransportChestStep, nullptr, nullptr);
}
