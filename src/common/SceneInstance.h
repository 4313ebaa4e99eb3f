#pragma once

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/LifeToken.h"

// The class-wide `Instance` of a controller that one scene has only one of (the match
// controller, the pool, the camera animation): the first one to claim it wins, a later
// one removes its own object, and the claim ends when the winner's object is destroyed,
// so the controller of the next scene that has one takes over. A controller kept for the
// whole run (the game manager, the music, the error manager) claims the same way and then
// keeps its object across scene changes; the copies that later scenes bring remove
// themselves.
//
// A controller claims in Awake and releases in OnDestroy:
//
//     void Gameplay_Ctl::Awake() {
//         if (!SceneInstance<Gameplay_Ctl>::Claim(*this)) {
//             return;  // a duplicate: its object goes at the end of the frame
//         }
//         ...
//     }
//     void Gameplay_Ctl::OnDestroy() { SceneInstance<Gameplay_Ctl>::Release(*this); }
//     Gameplay_Ctl* Gameplay_Ctl::Instance() { return SceneInstance<Gameplay_Ctl>::Get(); }
//
// The claim is a checked handle, so it never outlives the object, whichever engine made it.
template <typename T>
class SceneInstance {
public:
    // The live instance, or null.
    static T* Get() { return instance_.Get(); }

    // Makes `self` the instance when there is none and returns true. When another one
    // holds the claim, asks the engine to destroy `self`'s object and returns false.
    static bool Claim(T& self) {
        T* current = Get();
        if (current == &self) {
            return true;
        }
        if (current != nullptr) {
            self.engine().Destroy(self.gameObject());
            return false;
        }
        instance_ = engine::Ref<T>(&self, self.gameObject().lifeToken());
        return true;
    }

    // Ends the claim of `self`; does nothing when another object holds it.
    static void Release(const T& self) {
        if (Get() == &self) {
            instance_ = {};
        }
    }

private:
    static inline engine::Ref<T> instance_;
};
