/*
 * Paints a frame of the engine as simple shapes: the scene first, then the widgets of each canvas,
 * then the debug labels. Scene objects are given a shape by the rules or by their components,
 * sorted from far to near and drawn with lines and triangles in window pixels. Widgets are placed
 * in the engine's screen pixels and converted as they are drawn. Both rest on the viewport set at
 * the start of the frame, and the drawing helpers share vertex, index and point buffers that each
 * use clears first.
 */
#include "engine/window/WindowRenderer.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CollisionLayers.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Camera.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Template.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Slider.h"
#include "engine/widgets/Text.h"
#include "engine/window/WindowText.h"

namespace engine {
namespace {

// Sizes of the widget flow, in the engine's screen pixels.
constexpr float kMargin = 16.0f;
constexpr float kColumnWidth = 340.0f;
constexpr float kIndent = 14.0f;
constexpr float kTextSize = 30.0f;
constexpr float kBarHeight = 30.0f;
constexpr float kRowGap = 4.0f;
// Also the distance from the screen's corner beyond which a widget counts as placed by the game.
constexpr float kMarkSize = 40.0f;  // a picture placed on the screen
constexpr int kDiscSegments = 40;
constexpr float kTwoPi = 6.2831853f;

constexpr SDL_Color kBackground{8, 10, 24, 255};
constexpr SDL_Color kShieldColor{90, 200, 255, 110};
constexpr SDL_Color kRippleColor{190, 240, 255, 255};
constexpr SDL_Color kInhabitantColor{120, 230, 120, 255};
constexpr SDL_Color kPlanetSideColor{235, 80, 70, 255};
constexpr SDL_Color kPlayerSideColor{90, 160, 255, 255};
constexpr SDL_Color kPlanetShotColor{255, 140, 90, 255};
constexpr SDL_Color kPlayerShotColor{255, 240, 120, 255};
constexpr SDL_Color kBeamColor{150, 230, 255, 220};
constexpr SDL_Color kBurstColor{255, 190, 80, 210};
constexpr SDL_Color kButtonColor{60, 90, 150, 200};
constexpr SDL_Color kSliderColor{120, 120, 140, 220};

// Sides of a round shape of this radius in pixels: small ones need few.
int sidesFor(float radius) {
    // Radius 10 gives 5, raised to 8; radius 50 gives 25; radius 200 gives 100, cut to 40.
    return std::clamp(static_cast<int>(radius * 0.5f), 8, kDiscSegments);
}

// Only the alpha is scaled. Clamping comes before the cast because a value above 1 would not fit a
// byte: 1.2 becomes 255.
SDL_Color fromVec(const glm::vec4& c, float alphaScale = 1.0f) {
    const auto channel = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f); };
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a * alphaScale)};
}

// Keeps the alpha, so a dimmed colour covers as much as before: the button colour at 0.5 becomes
// 30, 45, 75 with alpha still 200.
SDL_Color scaled(SDL_Color c, float factor) {
    const auto channel = [factor](Uint8 v) {
        return static_cast<Uint8>(std::clamp(v * factor, 0.0f, 255.0f));
    };
    return {channel(c.r), channel(c.g), channel(c.b), c.a};
}

// The lengths of the matrix's first three columns are the scales along the local axes, parents
// included, and the largest wins: scales 1, 2 and 3 give 3.
float worldScale(const GameObject& object) {
    const glm::mat4 m = object.transform().localToWorld();
    return std::max(
        {glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))});
}

// The fallback is in local units too, so it is scaled like a collider's radius.
float sphereRadius(const GameObject& object, float fallback) {
    const auto* sphere = object.getComponent<SphereCollider>();
    return (sphere ? sphere->radius : fallback) * worldScale(object);
}

bool isPlayerSide(const GameObject& object) {
    return object.layer == kLayerPlayer;
}

// The text a reader sees: without markup tags when the text reads them.
void plainText(const Text& text, std::string& out) {
    out.clear();
    const std::string& s = text.text;
    for (size_t i = 0; i < s.size(); ++i) {
        if (text.richText && s[i] == '<') {
            // Jumps to the closing bracket, so "<b>Hi</b>" gives "Hi". A '<' with no '>' after it
            // is kept as text.
            if (const size_t close = s.find('>', i); close != std::string::npos) {
                i = close;
                continue;
            }
        }
        out.push_back(s[i]);
    }
}

}  // namespace

