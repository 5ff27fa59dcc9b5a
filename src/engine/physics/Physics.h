#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/ComponentHooks.h"
#include "engine/core/ComponentList.h"
#include "engine/core/RunStates.h"
#include "engine/physics/BroadPhase.h"
#include "engine/physics/Collision.h"
#include "engine/physics/CollisionLayers.h"
#include "engine/physics/CollisionShape.h"
#include "engine/physics/PairTable.h"
#include "engine/physics/Ray.h"
#include "engine/scene/Transform.h"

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

    explicit Physics(Engine& engine);
    ~Physics();
    Physics(const Physics&) = delete;
    Physics& operator=(const Physics&) = delete;

    // The nearest collider on a layer of the mask that the ray enters within `maxDistance`, triggers
    // included; a collider the ray starts inside is passed over.
    std::optional<RaycastHit> raycast(const Ray& ray, float maxDistance = kUnlimited,
                                      uint32_t layerMask = kAllLayers);
    // The colliders on a layer of the mask that overlap or touch the ball, triggers included, in the
    // order they joined.
    std::vector<Collider*> overlapSphere(const glm::vec3& center, float radius,
                                         uint32_t layerMask = kAllLayers);

    // Colliders and bodies join when they are created.
    void add(Collider& collider);
    void add(Rigidbody& body);
    // One fixed step of `deltaTime` seconds.
    void step(float deltaTime);
    // Tests every two colliders in the step instead of those the broad phase finds near each other, and
    // every collider of a ray's mask in full: the plain reference for tests, with the same results.
    void setTestEveryPair(bool everyPair) {
        everyPair_ = everyPair;
        broadPhase_.setExhaustive(everyPair);
    }

