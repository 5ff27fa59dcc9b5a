#pragma once

#include <glm/glm.hpp>

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

class MainWindow_UI;
class UIScene;

// Where the chest screens lie, in the engine's screen pixels from the bottom left of its 1080 x 1920 screen.
struct ChestScreenPlaces {
    static constexpr glm::vec2 kPopupCentre{540, 1000};
    static constexpr glm::vec2 kButtonSize{300, 90};
    static constexpr glm::vec2 kToggle{990, 1840};
    static constexpr glm::vec2 kToggleSize{140, 90};
    static constexpr float kRow = 85;           // an icon row of the list: cell and spacing
    static constexpr float kListOrigin = 975;   // the list's parent; the open list's first row lies 820 above it

    // The pop-ups' buttons: two a row, below the middle.
    static glm::vec2 Button(int k) {
        return kPopupCentre + glm::vec2(-170 + 340 * (k % 2), -300 - 110 * (k / 2));
    }
    // The open list's first icon.
    static glm::vec2 FirstIcon() { return {kToggle.x, kListOrigin + 820 - kRow}; }
    // The collect button of the gold pop-up.
    static glm::vec2 Collect() { return Button(0); }
};

// The chest queue of the main screen: its toggle, count and sliding list, the icon template and the
// flying chest with the point it flies to.
void BuildChestBar(engine::Engine& engine, engine::GameObject& canvas, MainWindow_UI& window, UIScene& scene);
// The chest and offline-earnings pop-ups under the pop-up parent, hidden, their buttons wired.
void BuildChestPopups(engine::Engine& engine, engine::GameObject& popups, UIScene& scene);
