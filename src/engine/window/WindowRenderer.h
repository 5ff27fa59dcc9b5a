#pragma once

#include <SDL.h>

#include <glm/glm.hpp>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/window/SceneShapes.h"
#include "engine/scene/ShieldRipple.h"
#include "engine/window/WindowViewport.h"

namespace engine {

class Camera;
class Engine;
class WindowText;

// Draws the engine's model into an SDL renderer, reading it only: the scene's objects projected through
// the main camera as simple shapes (SceneShapes.h), far ones first, then each enabled canvas's widgets
// in their order: a widget whose object the game has moved (its world position is in screen pixels) and
// a button with a screen rect sit there, the others flow down the left and then the right edge of the
// screen. Buffers are kept from frame to frame.
class WindowRenderer {
public:
    // The planet's colour at the middle of its disc; its rim is shaded from it.
    static constexpr SDL_Color kPlanetColor{205, 125, 70, 255};

    WindowRenderer(SDL_Renderer* renderer, SceneShapeRules rules, WindowText* text);

    // One frame of the engine's screen into the renderer's output of `windowSize` pixels.
    void draw(const Engine& engine, const glm::vec2& windowSize);

private:
    struct Item {
        float depth;
        SceneShape shape;
        const GameObject* object;
    };
    struct Flow {
        float x = 0;
        float y = 0;
        int column = 0;
    };

    SceneShape shapeOf(const GameObject& object);
    void refreshNamed(const Engine& engine);
    void drawScene(const Engine& engine);
    void drawItem(const Item& item, const Camera& camera);
    void drawPlanet(const GameObject& object, const Camera& camera);
    void drawShield(const GameObject& object, const Camera& camera);
    void drawInhabitant(const GameObject& object, const Camera& camera);
    void drawShip(const GameObject& object, const Camera& camera);
    void drawProjectile(const GameObject& object, const Camera& camera);
    void drawBeam(const GameObject& object, const Camera& camera);
    void drawBurst(const GameObject& object, const Camera& camera);
    void drawCanvas(const GameObject& canvas);
    void drawWidgets(const GameObject& object, int depth, Flow& flow);
    // A row of the flow, `height` engine pixels tall; false past the bottom of the last column.
    bool nextRow(Flow& flow, float height, glm::vec2& at);

    // World point to window point (z: the depth in front of the camera).
    glm::vec3 project(const Camera& camera, const glm::vec3& world) const;
    // A world length at a depth in window pixels.
    float pixels(const Camera& camera, float length, float depth) const;
    // The triangles of vertices_ and indices_.
    void drawGeometry();
    void line(const glm::vec2& from, const glm::vec2& to, SDL_Color color);
    void disc(const glm::vec2& centre, float radius, SDL_Color middle, SDL_Color rim);
    void ring(const glm::vec2& centre, float radius, float width, SDL_Color color);
    // An outline, cheaper than a ring.
    void circle(const glm::vec2& centre, float radius, SDL_Color color);
    // A rectangle in the engine's screen pixels from the top left.
    void rect(const glm::vec2& at, const glm::vec2& size, SDL_Color color, bool filled);
    void label(std::string_view text, const glm::vec2& at, const glm::vec4& color);
    // A text of the flow, cut at its column's edges.
    void columnLabel(std::string_view text, const glm::vec2& at, const glm::vec4& color, const Flow& flow);

    SDL_Renderer* renderer_;
    SceneShapeRules rules_;
    WindowText* text_;
    WindowViewport viewport_;
    std::vector<Item> items_;
    std::vector<const GameObject*> canvases_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<SDL_FPoint> points_;
    std::vector<ShieldRipple::Ripple> ripples_;
    std::string plain_;
    std::unordered_map<const Template*, SceneShape> templateShapes_;
    std::vector<std::pair<ObjectHandle, SceneShape>> named_;
    std::string namedScene_;
    bool namedOnce_ = false;
};

}  // namespace engine