WindowRenderer::WindowRenderer(SDL_Renderer* renderer, SceneShapeRules rules, WindowText* text)
    : renderer_(renderer), rules_(std::move(rules)), text_(text) {}

void WindowRenderer::draw(const Engine& engine, const glm::vec2& windowSize) {
    // Must come first: project, pixels, rect and label all convert through this viewport.
    viewport_ = {engine.screenSize(), windowSize};
    // Text is sized in window pixels, so it follows the window: at scale 0.5 the size 30 becomes
    // 15.
    if (text_) text_->setPixelSize(static_cast<int>(std::lround(kTextSize * viewport_.scale())));
    // The sky over the engine's screen, black bars beside it; opaque, so without blending.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    const glm::vec2 offset = viewport_.offset();
    const glm::vec2 size = viewport_.screen * viewport_.scale();
    const SDL_FRect screen{offset.x, offset.y, size.x, size.y};
    SDL_SetRenderDrawColor(renderer_, kBackground.r, kBackground.g, kBackground.b, kBackground.a);
    SDL_RenderFillRectF(renderer_, &screen);
    // Blending stays on from here, for the translucent shapes; drawGeometry switches it off for a
    // moment and relies on this as the state to return to.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);

    refreshNamed(engine);
    drawScene(engine);
    for (const GameObject* canvas : canvases_) drawCanvas(*canvas);
    // The debug overlay last, in the window's text size.
    for (const OverlayLabel& overlay : engine.overlay().labels(engine.frameCount()))
        label(overlay.text, overlay.position, overlay.color);
    if (text_) text_->endFrame();
}

void WindowRenderer::refreshNamed(const Engine& engine) {
    // Names are looked up once per active scene, not per frame, so an object that gets a listed
    // name later is not picked up until the scene changes. The flag forces the first lookup, when
    // there is no earlier scene to compare with.
    if (namedOnce_ && engine.activeScene() == namedScene_) return;
    namedOnce_ = true;
    namedScene_ = engine.activeScene();
    named_.clear();
    for (const auto& [name, shape] : rules_.objects)
        if (GameObject* object = engine.find(name)) named_.emplace_back(object->handle(), shape);
}

// The first match decides: the object's own template, then a parent that is a beam, then the names
// found for the scene, and last the components. A template without a shape does not end the
// search.
SceneShape WindowRenderer::shapeOf(const GameObject& object) {
    const auto templateShape = [this](const Template* source) {
        // The rules are asked once per template and the answer kept, None included, as this runs
        // for each candidate object in each frame.
        auto it = templateShapes_.find(source);
        if (it == templateShapes_.end())
            it = templateShapes_.emplace(source, rules_.ofTemplate(source->path)).first;
        return it->second;
    };
    if (const Template* source = object.source()) {
        const SceneShape shape = templateShape(source);
        // A beam's root is drawn by its parts.
        if (shape == SceneShape::Beam) return SceneShape::None;
        if (shape != SceneShape::None) return shape;
    }
    // Only direct children of a beam's root count as its parts; one with particles is drawn as a
    // burst, the others as the beam itself.
    const GameObject* parent = object.parent();
    if (parent && parent->source() && templateShape(parent->source()) == SceneShape::Beam)
        return object.getComponent<ParticleSystem>() ? SceneShape::Burst : SceneShape::Beam;
    for (const auto& [handle, shape] : named_)
        if (handle.get() == &object) return shape;
    if (object.getComponent<ShieldRipple>()) return SceneShape::Shield;
    if (object.getComponent<ParticleSystem>()) return SceneShape::Burst;
    return SceneShape::None;
}

void WindowRenderer::drawScene(const Engine& engine) {
    items_.clear();
    canvases_.clear();
    const Camera* camera = Camera::main();
    for (const auto& pointer : engine.objects()) {
        const GameObject& object = *pointer;
        if (object.isDestroyed() || !object.activeInHierarchy()) continue;
        if (const auto* canvas = object.getComponent<Canvas>(); canvas && canvas->enabled()) {
            canvases_.push_back(&object);
            continue;
        }
        // Canvases are still collected without a camera. No item is added in that case, so the
        // camera is not dereferenced after the loop.
        if (!camera) continue;
        const SceneShape shape = shapeOf(object);
        if (shape == SceneShape::None) continue;
        // Objects at or before the near plane are dropped here, so the draw methods can take the
        // depth of the object's own position as valid.
        const float depth = project(*camera, object.transform().position()).z;
        if (depth <= camera->nearClipPlane) continue;
        // A shield is seen from its front, over what it holds.
        const float front = shape == SceneShape::Shield ? depth - sphereRadius(object, 0.0f) : depth;
        items_.push_back({front, shape, &object});
    }
    // Farthest first, as there is no depth buffer and later shapes cover earlier ones. Items of
    // equal depth have no fixed order.
    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) { return a.depth > b.depth; });
    for (const Item& item : items_) drawItem(item, *camera);
}

