/*
 * Waits in a coroutine, then hands its own object to the pool; without a pool the object is left
 * as it is.
 */
#include "guests/SetInactiveInTime.h"

#include "common/PoolManager.h"

void SetInactiveInTime::OnEnable() {
    if (setOnEnabled) {
        StartCountdown();
    }
}

void SetInactiveInTime::StartCountdown() {
    StartCoroutine(Countdown());
}

engine::Task SetInactiveInTime::Countdown() {
    co_await engine::WaitForSeconds{time};
    if (PoolManager* pool = PoolManager::Instance()) {
        pool->ObjectBackToPool(gameObject());
    }
}
