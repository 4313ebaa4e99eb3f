/*
 * Turns pointer events into Press, Release and Click calls on buttons. ButtonAt() picks the
 * top-most target under a point among the registered graphics and buttons, then climbs to the
 * nearest enabled button; the pointer methods compare that answer with the holds in held_. Holds
 * are recorded before Press() and removed before Release(), because both raise events whose
 * listeners may call back into this class. The lists keep plain pointers, so a component must
 * unregister before it is destroyed.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiPlacement.h"

namespace engine {

namespace {

int Depth(const GameObject& object) {
    int depth = 0;
    for (const GameObject* o = object.parent(); o != nullptr; o = o->parent()) {
        ++depth;
    }
    return depth;
}

// A root also gets 0, which is why ComesAfter() orders roots by creation index instead.
size_t SiblingIndex(const GameObject& object) {
    const GameObject* parent = object.parent();
    for (size_t i = 0; parent != nullptr && i < parent->ChildCount(); ++i) {
        if (&parent->GetChild(i) == &object) {
            return i;
        }
    }
    return 0;
}

// Whether `a` comes after `b` in hierarchy order: roots by creation, parents before
// their children, children in order.
bool ComesAfter(const GameObject& a, const GameObject& b) {
    const GameObject* x = &a;
    const GameObject* y = &b;
    int dx = Depth(a);
    int dy = Depth(b);
    // Lifts the deeper object to the other's level: with depths 4 and 2, x climbs two parents.
    for (; dx > dy; --dx) {
        x = x->parent();
    }
    for (; dy > dx; --dy) {
        y = y->parent();
    }
    if (x == y) {
        // One is the other's ancestor; the descendant comes after.
        return Depth(a) > Depth(b);
    }
    // Both are now equally deep, so climbing in step ends at two siblings under the shared parent,
    // or at two roots, whose parents are both null.
    while (x->parent() != y->parent()) {
        x = x->parent();
        y = y->parent();
    }
    if (x->parent() == nullptr) {
        return x->creationIndex() > y->creationIndex();
    }
    return SiblingIndex(*x) > SiblingIndex(*y);
}

}  // namespace

void EventSystem::Register(Graphic& graphic) {
    // Registering twice keeps one entry.
    if (std::find(graphics_.begin(), graphics_.end(), &graphic) == graphics_.end()) {
        graphics_.push_back(&graphic);
    }
}

void EventSystem::Unregister(Graphic& graphic) {
    std::erase(graphics_, &graphic);
}

void EventSystem::Register(Button& button) {
    if (std::find(buttons_.begin(), buttons_.end(), &button) == buttons_.end()) {
        buttons_.push_back(&button);
    }
}

void EventSystem::Unregister(Button& button) {
    // The button leaves the list first, so it is no longer a target of its own when LetGo() raises
    // the up event.
    std::erase(buttons_, &button);
    for (const Hold& hold : held_) {
        if (hold.button == &button) {
            LetGo(hold.pointer);
            // LetGo() erases from held_, which invalidates this loop's iterators, so the loop must
            // stop here.
            break;
        }
    }
}

bool EventSystem::Above(const Hit& a, const Hit& b) {
    // An empty best hit loses to any candidate.
    if (b.object == nullptr) {
        return true;
    }
    // Order is compared only within one kind: an interface element of order 0 still beats a world
    // button of order 10.
    if (a.ui != b.ui) {
        return a.ui;
    }
    if (a.order != b.order) {
        return a.order > b.order;
    }
    // An object that is both a graphic and a button is considered twice, and does not count as
    // above itself.
    return a.object != b.object && ComesAfter(*a.object, *b.object);
}

bool EventSystem::HitsWorldButton(const Button& button, Vec2 screen, Hit& hit) {
    const BoxCollider2D* box = button.GetComponent<BoxCollider2D>();
    if (box == nullptr || !box->IsActiveAndEnabled()) {
        return false;
    }
    const Camera* camera = Camera::Main(button.engine());
    if (camera == nullptr || camera->PixelsPerUnit() == 0.0f) {
        return false;
    }
    Vec3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0.0f});
    if (!box->WorldBounds().Contains({world.x, world.y})) {
        return false;
    }
    const SpriteRenderer* sprite = button.GetComponent<SpriteRenderer>();
    // Without a sprite a world button takes order 0.
    hit = {&button.gameObject(), sprite != nullptr ? sprite->sortingOrder() : 0, false};
    return true;
}

Button* EventSystem::ButtonAt(Vec2 screen) const {
    Hit best;
    auto consider = [&](const GameObject& object, const UiPlacement& place) {
        Hit hit{&object, place.sortingOrder, true};
        if (place.blocksRaycasts && place.Contains(screen) && Above(hit, best)) {
            best = hit;
        }
    };
    for (const Graphic* graphic : graphics_) {
        if (!graphic->raycastTarget()) {
            continue;
        }
        if (std::optional<UiPlacement> place = UiPlacement::Of(graphic->gameObject())) {
            consider(graphic->gameObject(), *place);
        }
    }
    for (const Button* button : buttons_) {
        if (std::optional<UiPlacement> place = UiPlacement::Of(button->gameObject())) {
            // A button with a placement is tested by its rectangle; the collider is tried only
            // when there is none.
            consider(button->gameObject(), *place);
        } else if (Hit hit; HitsWorldButton(*button, screen, hit) && Above(hit, best)) {
            best = hit;
        }
    }
    // The winner may be a label or icon inside a button, so the search goes up through its
    // parents. Disabled buttons are passed over, but one that is merely not interactable is
    // returned and so keeps the press from reaching anything below.
    for (const GameObject* o = best.object; o != nullptr; o = o->parent()) {
        for (size_t i = 0; i < o->ComponentCount(); ++i) {
            auto* button = ComponentType::As<Button>(&o->GetComponentAt(i));
            if (button != nullptr && button->IsActiveAndEnabled()) {
                return button;
            }
        }
    }
    return nullptr;
}

Button* EventSystem::HeldBy(int pointer) const {
    for (const Hold& hold : held_) {
        if (hold.pointer == pointer) {
            return hold.button;
        }
    }
    return nullptr;
}

void EventSystem::PointerDown(Vec2 screen, int pointer) {
    // A pointer that goes down again while still holding a button ends the old hold first, which
    // keeps one hold per pointer.
    LetGo(pointer);
    Button* button = ButtonAt(screen);
    if (button == nullptr || !button->IsInteractable() || button->pressed()) {
        return;
    }
    // Recorded before Press(), so that if a down listener disables the button, Unregister() finds
    // the hold and releases it.
    held_.push_back({pointer, button});
    button->Press(pointer);
}

void EventSystem::PointerMove(Vec2 screen, int pointer) {
    Button* held = HeldBy(pointer);
    if (held != nullptr && (!held->IsInteractable() || ButtonAt(screen) != held)) {
        LetGo(pointer);
    }
}

void EventSystem::PointerUp(Vec2 screen, int pointer) {
    Button* button = HeldBy(pointer);
    if (button == nullptr) {
        return;
    }
    // Worked out before LetGo(), since up listeners may move or hide elements. Whether the button
    // is interactable is asked again afterwards, because a listener may have locked it.
    bool over = button->IsInteractable() && ButtonAt(screen) == button;
    LetGo(pointer);
    if (over && button->IsInteractable()) {
        button->Click();
    }
}

void EventSystem::PointerCancel() {
    // Releasing may start or end other holds: let go of one at a time.
    while (!held_.empty()) {
        LetGo(held_.front().pointer);
    }
}

void EventSystem::LetGo(int pointer) {
    auto hold = std::find_if(held_.begin(), held_.end(),
                             [pointer](const Hold& h) { return h.pointer == pointer; });
    if (hold == held_.end()) {
        return;
    }
    // The button is copied out and the hold erased before Release(). Its listeners may change
    // held_, which would invalidate the iterator, and a nested call for the same pointer finds
    // nothing and raises no second up event.
    Button* button = hold->button;
    held_.erase(hold);
    button->Release();
}

}  // namespace engine