void WindowRenderer::drawItem(const Item& item, const Camera& camera) {
    switch (item.shape) {
        case SceneShape::Planet:
            return drawPlanet(*item.object, camera);
        case SceneShape::Shield:
            return drawShield(*item.object, camera);
        case SceneShape::Inhabitant:
            return drawInhabitant(*item.object, camera);
        case SceneShape::Ship:
            return drawShip(*item.object, camera);
        case SceneShape::Projectile:
            return drawProjectile(*item.object, camera);
        case SceneShape::Beam:
            return drawBeam(*item.object, camera);
        case SceneShape::Burst:
            return drawBurst(*item.object, camera);
        case SceneShape::None:
            return;
    }
}

// x and y come out in window pixels, while z stays the camera's depth for the callers' near plane
// tests and for pixels.
glm::vec3 WindowRenderer::project(const Camera& camera, const glm::vec3& world) const {
    const glm::vec3 screen = camera.worldToScreenPoint(world);
    return {viewport_.toWindow(glm::vec2(screen)), screen.z};
}

// Takes the share of the view's height at that depth: 2 units where the view is 10 units high, on
// a screen 1920 high at scale 0.5, make 192 pixels. The depth must lie in front of the camera.
float WindowRenderer::pixels(const Camera& camera, float length, float depth) const {
    return length / camera.viewSizeAt(depth).y * viewport_.screen.y * viewport_.scale();
}

void WindowRenderer::drawPlanet(const GameObject& object, const Camera& camera) {
    const glm::vec3 at = project(camera, object.transform().position());
    disc(glm::vec2(at), pixels(camera, sphereRadius(object, 4.5f), at.z), kPlanetColor,
         scaled(kPlanetColor, 0.45f));
}

void WindowRenderer::drawShield(const GameObject& object, const Camera& camera) {
    const glm::vec3 at = project(camera, object.transform().position());
    // Without a collider there is no radius to outline, and just the ripples are drawn.
    if (object.getComponent<SphereCollider>()) {
        const float radius = pixels(camera, sphereRadius(object, 0.0f), at.z);
        // The band is 4% of the radius but at least 2 pixels: radius 100 gives 4, radius 30 gives
        // 2 instead of 1.2.
        ring(glm::vec2(at), radius, std::max(2.0f, radius * 0.04f), kShieldColor);
    }
    const auto& shield = *object.getComponent<ShieldRipple>();
    shield.ripples(ripples_);
    // Each ripple widens as it fades.
    for (const auto& ripple : ripples_) {
        const glm::vec3 point = project(camera, shield.worldPoint(ripple));
        // A ripple's point can lie nearer than the shield's centre, so it needs its own near plane
        // test.
        if (point.z <= camera.nearClipPlane) continue;
        // The radius grows from 0.6 units at alpha 1, through 1.35 at 0.5, to 2.1 at 0.
        const float radius = pixels(camera, 0.6f + (1.0f - ripple.alpha) * 1.5f, point.z);
        SDL_Color color = kRippleColor;
        color.a = static_cast<Uint8>(std::clamp(ripple.alpha, 0.0f, 1.0f) * 255.0f);
        circle(glm::vec2(point), radius, color);
        // A second outline 1.5 pixels further out thickens the stroke, since SDL draws these lines
        // thin.
        circle(glm::vec2(point), radius + 1.5f, color);
    }
}

