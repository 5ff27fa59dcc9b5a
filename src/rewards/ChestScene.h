#pragma once

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

class MainWindow_UI;
class UIScene;

// The chest queue of the main screen: its toggle, count and sliding list, the icon template and the
// flying chest with the point it flies to.
void BuildChestBar(engine::Engine& engine, engine::GameObject& canvas, MainWindow_UI& window, UIScene& scene);
// The chest and offline-earnings pop-ups under the pop-up parent, hidden, their buttons wired.
void BuildChestPopups(engine::Engine& engine, engine::GameObject& popups, UIScene& scene);
