/*
 * Returns a guest to the pool as soon as its box enters this trigger, with a sound for each one.
 */
#include "guests/CleanCharOnTriggerEnter.h"

#include "common/PoolManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "guests/Character_Ctl.h"

void CleanCharOnTriggerEnter::OnTriggerEnter2D(engine::BoxCollider2D& other) {
    engine::GameObject* guest = other.gameObject().parent();
    // Boxes without a parent, or whose parent is not a guest, are ignored without a sound.
    if (guest == nullptr || guest->GetComponent<Character_Ctl>() == nullptr) {
        return;
    }
    if (PoolManager* pool = PoolManager::Instance()) {
        pool->ObjectBackToPool(*guest);
    }
    if (_audioSource != nullptr) {
        _audioSource->Play();
    }
}