void WindowRenderer::drawInhabitant(const GameObject& object, const Camera& camera) {
    const glm::vec3 at = project(camera, object.transform().position());
    const auto* capsule = object.getComponent<CapsuleCollider>();
    // Uses 60% of the scaled capsule height, or of one unit without a capsule, and never less than
    // 6 pixels, so that far figures stay visible.
    const float height =
        std::max(6.0f, pixels(camera, 0.6f * (capsule ? capsule->height : 1.0f) * worldScale(object), at.z));
    // Window y grows downward, so the feet are below the object's position and the body is built
    // by subtracting. At height 100 the hip is 40 above the feet, the neck 80 and the head's
    // centre 90, with radius 12.
    const glm::vec2 feet(at.x, at.y + height * 0.5f);
    const glm::vec2 hip = feet - glm::vec2(0, height * 0.4f);
    const glm::vec2 neck = feet - glm::vec2(0, height * 0.8f);
    line(hip, neck, kInhabitantColor);
    line(hip, feet + glm::vec2(-height * 0.2f, 0), kInhabitantColor);
    line(hip, feet + glm::vec2(height * 0.2f, 0), kInhabitantColor);
    line(neck + glm::vec2(-height * 0.25f, height * 0.15f), neck + glm::vec2(height * 0.25f, height * 0.15f),
         kInhabitantColor);
    disc(neck - glm::vec2(0, height * 0.1f), height * 0.12f, kInhabitantColor, kInhabitantColor);
}

void WindowRenderer::drawShip(const GameObject& object, const Camera& camera) {
    const Transform& transform = object.transform();
    const glm::vec3 at = project(camera, transform.position());
    // The heading on screen comes from projecting a point one unit ahead. When the ship points
    // almost along the view, both points nearly meet and cannot be normalised, so it is drawn
    // pointing up.
    const glm::vec3 ahead = project(camera, transform.position() + transform.forward());
    glm::vec2 direction = glm::vec2(ahead) - glm::vec2(at);
    direction = glm::length(direction) > 1e-3f ? glm::normalize(direction) : glm::vec2(0, -1);
    const glm::vec2 side(-direction.y, direction.x);
    // Half the collider's radius, or half of 0.6 local units without one, with a floor of 5
    // pixels.
    const float size = std::max(5.0f, pixels(camera, 0.5f * sphereRadius(object, 0.6f), at.z));
    const glm::vec2 centre(at);
    const SDL_Color color = isPlayerSide(object) ? kPlayerSideColor : kPlanetSideColor;
    vertices_.clear();
    indices_.clear();
    // An arrowhead in the order nose, wing, notch, wing. The notch lies inside the line between
    // the wings, so the shape is concave.
    for (const glm::vec2 p :
         {centre + direction * size * 1.4f, centre - direction * size * 0.8f + side * size * 0.8f,
          centre - direction * size * 0.4f, centre - direction * size * 0.8f - side * size * 0.8f})
        vertices_.push_back({{p.x, p.y}, color, {0, 0}});
    // Both triangles share the edge from nose to notch (0 to 2); splitting between the wings
    // instead would fill the notch.
    for (const int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(i);
    drawGeometry();
}

void WindowRenderer::drawProjectile(const GameObject& object, const Camera& camera) {
    const Transform& transform = object.transform();
    glm::vec3 direction = transform.forward();
    // A moving body is drawn along its velocity, which may differ from where it faces. The
    // threshold avoids normalising a vector of zero length.
    if (const auto* body = object.getComponent<Rigidbody>(); body && glm::length(body->velocity) > 1e-3f)
        direction = glm::normalize(body->velocity);
    const glm::vec3 head = project(camera, transform.position());
    const glm::vec3 tail = project(camera, transform.position() - direction * 1.2f);
    // The head passed the near plane test in drawScene, but the tail, 1.2 units behind it, can
    // still lie before the plane; the streak is then left out whole.
    if (tail.z <= camera.nearClipPlane) return;
    const SDL_Color color = isPlayerSide(object) ? kPlayerShotColor : kPlanetShotColor;
    line(glm::vec2(tail), glm::vec2(head), color);
    // The same line one pixel to the right makes the streak thicker.
    line(glm::vec2(tail) + glm::vec2(1, 0), glm::vec2(head) + glm::vec2(1, 0), color);
}

void WindowRenderer::drawBeam(const GameObject& object, const Camera& camera) {
    // The beam's mesh is two units long along its local Y per unit of scale, from its pivot.
    const glm::mat4 world = object.transform().localToWorld();
    // Column 3 of the matrix is the pivot and column 1 the local Y axis with its scale, so a Y
    // scale of 5 gives a beam 10 units long.
    const glm::vec3 origin(world[3]);
    const glm::vec3 from = project(camera, origin);
    const glm::vec3 to = project(camera, origin + 2.0f * glm::vec3(world[1]));
    // Only the far end needs the test, because the pivot passed it in drawScene. A beam ending
    // before the near plane is not clipped but skipped.
    if (to.z <= camera.nearClipPlane) return;
    for (const float shift : {-1.0f, 0.0f, 1.0f})
        line(glm::vec2(from) + glm::vec2(shift, 0), glm::vec2(to) + glm::vec2(shift, 0), kBeamColor);
}

void WindowRenderer::drawBurst(const GameObject& object, const Camera& camera) {
    const auto* particles = object.getComponent<ParticleSystem>();
    const int count = particles ? particles->particleCount() : 0;
    if (count <= 0) return;
    const glm::vec3 at = project(camera, object.transform().position());
    // Length grows with the square root of the count: 25 particles give 0.3 + 0.6 = 0.9 units,
    // with a floor of 4 pixels.
    const float length =
        std::max(4.0f, pixels(camera, 0.3f + 0.12f * std::sqrt(static_cast<float>(count)), at.z));
    // Integer division adds a ray for every four particles: 25 give 10 rays, and the cap of 12 is
    // reached at 32.
    const int rays = std::min(12, 4 + count / 4);
    // A fixed turn per object, so neighbouring bursts do not line up.
    const float turn = static_cast<float>(reinterpret_cast<uintptr_t>(&object) % 97) * 0.07f;
    for (int i = 0; i < rays; ++i) {
        const float angle = turn + kTwoPi * static_cast<float>(i) / static_cast<float>(rays);
        const glm::vec2 d(std::cos(angle), std::sin(angle));
        // Rays start at 30% of their length, which leaves the middle open.
        line(glm::vec2(at) + d * length * 0.3f, glm::vec2(at) + d * length, kBurstColor);
    }
}

// Draws what the caller has put in vertices_ and indices_. One translucent vertex is enough to
// keep blending on for the whole shape.
void WindowRenderer::drawGeometry() {
    // Opaque shapes skip blending, which the software renderer does triangle by triangle.
    const bool opaque =
        std::all_of(vertices_.begin(), vertices_.end(), [](const SDL_Vertex& v) { return v.color.a == 255; });
    if (opaque) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()),
                       indices_.data(), static_cast<int>(indices_.size()));
    // Lines, rectangles and later shapes count on blending being on.
    if (opaque) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void WindowRenderer::line(const glm::vec2& from, const glm::vec2& to, SDL_Color color) {
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    SDL_RenderDrawLineF(renderer_, from.x, from.y, to.x, to.y);
}

