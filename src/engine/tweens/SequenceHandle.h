#pragma once

#include <functional>

#include "engine/tweens/TweenHandle.h"

namespace engine {

class Sequence;

// A TweenHandle to a sequence, with the calls that lay out its timeline. Parts go in
// during the frame the sequence is made; once it has played a frame, or when the part
// is dead, already in a sequence or already playing, the call does nothing. A part is
// then driven by the sequence: control calls on its own handle are ignored.
//
//   SequenceHandle s = engine.tweens().CreateSequence();
//   s.Append(FadeTo(mark, 0.0f, 0.5f)).Append(FadeTo(mark, 1.0f, 0.5f)).SetLoops(-1);
class SequenceHandle : public TweenHandle {
public:
    SequenceHandle() = default;
    explicit SequenceHandle(Sequence& sequence);

    // At the current end of the timeline.
    SequenceHandle& Append(const TweenHandle& tween);
    // At the same time as the part added last.
    SequenceHandle& Join(const TweenHandle& tween);
    // At `at` seconds from the start of the timeline.
    SequenceHandle& Insert(float at, const TweenHandle& tween);
    SequenceHandle& AppendInterval(float seconds);
    // Moves everything already laid out later by `seconds`.
    SequenceHandle& PrependInterval(float seconds);
    SequenceHandle& AppendCallback(std::function<void()> callback);
    SequenceHandle& InsertCallback(float at, std::function<void()> callback);

private:
    Sequence* Open() const;

    Sequence* sequence_ = nullptr;
};

}  // namespace engine
