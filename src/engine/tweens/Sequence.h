#pragma once

#include <functional>
#include <vector>

#include "engine/tweens/Tween.h"

namespace engine {

// A tween made of other tweens and callbacks laid out on one timeline. Parts are added in
// the frame the sequence is made, before it first plays: Append places a part at the
// current end, Join at the start of the part added last, Insert at a given time;
// intervals and callbacks go the same way. Parts may overlap; where two write the same
// value, the one that starts later (or was added later) wins.
//
// Each cycle plays the parts in order: a restart loop rewinds every part to its start
// values, a yoyo plays the timeline backwards, an incremental loop plays it again from
// where the last cycle left every value. Callbacks fire when the playhead passes them
// going forwards, once per forward cycle. A sequence plays its timeline linearly unless
// given an ease. It dies with the target of any of its parts.
class Sequence : public Tween {
public:
    Sequence();

    // Each returns false and changes nothing when the sequence has already started
    // playing, or the part cannot join it (dead, already in a sequence, already playing,
    // or this sequence or one around it).
    bool Append(Tween& tween);
    bool Join(Tween& tween);
    bool Insert(float at, Tween& tween);
    bool AppendInterval(float seconds);
    bool PrependInterval(float seconds);
    bool AppendCallback(std::function<void()> callback);
    bool InsertCallback(float at, std::function<void()> callback);

    void RewindToStart() override;
    bool TargetsAlive() const override;
    void MarkKilled() override;
    void ResetPlayhead() override;

protected:
    void Begin() override;
    double CycleLength() const override;
    void ShowCycle(int cycle, double t, int shift, bool quiet) override;
    void EnterCycle(int cycle, bool fromStart, int shift) override;
    bool NeedsEveryCycle() const override { return true; }

private:
    struct Item {
        double start = 0.0;
        // A part, or null for a callback.
        Tween* tween = nullptr;
        std::function<void()> callback;
        bool fired = false;
    };

    bool Open() const;
    bool CanHold(const Tween& tween) const;
    bool PlaceTween(double start, Tween& tween);
    bool PlaceCallback(double start, std::function<void()> callback);
    void Place(Item item);
    double ComputeLength() const;
    // Moves the parts from the current timeline position to `to`.
    void MoveContent(double to, int partShift, bool quiet);

    // Sorted by start; parts that start together keep the order they were added in.
    std::vector<Item> items_;
    double intervalEnd_ = 0.0;
    double lastStart_ = 0.0;
    double length_ = 0.0;
    double contentPos_ = 0.0;
    bool locked_ = false;
};

}  // namespace engine
