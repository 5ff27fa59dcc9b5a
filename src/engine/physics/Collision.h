#pragma once

#include <cstddef>
#include <glm/glm.hpp>
#include <stdexcept>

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

// The contact points of a collision, held in place: one when they come into contact, none when they part.
class ContactPoints {
public:
    ContactPoints() = default;
    explicit ContactPoints(const ContactPoint& point) : point_(point), count_(1) {}

    bool empty() const { return count_ == 0; }
    size_t size() const { return count_; }
    const ContactPoint& operator[](size_t) const { return point_; }
    const ContactPoint& at(size_t index) const {
        if (index >= count_) throw std::out_of_range("no such contact point");
        return point_;
    }
    const ContactPoint& front() const { return point_; }
    const ContactPoint* begin() const { return &point_; }
    const ContactPoint* end() const { return &point_ + count_; }

private:
    ContactPoint point_;
    size_t count_ = 0;
};

// What onCollisionEnter/Exit tell a component: the collider met, its object and body, and where they
// touch. The pointers hold for the call; keep a handle (GameObject::handle) to hold on to the object.
struct Collision {
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;
    Rigidbody* rigidbody = nullptr;
    ContactPoints contacts;
};

}  // namespace engine