// A fan of triangles around vertex 0, the centre, with the rim at 1 to segments. Passing the same
// colour twice gives a flat disc.
void WindowRenderer::disc(const glm::vec2& centre, float radius, SDL_Color middle, SDL_Color rim) {
    vertices_.clear();
    indices_.clear();
    vertices_.push_back({{centre.x, centre.y}, middle, {0, 0}});
    const int segments = sidesFor(radius);
    // Lit from the top left: the rim there takes the middle's colour, the far side `rim`.
    for (int i = 0; i < segments; ++i) {
        const float angle = kTwoPi * static_cast<float>(i) / static_cast<float>(segments);
        // With y downward, 0.625 of a turn (225 degrees) points to the top left. Light is 1 there
        // and falls to 0 at a quarter turn away; the clamp keeps the far half at the plain rim
        // colour.
        const float light = std::max(0.0f, std::cos(angle - kTwoPi * 0.625f));
        const auto mix = [light](Uint8 a, Uint8 b) { return static_cast<Uint8>(a + (b - a) * light); };
        const SDL_Color color{mix(rim.r, middle.r), mix(rim.g, middle.g), mix(rim.b, middle.b), middle.a};
        vertices_.push_back(
            {{centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)}, color, {0, 0}});
        // The modulo closes the fan: with 8 segments the last triangle is 0, 8, 1.
        indices_.insert(indices_.end(), {0, 1 + i, 1 + (i + 1) % segments});
    }
    drawGeometry();
}

