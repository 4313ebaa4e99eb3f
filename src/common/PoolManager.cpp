/*
 * Reuses scene objects by keeping a queue of copies per template id and rotating it on each
 * request. InstantiatePooled takes the front copy, or a new one when the front is active or the
 * queue is empty, and puts it at the back. ObjectBackToPool never touches the queues: switching
 * the copy off is what makes it available again.
 */
#include "common/PoolManager.h"

#include <algorithm>

#include "common/SceneInstance.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"

PoolManager* PoolManager::Instance() {
    return SceneInstance<PoolManager>::Get();
}

void PoolManager::Awake() {
    if (!SceneInstance<PoolManager>::Claim(*this)) {
        // Remembered because Start may still run on a pool whose claim was refused, and it must
        // not fill a second set of copies.
        duplicate_ = true;
    }
}

void PoolManager::Start() {
    if (duplicate_) {
        return;
    }
    if (coinParticles != nullptr) {
        AddInstancesToPool(*coinParticles, numberOfCoinParticles);
    }
    if (siren != nullptr) {
        AddInstancesToPool(*siren, 1);
    }
}

void PoolManager::OnDestroy() {
    SceneInstance<PoolManager>::Release(*this);
}

engine::GameObject& PoolManager::CreateCopy(const engine::Template& source, Queue& queue) {
    if (poolContainer == nullptr) {
        poolContainer = &gameObject();
    }
    // Instantiate gives an inactive copy named like the template.
    engine::GameObject& copy = engine().Instantiate(source, poolContainer);
    queue.push_back(copy.ref());
    return copy;
}

void PoolManager::AddInstancesToPool(const engine::Template& source, int totalNumber) {
    Queue& queue = pool[source.id];
    for (int i = 0; i < totalNumber; ++i) {
        CreateCopy(source, queue);
    }
}

engine::GameObject& PoolManager::InstantiatePooled(const engine::Template& source,
                                                   engine::Vec3 position, engine::Vec3 rotation) {
    return InstantiatePooled(source, position, rotation, nullptr);
}

engine::GameObject& PoolManager::InstantiatePooled(const engine::Template& source,
                                                   engine::Vec3 position, engine::Vec3 rotation,
                                                   engine::GameObject* parent) {
    Queue& queue = pool[source.id];
    // A copy destroyed by someone else can never be handed out again.
    std::erase_if(queue, [](const engine::Ref<engine::GameObject>& copy) { return !copy; });
    if (queue.empty()) {
        CreateCopy(source, queue);
    } else if (queue.front()->activeSelf()) {
        // The copy in turn is in use: a new one goes to the back, then the queue turns
        // until the new one is in front, keeping the order of the others.
        size_t before = queue.size();
        CreateCopy(source, queue);
        // With A (active), B and C queued and N just added, three turns give N, A, B, C; the
        // hand-out below then leaves A, B, C, N.
        for (size_t i = 0; i < before; ++i) {
            queue.push_back(std::move(queue.front()));
            queue.pop_front();
        }
    }
    engine::Ref<engine::GameObject> next = std::move(queue.front());
    queue.pop_front();
    // Copied, not moved, because `next` is still read below.
    queue.push_back(next);

    engine::GameObject& copy = *next.Get();
    // Placed while still inactive, so a reused copy is never active at its old position.
    copy.transform().SetPosition(position);
    copy.transform().SetEulerAngles(rotation);
    copy.SetActive(true);
    if (parent != nullptr) {
        copy.SetParent(parent, true);
    }
    return copy;
}

void PoolManager::ObjectBackToPool(engine::GameObject& object) {
    if (poolContainer == nullptr) {
        poolContainer = &gameObject();
    }
    object.SetParent(poolContainer, false);
    object.transform().SetPosition(engine::Vec3::Zero());
    // InstantiatePooled tests only this flag, so from here on the copy can be handed out again
    // when its turn comes.
    object.SetActive(false);
}
