#pragma once

#include <deque>
#include <map>

#include "engine/core/Component.h"
#include "engine/core/LifeToken.h"
#include "engine/math/Vec3.h"

namespace engine {
class GameObject;
struct Template;
}  // namespace engine

// The match scene's object pool. Everything a match shows in numbers (guests, coin bursts,
// confetti, sirens, booster effects, hotel events) is made in advance or on demand, handed
// out in turn and taken back by deactivating it; nothing of it is destroyed during play.
//
// Each template has a first-in first-out queue of its copies. A copy stays in its queue for
// the pool's whole life, in use (active) or idle (inactive); the queue order decides which
// copy is handed out next, and the pool grows by one copy whenever the copy in turn is
// still in use. Copies start inactive, so nothing of them runs until they are handed out.
//
// The first pool of a scene becomes Instance in Awake; a second one removes itself. The
// content fields are set by the scene builder after the component is added, so the coin
// bursts and the siren are made in advance when the pool starts.
class PoolManager : public engine::Component {
public:
    // The match scene's pool, or null.
    static PoolManager* Instance();

    // Parent of idle copies; the pool's own object when the scene gives none.
    engine::GameObject* poolContainer = nullptr;
    // The copies of each template, by template identity.
    std::map<int, std::deque<engine::Ref<engine::GameObject>>> pool;
    // A coin burst, made `numberOfCoinParticles` times in advance.
    const engine::Template* coinParticles = nullptr;
    // A floor's overflow siren, made once in advance.
    const engine::Template* siren = nullptr;
    int numberOfCoinParticles = 0;

    // Makes `totalNumber` idle copies of `source` in advance.
    void AddInstancesToPool(const engine::Template& source, int totalNumber);
    // Hands out the next copy of `source`, active, at this world position and rotation
    // (Euler degrees).
    engine::GameObject& InstantiatePooled(const engine::Template& source, engine::Vec3 position,
                                          engine::Vec3 rotation);
    // The same, then attaches the copy to `parent` (when given), keeping its world position.
    engine::GameObject& InstantiatePooled(const engine::Template& source, engine::Vec3 position,
                                          engine::Vec3 rotation, engine::GameObject* parent);
    // Takes a copy back: under the container, at the origin, inactive. Its place in its
    // queue does not change.
    void ObjectBackToPool(engine::GameObject& object);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    using Queue = std::deque<engine::Ref<engine::GameObject>>;

    // Makes one idle copy at the back of its queue.
    engine::GameObject& CreateCopy(const engine::Template& source, Queue& queue);

    bool duplicate_ = false;
};
