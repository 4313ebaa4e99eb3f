#pragma once

#include <memory>

namespace engine {

// Shared flag an object clears when it dies; checked handles hold a copy.
struct LifeToken {
    bool alive = true;
};

// A checked handle to an object that may die first (tweens, coroutines, subscriptions and
// anything kept across scenes). `Get()` is null once the object is gone.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(T* target, std::shared_ptr<LifeToken> token) : target_(target), token_(std::move(token)) {}

    T* Get() const { return token_ && token_->alive ? target_ : nullptr; }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }

private:
    T* target_ = nullptr;
    std::shared_ptr<LifeToken> token_;
};

}  // namespace engine