// The band lies outside the given radius, from radius to radius + width. Each step adds an inner
// and an outer vertex, and two triangles join them to the next pair.
void WindowRenderer::ring(const glm::vec2& centre, float radius, float width, SDL_Color color) {
    vertices_.clear();
    indices_.clear();
    const int segments = sidesFor(radius);
    for (int i = 0; i < segments; ++i) {
        const float angle = kTwoPi * static_cast<float>(i) / static_cast<float>(segments);
        const glm::vec2 d(std::cos(angle), std::sin(angle));
        const glm::vec2 inner = centre + d * radius;
        const glm::vec2 outer = centre + d * (radius + width);
        vertices_.push_back({{inner.x, inner.y}, color, {0, 0}});
        vertices_.push_back({{outer.x, outer.y}, color, {0, 0}});
        const int a = 2 * i;
        // Wraps to the first pair at the end: with 8 segments, step 7 joins vertices 14 and 15 to
        // 0 and 1.
        const int b = 2 * ((i + 1) % segments);
        indices_.insert(indices_.end(), {a, a + 1, b, b, a + 1, b + 1});
    }
    drawGeometry();
}

void WindowRenderer::circle(const glm::vec2& centre, float radius, SDL_Color color) {
    const int segments = sidesFor(radius);
    points_.clear();
    // Runs one step past the last segment, so the first point is repeated and the outline closes.
    for (int i = 0; i <= segments; ++i) {
        const float angle = kTwoPi * static_cast<float>(i) / static_cast<float>(segments);
        points_.push_back({centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)});
    }
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    SDL_RenderDrawLinesF(renderer_, points_.data(), static_cast<int>(points_.size()));
}

// Takes engine screen pixels from the top left, unlike line, disc, ring and circle, which take
// window pixels. With offset 100, 0 and scale 0.5, the point 16, 16 lands at 108, 8.
void WindowRenderer::rect(const glm::vec2& at, const glm::vec2& size, SDL_Color color, bool filled) {
    const glm::vec2 p = viewport_.offset() + at * viewport_.scale();
    const SDL_FRect r{p.x, p.y, size.x * viewport_.scale(), size.y * viewport_.scale()};
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    if (filled)
        SDL_RenderFillRectF(renderer_, &r);
    else
        SDL_RenderDrawRectF(renderer_, &r);
}

// Without a text drawer the labels are left out and the shapes are still drawn.
void WindowRenderer::label(std::string_view text, const glm::vec2& at, const glm::vec4& color) {
    if (text_) text_->draw(text, viewport_.offset() + at * viewport_.scale(), color);
}

