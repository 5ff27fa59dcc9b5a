#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

// The conquest-failed window: shown after the planet has refilled, with a tip and one fragment-chest
// offer; it closes itself after 5 s, and closing it offers the skip to the conquest stage.
class ConquerFailed : public engine::Component {
public:
    static ConquerFailed* _instance;
    static constexpr double kAutoCloseTime = 5.0;

    bool isShow = false;
    engine::ObjectHandle Panel;                  // the window, shown while open
    engine::ObjectHandle CloseBtn;               // Button: close
    engine::ObjectHandle tipText;                // Text
    std::array<engine::ObjectHandle, 3> offers;  // the fragment-chest offers, one shown at a time

    ~ConquerFailed() override;
    void created() override;
    void started() override;

    // Opens the window, only while the main screen is the top layer.
    void ShowLayer();
    void CloseLayer();
};
