#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

// The main scene's interface flow: number and time formatting, the wallet readouts, the floating numbers,
// the planet bar, the offline earnings and the victory over a planet with the way to the next one.
class UIManagerData : public engine::Component {
public:
    static UIManagerData* Instence;
    // The last planet of the direct chain from the first one; from it on the conquest map picks the next.
    static constexpr int kLastChainedPlanet = 1004;

    // The short form of a large amount, cut and never rounded: 1500 -> "1.5K", 123456 -> "123.4K",
    // 999999 -> "999.9K", 2000000 -> "2M"; amounts up to 1000 and negative ones stay whole.
    static std::string UnitConversion(float number);
    // The whole-number short form: 10000 -> "10000", 15600 -> "15K".
    static std::string UnitConversion2(float n);
    // A count-down of `time` seconds (negative counts as 0): type 2 "mm:ss", 1 "HH:mm", 0 "HH:mm:ss"; other
    // types log and give "HH:mm:ss". The hours wrap at a day.
    static std::string ToDate(float time, int type);
    // Whole seconds of a span, halves to the even neighbour.
    static float ToSeconds(double seconds);

    // Planet bar: its total and current value (never below 0).
    int64_t startAllNumber = 0;
    int64_t startNowNumber = 0;

    // The conquest panel (victory fields).
    engine::ObjectHandle NextPlanetRoot;    // root of the panel
    engine::ObjectHandle SuccesImage;       // marks the conquest
    engine::ObjectHandle OverPlane;         // shown when every planet is conquered
    engine::ObjectHandle NextButton;        // Button; its first child's Text is the label
    engine::ObjectHandle BoxLayer;          // the chest area
    engine::ObjectHandle BoxImg;            // the chest picture
    engine::ObjectHandle PlanetInfoCanvas;  // the planet-information pop-up
    engine::ObjectHandle PlanetInfo;
    engine::ObjectHandle winImgGO;  // the occupation banner
    engine::ObjectHandle _win_effect_0;
    engine::ObjectHandle _win_effect_1;
    engine::ObjectHandle _win_effect_2;
    engine::ObjectHandle blackMask;  // Image: the fade to the conquest map
    int LastPlanetID = 0;            // the planet just conquered
    bool is_change = false;          // the next-planet step has run for this victory
    bool is_play_end = false;        // the numbered tutorial played the panel's entry: skip it once
    bool isShowBottom = false;       // the bottom bar has entered in this scene

    ~UIManagerData() override;
    void created() override;
    void started() override;
    void fixedUpdate(float deltaTime) override;

    void CoinDisplay();
    void DiamondDisplay();
    // Floats "-<loseNumber>" over the planet for 1 s, coloured by the damage type (DamageType in Pawn.h);
    // type 4 shows "miss" instead.
    void LowerNumber(int64_t loseNumber, int type);
    // The standard press animation ("Click") on a button; the shared animation is added when missing.
    void ButtonAnimation(engine::GameObject* button);
    void startNumberInit(int64_t AllNumber, int64_t NowNumber);
    // One step of the planet bar toward current / total (0 while the total is 0).
    void Schedule(float deltaTime);

    // Asks for the gold earned while away, offers it in the pop-up, and restarts the offline stamp.
    void ShowOfflineGold();
    // Opens the offline-earnings pop-up; while it is still open, the amount joins the one it offers.
    void OfflineRevenue(int64_t amount);

    // The victory over the planet under attack, once until the panel is left: records it as passed, plays
    // the victory sequence, makes it the last planet and, below 1004, the next id the planet under attack.
    // Ignored with no planet under attack.
    void OpenSuccessWin(bool is_end);
    // The next button: once per victory, on to the next planet directly below 1004, else to the map.
    void NextPlanet();
    // Leaves the panel for the main screen without moving on.
    void CloseNextPlane();
    // The panel's closing animation is over: hides its parts.
    void CloseNextPlane_An();
    // The panel clears and the main screen comes back.
    void NextPlanet_An();
    // The bottom bar enters, unless it has already.
    void ShowBottom();
    // The numbered tutorial pauses and resumes the victory sequence.
    void GuideInterEnd();
    void GuideInterEnter();
    void PlayBackMusic();

    // The app went to the background (true) or came back (false).
    void applicationPaused(bool paused) override;

private:
    engine::Routine VictorySequence(int planetID);
    void PanelStep(bool allPassed);
    void InformationStep(bool allPassed);
    void ShowOccupy();
    void ShowBoxLayer();
    void ShowNextBtn();
    void StartWinEffects();
    void StopWinEffects();
    void SpawnWinEffect();
    void MapTransition(int galaxy, int passState);

    std::optional<engine::RoutineId> victory_;
};