private:
    // A collider taking part in this step, with the body that moves it (null: fixed). Objects are freed
    // only at the end of a frame, so the pointers hold for the step. `shape` is the collider's kept shape:
    // within a step only the step asks for it again (on gathering, and when the body turns or moves), so it
    // stays as the step last took it, even after a parent's body moved the collider. `boxPlaced`: its body's
    // move placed its box from that shape, which then stays until the next move places it again.
    struct Part {
        Collider* collider;
        Rigidbody* body;
        const CollisionShape* shape;
        int layer;
        uint32_t slot;        // the collider's
        uint32_t nextOfBody;  // the body's next part, or kNoPart
        bool boxPlaced = false;
    };
    static constexpr uint32_t kNoPart = 0xFFFFFFFFu;
    // A collider in the order they joined, with its object and its slot: its box's number in the broad
    // phase, kept while the collider is there, which its ticket tells (the ticket's slot is its run
    // state's). `bodyState` is the run state's slot of the body its slot keeps.
    struct Member {
        Collider* collider;
        GameObject* object;
        uint32_t slot;
        LiveSlots::Ticket ticket;
        uint32_t bodyState = 0;
    };
    // What the broad phase holds for a slot.
    struct Slot {
        // The collider's body once it was found on the collider's own object, where it stays: gathering
        // then reads neither the collider nor the body to tell whether they take part.
        Rigidbody* body = nullptr;
        uint64_t shapeVersion = 0;  // the collider's, when its box was placed
        int layer = 0;
        uint32_t part = kNoPart;  // its place among this step's parts
        bool placed = false;
        // The pair touching before the step that its collider is in (its place in touching_), or
        // kManyTouches; none unless touchStep is the step's.
        uint32_t touch = 0;
        uint64_t touchStep = 0;
    };
    static constexpr uint32_t kManyTouches = 0xFFFFFFFFu;
    // Calls `visit` with each collider that takes part on a layer of the mask, in the order they joined.
    template <class F>
    void forEachColliderOn(uint32_t layerMask, const F& visit) const;
    // The same for the colliders whose shapes may meet `region`, found through the broad phase when that
    // pays, with the game's changes since the last step.
    template <class F>
    void forEachColliderNear(const Bounds& region, uint32_t layerMask, const F& visit);
    // Whether the boxes answer for the colliders, once those of the colliders moved since the step are placed
    // again (placeMoved), and not while testing every pair; notes that a query asked.
    bool boxesUpToDate();
    // Places again the boxes of the colliders whose transforms changed since they were placed.
    void placeMoved();
    // Appends the slots of the colliders with no box that may take part: those the last gathering left out
    // that take part now, and those joined since. Only while the boxes are up to date.
    void addUnboxed(std::vector<uint32_t>& slots) const;
    // The slot's collider when it is there and takes part on a layer of the mask, else null; the layer
    // read from the slot while `layersKept` (no object's layer changed since the gathering).
    Collider* onMask(uint32_t slot, uint32_t layerMask, bool layersKept) const;
    // Lets the destroyed colliders go, when objects were let go since the last time.
    void forgetDestroyedColliders();
    // Whether a collider may have gone since then: components go only with their objects.
    bool collidersMayHaveGone() const;
    // Calls `visit` with the place of each of the body's parts in this step, in order.
    template <class F>
    void forEachPartOf(const Rigidbody& body, const F& visit) const;
    struct Meeting {
        uint32_t first;  // indices into the step's parts, first < second
        uint32_t second;
        bool trigger;
        ShapeContact contact;  // normal from first to second
    };
    // Where a body's swept collider first touches another part, as a fraction of its move.
    struct Crossing {
        uint32_t own;
        uint32_t other;
        float at;
        bool solid;
    };
    // The colliders are there while their components are, and keep their slots. The report notes for its step
    // whether a collider stopped taking part and whether a meeting met the pair.
    struct Touch {
        LiveSlots::Ticket firstTicket;
        LiveSlots::Ticket secondTicket;
        Collider* first;
        Collider* second;
        uint32_t firstSlot;
        uint32_t secondSlot;
        bool trigger;
        bool gone = false;
        bool met = false;
    };
    struct Parted {
        Collider* first;
        Collider* second;
        bool trigger;
    };

    static bool meet(const Part& a, const Part& b);
    void gatherParts();
    void sweep(Rigidbody& body, const glm::vec3& move);
    // Whether the body moved.
    bool moveBody(Rigidbody& body, const glm::vec3& offset);
    // Takes the shapes of the body's colliders from their transforms again.
    void reshape(const Rigidbody& body);
    // Places the gathered boxes of the groups in `groups` (bits as groupsMetBy gives them; those in no group
    // always) that no move has placed since: before a query of those groups, and all of them before the
    // contacts.
    void placeGathered(uint32_t groups);
    // Places the part's box when its collider's shape changed since it was placed.
    void placeBox(const Part& part);
    // Sets the candidates to the parts whose boxes the broad phase finds near `region`, of the layers
    // `layer` meets.
    void partsNear(const Bounds& region, int layer);
    void findContacts();
    // Which parts each part may touch in the contact phase (ContactCandidates.h).
    struct ContactCandidates;
    // Which of the two bodies a push moved.
    struct Pushed {
        bool first = false;
        bool second = false;
    };
    Pushed resolve(const Meeting& meeting);
    void report();
    // Calls `call` on the components that hear `hook` of the collider's object and, when its body is on
    // another object, of that object too, while they are enabled and their object active.
    template <class Call>
    void notify(Collider& collider, ComponentHook hook, std::string_view what, const Call& call);
    template <class Call>
    void notifyObject(GameObject& object, ComponentHook hook, std::string_view what, const Call& call);

    Engine& engine_;
    const LiveSlots& componentSlots_;  // the engine's
    const RunStates& runStates_;       // the engine's
    std::vector<Member> colliders_;
    uint64_t objectsGoneAtForget_ = 0;  // how many objects the engine had let go then
    std::vector<Slot> slots_;
    std::vector<uint32_t> freeSlots_;
    ComponentList<Rigidbody> bodies_;
    std::vector<Touch> touching_;       // the pairs touching after the last step, in the order they began
    uint64_t objectsGoneAtReport_ = 0;  // how many objects the engine had let go at the last report
    uint64_t steps_ = 0;
    bool everyPair_ = false;
    // A body that may carry others moved in the last step.
    bool carrierMoved_ = false;

    // What a query reads of a slot's collider, while it is there: `order` counts the colliders in the
    // order they joined; `nextOnObject` is the next slot of a collider on the same object, whose transform
    // lists the first one's (kNoSlot: none).
    struct Joined {
        Collider* collider = nullptr;
        GameObject* object = nullptr;
        LiveSlots::Ticket ticket;
        uint64_t order = 0;
        uint32_t nextOnObject = kNoSlot;
    };
    static constexpr uint32_t kNoSlot = 0xFFFFFFFFu;
    std::vector<Joined> joined_;  // by slot
    uint64_t joins_ = 0;
    // The first slots of the transforms that changed since the step or the query that last read them, as
    // they note themselves in the room (which holds while no object has been let go since it was made).
    uint8_t watcher_ = 0;
    std::vector<uint32_t> movedRoom_;
    Transform::Changes moved_;
    uint64_t objectsGoneAtMoved_ = 0;
    // How many colliders there were at the last gathering (those after joined since), and ShapeSizeVersion,
    // FlagsVersion and LayerVersion then, and the slots of the colliders it left out when `leftOutKept`.
    // `asked`: a query asked since.
    size_t membersGathered_ = 0;
    uint64_t sizesGathered_ = 0;
    uint64_t flagsGathered_ = 0;
    uint64_t layersGathered_ = 0;
    // A collider left out by the gathering: its slot and its run state's.
    struct LeftOut {
        uint32_t slot;
        uint32_t state;
    };
    std::vector<LeftOut> leftOut_;
    bool leftOutKept_ = false;
    bool asked_ = false;
    std::vector<uint32_t> near_;  // a query's

    // Kept from step to step, so that a steady step allocates nothing.
    std::vector<Part> parts_;
    BroadPhase broadPhase_;
    std::vector<Meeting> meetings_;
    std::vector<Crossing> crossings_;
    std::vector<uint32_t> candidates_;
    // Moving bodies' parts whose boxes wait for placeGathered, and their groups: bit n for layer n, bit 32
    // for none.
    std::vector<uint32_t> gathered_;
    uint64_t gatheredGroups_ = 0;
    std::unique_ptr<ContactCandidates> contactCandidates_;
    PairTable pairs_;
    std::vector<uint32_t> began_;
    std::vector<Parted> parted_;
    // Components are freed only at the end of a frame, so the pointers hold for the step.
    std::vector<Component*> listeners_;
};

}  // namespace engine