void WindowRenderer::columnLabel(std::string_view text, const glm::vec2& at, const glm::vec4& color,
                                 const Flow& flow) {
    // The clip spans the column's width and the screen's full height, so long text cannot run into
    // the other column; a label's indent uses up part of that width.
    const glm::vec2 corner = viewport_.offset() + glm::vec2(flow.x, 0.0f) * viewport_.scale();
    const SDL_Rect column{static_cast<int>(corner.x), static_cast<int>(corner.y),
                          static_cast<int>(kColumnWidth * viewport_.scale()),
                          static_cast<int>(viewport_.screen.y * viewport_.scale())};
    SDL_RenderSetClipRect(renderer_, &column);
    label(text, at, color);
    // The clip belongs to the renderer and would cut everything drawn later if it stayed.
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void WindowRenderer::drawCanvas(const GameObject& canvas) {
    // Each canvas starts again at the top of the left column.
    Flow flow{kMargin, kMargin, 0};
    drawWidgets(canvas, 0, flow);
}

// Gives the top left of the next row and moves the flow below it. When the left column is full,
// the flow goes on in a column at the right edge: on a screen 1080 wide, x is 1080 - 16 - 340 =
// 724. With both full it returns false and leaves `at` and the flow as they were, so a lower row
// may still fit.
bool WindowRenderer::nextRow(Flow& flow, float height, glm::vec2& at) {
    if (flow.y + height > viewport_.screen.y - kMargin) {
        if (flow.column == 1) return false;
        flow = {viewport_.screen.x - kMargin - kColumnWidth, kMargin, 1};
    }
    at = {flow.x, flow.y};
    flow.y += height + kRowGap;
    return true;
}

void WindowRenderer::drawWidgets(const GameObject& object, int depth, Flow& flow) {
    // Nesting beyond six levels indents no further, so a row keeps at least 340 - 84 = 256 pixels.
    const float indent = kIndent * static_cast<float>(std::min(depth, 6));
    const float width = kColumnWidth - indent;
    glm::vec2 at;
    // A widget the game has put somewhere on the screen (its position is in screen pixels) is drawn
    // there, centred for a picture; the others, near the corner (offsets of a layout), go down the flow.
    std::optional<glm::vec2> placed;
    // Widget positions count y from the bottom of the screen and drawing from the top, hence the
    // flip.
    if (const glm::vec3 p = object.transform().position(); glm::length(glm::vec2(p)) > kMarkSize)
        placed = glm::vec2(p.x, viewport_.screen.y - p.y);
    for (const auto& component : object.components()) {
        if (!component->enabled()) continue;
        if (const auto* text = dynamic_cast<const Text*>(component.get())) {
            plainText(*text, plain_);
            if (plain_.empty()) continue;
            // The row must be high enough for each line of the text: two lines take 30 * 1.2 * 2 =
            // 72 pixels.
            const size_t lines = 1 + static_cast<size_t>(std::count(plain_.begin(), plain_.end(), '\n'));
            if (placed)
                label(plain_, *placed, text->color);
            else if (nextRow(flow, kTextSize * 1.2f * static_cast<float>(lines), at))
                columnLabel(plain_, at + glm::vec2(indent, 0), text->color, flow);
        } else if (const auto* image = dynamic_cast<const Image*>(component.get())) {
            if (placed) {
                const glm::vec2 half(kMarkSize * 0.5f);
                rect(*placed - half, half * 2.0f, fromVec(image->color, 0.6f), true);
                continue;
            }
            // A full flow skips this component alone; widgets with a place of their own must still
            // be drawn.
            if (!nextRow(flow, kBarHeight, at)) continue;
            at.x += indent;
            // The faint bar shows the full width and the stronger one over it the filled part: at
            // a fill of 0.5 and a width of 340 it is 170 wide.
            rect(at, {width, kBarHeight}, fromVec(image->color, 0.3f), true);
            rect(at, {width * image->fillAmount(), kBarHeight}, fromVec(image->color), true);
            label(object.name(), at + glm::vec2(6, 0), glm::vec4(0.1f, 0.1f, 0.1f, 1.0f));
        } else if (const auto* button = dynamic_cast<const Button*>(component.get())) {
            const SDL_Color color = button->interactable ? kButtonColor : scaled(kButtonColor, 0.5f);
            // A button goes by its own rectangle and not by `placed`.
            if (button->screenRect) {
                const ScreenRect& r = *button->screenRect;
                // y points up in this rectangle, so its top edge is max.y: from 100 to 200 on a
                // screen 1920 high, it is drawn from 1720 down to 1820.
                const glm::vec2 topLeft(r.min.x, viewport_.screen.y - r.max.y);
                rect(topLeft, r.max - r.min, color, true);
                label(object.name(), topLeft + glm::vec2(6, 4), glm::vec4(1.0f));
            } else if (nextRow(flow, kTextSize * 1.4f, at)) {
                at.x += indent;
                rect(at, {width, kTextSize * 1.4f}, color, true);
                label(object.name(), at + glm::vec2(6, 4), glm::vec4(1.0f));
            }
        } else if (const auto* slider = dynamic_cast<const Slider*>(component.get())) {
            if (!nextRow(flow, kBarHeight, at)) continue;
            at.x += indent;
            const float span = slider->maxValue() - slider->minValue();
            // A slider whose range is empty or reversed shows its handle at the left end instead
            // of dividing by zero.
            const float part = span > 0 ? (slider->value() - slider->minValue()) / span : 0.0f;
            rect(at + glm::vec2(0, kBarHeight * 0.4f), {width, kBarHeight * 0.2f}, kSliderColor, true);
            // The handle's 15 pixels are taken off the travel, so it ends flush with the track:
            // half way on a width of 340 is 0.5 * 325 = 162.5.
            rect(at + glm::vec2(part * (width - kBarHeight * 0.5f), 0), {kBarHeight * 0.5f, kBarHeight},
                 SDL_Color{230, 230, 240, 255}, true);
        }
    }
    // Children come after their parent's widgets, so they cover them, and they continue the same
    // flow. Checking activeSelf is enough, because the walk starts at an active canvas and does
    // not enter inactive branches.
    for (const GameObject* child : object.children())
        if (!child->isDestroyed() && child->activeSelf()) drawWidgets(*child, depth + 1, flow);
}

}  // namespace engine
