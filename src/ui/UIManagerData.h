#pragma once

#include <cstdint>
#include <string>

#include "engine/Component.h"

// The main scene's interface flow: number formatting, the wallet readouts and the offline earnings.
class UIManagerData : public engine::Component {
public:
    static UIManagerData* Instence;

    // The short form of a large amount: 1500 -> "1.5K", 123456 -> "123.4K", 2000000 -> "2M".
    static std::string UnitConversion(float number);
    // The whole-number short form: 10000 -> "10000", 15600 -> "15K".
    static std::string UnitConversion2(float n);

    bool isShowBottom = false;  // the bottom bar has entered in this scene

    ~UIManagerData() override;
    void created() override;
    void started() override;

    void CoinDisplay();
    void DiamondDisplay();
    // Floats "-<loseNumber>" over the planet for 1 s, coloured by the damage type (DamageType in Pawn.h);
    // type 4 shows "miss" instead.
    void LowerNumber(int64_t loseNumber, int type);
    // Asks for the gold earned while away, offers it in the pop-up, and restarts the offline stamp.
    void ShowOfflineGold();
    void OfflineRevenue(int64_t amount);
    // The victory over the planet in use, once until the success panel closes: records it as passed,
    // shows the panel, makes it the last planet and, below 1004, the next id the planet in use.
    void OpenSuccessWin(bool is_end);
    // The bottom bar enters, unless it has already.
    void ShowBottom();

    // The app went to the background (true) or came back (false).
    void applicationPaused(bool paused) override;
};
