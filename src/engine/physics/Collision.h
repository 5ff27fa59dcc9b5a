#pragma once

#include <glm/glm.hpp>
#include <vector>

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

struct ContactPoint {
    glm::vec3 point{0.0f};
    // Points from the other collider toward the one that hears the collision.
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    // How far the two stood apart: 0 or below (overlap) at a contact.
    float separation = 0.0f;
};

// What onCollisionEnter/Exit tell a component: the collider met, its object and body, and where they
// touch. The pointers hold for the call; keep a handle (GameObject::handle) to hold on to the object.
struct Collision {
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;
    Rigidbody* rigidbody = nullptr;
    // One point when they come into contact; none when they part.
    std::vector<ContactPoint> contacts;
};

}  // namespace engine
