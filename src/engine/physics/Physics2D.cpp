/*
 * Finds overlapping trigger boxes once per Step and reports only the pairs that were not in
 * contact at the step before. Step copies the state of the registered boxes into entries_,
 * collects overlapping pairs in touching_, picks those missing from contacts_ into entered_,
 * replaces contacts_, and only then calls handlers through Send. Registering or unregistering a
 * box from a handler changes colliders_ and contacts_ but not the entered_ list being walked.
 */
#include "engine/physics/Physics2D.h"

#include <algorithm>
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

bool Physics2D::KeyLess(const Pair& a, const Pair& b) {
    // std::less orders pointers to unrelated objects consistently, which the built-in < does not
    // promise.
    std::less<const BoxCollider2D*> less;
    if (a.first != b.first) {
        return less(a.first, b.first);
    }
    return less(a.second, b.second);
}

// Puts the lower address first, so a pair has the same key whichever box comes first in it.
Physics2D::Pair Physics2D::Key(const Pair& pair) {
    std::less<const BoxCollider2D*> less;
    return less(pair.first, pair.second) ? pair : Pair{pair.second, pair.first};
}

void Physics2D::Register(BoxCollider2D& collider) {
    if (!Registered(collider)) {
        colliders_.push_back(&collider);
    }
}

void Physics2D::Unregister(BoxCollider2D& collider) {
    std::erase(colliders_, &collider);
    auto involves = [&](const Pair& p) { return p.first == &collider || p.second == &collider; };
    std::erase_if(contacts_, involves);
}

bool Physics2D::Registered(const BoxCollider2D& collider) const {
    return std::find(colliders_.begin(), colliders_.end(), &collider) != colliders_.end();
}

void Physics2D::Step() {
    entries_.clear();
    for (BoxCollider2D* collider : colliders_) {
        const Rigidbody2D* body = collider->attachedRigidbody();
        // A box whose body is switched off is left out, so its contacts lapse and begin anew when
        // the body returns. A box with no body stays in and can touch boxes of simulated bodies.
        if (body != nullptr && (!body->simulated() || !body->enabled())) {
            continue;
        }
        entries_.push_back(
            {collider, collider->WorldBounds(), body, collider->isTrigger(), body != nullptr});
    }
    touching_.clear();
    for (size_t i = 0; i < entries_.size(); ++i) {
        const Entry& a = entries_[i];
        // Starting at i + 1 tests each pair once and puts the box registered earlier first, the
        // order in which the messages go out.
        for (size_t j = i + 1; j < entries_.size(); ++j) {
            const Entry& b = entries_[j];
            if ((a.trigger || b.trigger) && (a.simulated || b.simulated) && a.body != b.body &&
                a.bounds.Overlaps(b.bounds)) {
                touching_.push_back({a.collider, b.collider});
            }
        }
    }
    entered_.clear();
    for (const Pair& pair : touching_) {
        // The search needs contacts_ sorted and still holding the previous step's pairs, so this
        // loop must run before the rebuild below.
        if (!std::binary_search(contacts_.begin(), contacts_.end(), Key(pair), KeyLess)) {
            entered_.push_back(pair);
        }
    }
    contacts_.clear();
    for (const Pair& pair : touching_) {
        contacts_.push_back(Key(pair));
    }
    std::sort(contacts_.begin(), contacts_.end(), KeyLess);

    // Handlers may switch boxes off (and so end contacts) or on; each half of a contact
    // is sent only while both boxes still take part.
    for (const Pair& pair : entered_) {
        if (Registered(*pair.first) && Registered(*pair.second)) {
            Send(*pair.first, *pair.second);
        }
        if (Registered(*pair.first) && Registered(*pair.second)) {
            Send(*pair.second, *pair.first);
        }
    }
}

void Physics2D::Send(BoxCollider2D& self, BoxCollider2D& other) {
    auto sendTo = [&other](GameObject& object) {
        // The count is read again on each pass because a handler may change the object's
        // components.
        for (size_t i = 0; i < object.ComponentCount(); ++i) {
            Component& c = object.GetComponentAt(i);
            if (c.IsActiveAndEnabled()) {
                c.OnTriggerEnter2D(other);
            }
        }
    };
    GameObject& own = self.gameObject();
    sendTo(own);
    const Rigidbody2D* body = self.attachedRigidbody();
    // A body on the box's own object was served above; without this test its components would be
    // told twice.
    if (body != nullptr && &body->gameObject() != &own) {
        sendTo(body->gameObject());
    }
}

}  // namespace engine
