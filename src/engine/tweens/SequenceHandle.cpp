/*
 * Forwards layout calls to the sequence and returns the handle itself, so that calls can be
 * chained. Each call first checks through Open that the sequence is active, then leaves it to the
 * sequence to accept or refuse the part. A refusal is not reported: the chain simply goes on.
 */
#include "engine/tweens/SequenceHandle.h"

#include "engine/tweens/Sequence.h"

namespace engine {

SequenceHandle::SequenceHandle(Sequence& sequence) : TweenHandle(sequence), sequence_(&sequence) {}

// The stored pointer is used only after IsActive agrees. This does not tell whether parts may
// still be added; Sequence makes that check itself.
Sequence* SequenceHandle::Open() const {
    return IsActive() ? sequence_ : nullptr;
}

SequenceHandle& SequenceHandle::Append(const TweenHandle& tween) {
    Sequence* s = Open();
    // An empty or dead part handle is skipped here, before it is dereferenced.
    if (s != nullptr && tween.Get() != nullptr) {
        s->Append(*tween.Get());
    }
    return *this;
}

SequenceHandle& SequenceHandle::Join(const TweenHandle& tween) {
    Sequence* s = Open();
    if (s != nullptr && tween.Get() != nullptr) {
        s->Join(*tween.Get());
    }
    return *this;
}

SequenceHandle& SequenceHandle::Insert(float at, const TweenHandle& tween) {
    Sequence* s = Open();
    if (s != nullptr && tween.Get() != nullptr) {
        s->Insert(at, *tween.Get());
    }
    return *this;
}

SequenceHandle& SequenceHandle::AppendInterval(float seconds) {
    if (Sequence* s = Open()) {
        s->AppendInterval(seconds);
    }
    return *this;
}

SequenceHandle& SequenceHandle::PrependInterval(float seconds) {
    if (Sequence* s = Open()) {
        s->PrependInterval(seconds);
    }
    return *this;
}

SequenceHandle& SequenceHandle::AppendCallback(std::function<void()> callback) {
    if (Sequence* s = Open()) {
        s->AppendCallback(std::move(callback));
    }
    return *this;
}

SequenceHandle& SequenceHandle::InsertCallback(float at, std::function<void()> callback) {
    if (Sequence* s = Open()) {
        s->InsertCallback(at, std::move(callback));
    }
    return *this;
}

}  // namespace engine
