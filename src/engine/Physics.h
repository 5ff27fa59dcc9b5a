#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/Collision.h"
#include "engine/CollisionLayers.h"
#include "engine/CollisionShape.h"
#include "engine/ComponentList.h"
#include "engine/Ray.h"

namespace engine {

class Collider;
class Component;
class Engine;
class GameObject;
class Rigidbody;

// The nearest collider a ray struck. The pointers hold until the end of the frame.
struct RaycastHit {
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
};

// The physics world: the colliders and bodies of active objects. Queries read the transforms as they are
// at the moment of the query. Each fixed step (after the fixedUpdate hooks):
//   1. every body gathers its force into its velocity, turns and moves; a collider that moves farther than
//      its thinnest size is swept, so the body stops where it first touches a solid collider and notes
//      the triggers on its way;
//   2. contacts between every two colliders that meet: at least one has a body, they are not of one
//      body, and their layers collide (CollisionLayers.h). A solid contact pushes the bodies apart (by
//      their masses; a collider without a body does not move) and takes away their closing speed;
//   3. the components of both objects (and of the body's object, when the body is on a parent) hear each
//      pair that began, in the order found: onCollisionEnter, or onTriggerEnter when either is a trigger;
//      then each pair that parted, in the order they began: onCollisionExit or onTriggerExit. A pair whose
//      collider stops taking part (hidden, disabled, destroyed) ends without a word.
class Physics {
public:
    // Pairs this close count as touching, so a body resting on another stays in contact.
    static constexpr float kContactSlop = 1e-4f;
    static constexpr float kUnlimited = std::numeric_limits<float>::infinity();

    explicit Physics(Engine& engine) : engine_(engine) {}
    Physics(const Physics&) = delete;
    Physics& operator=(const Physics&) = delete;

    // The nearest collider on a layer of the mask that the ray enters within `maxDistance`, triggers
    // included; a collider the ray starts inside is passed over.
    std::optional<RaycastHit> raycast(const Ray& ray, float maxDistance = kUnlimited,
                                      uint32_t layerMask = kAllLayers) const;
    // The colliders on a layer of the mask that overlap or touch the ball, triggers included, in the
    // order they joined.
    std::vector<Collider*> overlapSphere(const glm::vec3& center, float radius,
                                         uint32_t layerMask = kAllLayers) const;

    // Colliders and bodies join when they are created.
    void add(const std::shared_ptr<Collider>& collider) { colliders_.add(collider); }
    void add(const std::shared_ptr<Rigidbody>& body) { bodies_.add(body); }
    // One fixed step of `deltaTime` seconds.
    void step(float deltaTime);

private:
    // A collider taking part in this step, with the body that moves it (null: fixed).
    struct Part {
        std::shared_ptr<Collider> collider;
        Rigidbody* body;
        int layer;
        CollisionShape shape;
    };
    struct Meeting {
        size_t first;  // indices into the step's parts, first < second
        size_t second;
        bool trigger;
        ShapeContact contact;  // normal from first to second
    };
    struct Touch {
        std::weak_ptr<Collider> first;
        std::weak_ptr<Collider> second;
        bool trigger;
    };

    static bool meet(const Part& a, const Part& b);
    std::vector<Part> gatherParts() const;
    void sweep(Rigidbody& body, const glm::vec3& move, std::vector<Part>& parts,
               std::vector<Meeting>& meetings);
    void moveBody(Rigidbody& body, const glm::vec3& offset, std::vector<Part>& parts);
    // Takes the shapes of the body's colliders from their transforms again.
    static void reshape(const Rigidbody& body, std::vector<Part>& parts);
    void findContacts(std::vector<Part>& parts, std::vector<Meeting>& meetings);
    void resolve(const Meeting& meeting, std::vector<Part>& parts);
    void report(const std::vector<Part>& parts, const std::vector<Meeting>& meetings);
    // Calls `call` on the components of the collider's object and, when its body is on another object, of
    // that object too, while they are enabled and their object active.
    void notify(Collider& collider, std::string_view hook, const std::function<void(Component&)>& call);

    Engine& engine_;
    ComponentList<Collider> colliders_;
    ComponentList<Rigidbody> bodies_;
    std::vector<Touch> touching_;  // the pairs touching after the last step, in the order they began
};

}  // namespace engine
