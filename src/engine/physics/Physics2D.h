#pragma once

#include <cstddef>
#include <vector>

#include "engine/math/Rect.h"

namespace engine {

class BoxCollider2D;
class Rigidbody2D;

// Trigger contacts between box colliders, found once per frame (frame step 2). Two boxes
// are in contact while they overlap, at least one is a trigger, at least one belongs to
// a simulated body, and they do not belong to the same body. A contact that began since
// the last step raises OnTriggerEnter2D(other) on the enabled components of each box's
// object (and of its body's object, when the body sits on a parent), first for the box
// registered earlier. A box that is disabled and enabled again while overlapping starts
// a new contact. Nothing is allocated per step once the lists have grown to the scene.
class Physics2D {
public:
    // Raises OnTriggerEnter2D for contacts that began since the last step.
    void Step();

    // Boxes register while enabled on an active object.
    void Register(BoxCollider2D& collider);
    void Unregister(BoxCollider2D& collider);

    size_t colliderCount() const { return colliders_.size(); }
    // Contacts found by the last step that are still registered.
    size_t contactCount() const { return contacts_.size(); }

private:
    struct Entry {
        BoxCollider2D* collider = nullptr;
        Rect bounds;
        const Rigidbody2D* body = nullptr;
        bool trigger = false;
        bool simulated = false;
    };
    struct Pair {
        BoxCollider2D* first = nullptr;
        BoxCollider2D* second = nullptr;
        bool operator==(const Pair&) const = default;
    };
    static bool KeyLess(const Pair& a, const Pair& b);
    static Pair Key(const Pair& pair);
    static void Send(BoxCollider2D& self, BoxCollider2D& other);
    bool Registered(const BoxCollider2D& collider) const;

    std::vector<BoxCollider2D*> colliders_;
    std::vector<Entry> entries_;
    // Contacts of the last step, sorted by KeyLess.
    std::vector<Pair> contacts_;
    std::vector<Pair> touching_;
    std::vector<Pair> entered_;
};

}  // namespace engine
