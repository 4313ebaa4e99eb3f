/*
 * Lays parts and callbacks out on a sorted timeline, then plays them by moving one content
 * position along it. Adding is allowed until playback starts; Begin then locks the layout and
 * fixes the length. Each frame the base class picks a cycle and a time, ShowCycle turns them into
 * a timeline position, and MoveContent renders the parts on the way there. EnterCycle prepares the
 * parts between cycles according to the loop type. Parts are held by plain pointer and are killed
 * along with the sequence.
 */
#include "engine/tweens/Sequence.h"

#include <algorithm>

namespace engine {

Sequence::Sequence() {
    SetEase(Ease::Linear);
}

// The root is asked because a nested sequence is never advanced itself; it closes when the
// outermost one starts.
bool Sequence::Open() const {
    return alive() && !locked_ && !Root().advanced() && !Root().begun();
}

bool Sequence::CanHold(const Tween& tween) const {
    if (!tween.alive() || tween.parent() != nullptr || tween.advanced() || tween.begun()) {
        return false;
    }
    // Stops a sequence from holding itself or one around it. If A holds B, adding A to B would
    // make a parent loop, and Root() would never return.
    for (const Tween* t = this; t != nullptr; t = t->parent()) {
        if (t == &tween) {
            return false;
        }
    }
    return true;
}

bool Sequence::Append(Tween& tween) {
    return PlaceTween(ComputeLength(), tween);
}

bool Sequence::Join(Tween& tween) {
    return PlaceTween(lastStart_, tween);
}

bool Sequence::Insert(float at, Tween& tween) {
    return PlaceTween(std::max(static_cast<double>(at), 0.0), tween);
}

bool Sequence::AppendInterval(float seconds) {
    if (!Open()) {
        return false;
    }
    // Only the end mark moves, not lastStart_, so a Join after an interval still lines up with the
    // last part or callback placed.
    intervalEnd_ = ComputeLength() + std::max(static_cast<double>(seconds), 0.0);
    return true;
}

bool Sequence::PrependInterval(float seconds) {
    if (!Open()) {
        return false;
    }
    double shift = std::max(static_cast<double>(seconds), 0.0);
    for (Item& item : items_) {
        item.start += shift;
    }
    // The end mark shifts along with the items, so earlier intervals keep their place and an empty
    // sequence still gains the length.
    intervalEnd_ += shift;
    lastStart_ += shift;
    return true;
}

bool Sequence::AppendCallback(std::function<void()> callback) {
    return PlaceCallback(ComputeLength(), std::move(callback));
}

bool Sequence::InsertCallback(float at, std::function<void()> callback) {
    return PlaceCallback(std::max(static_cast<double>(at), 0.0), std::move(callback));
}

bool Sequence::PlaceTween(double start, Tween& tween) {
    if (!Open() || !CanHold(tween)) {
        return false;
    }
    // With a parent set, endless loops count as one, so the part's run length is finite when the
    // timeline is measured.
    tween.SetParent(*this);
    tween.PrepareForSequence();
    Item item;
    item.start = start;
    item.tween = &tween;
    Place(std::move(item));
    return true;
}

bool Sequence::PlaceCallback(double start, std::function<void()> callback) {
    if (!Open() || !callback) {
        return false;
    }
    Item item;
    item.start = start;
    item.callback = std::move(callback);
    Place(std::move(item));
    return true;
}

void Sequence::Place(Item item) {
    lastStart_ = item.start;
    // upper_bound lands after items with an equal start; lower_bound would put the new one before
    // them and reverse which one wins.
    auto at = std::upper_bound(items_.begin(), items_.end(), item.start,
                               [](double start, const Item& i) { return start < i.start; });
    items_.insert(at, std::move(item));
}

double Sequence::ComputeLength() const {
    double length = intervalEnd_;
    for (const Item& item : items_) {
        // A callback takes no time but still counts: one inserted at 3 s stretches a 2 s timeline
        // to 3 s.
        double end = item.start + (item.tween != nullptr ? item.tween->RunLength() : 0.0);
        length = std::max(length, end);
    }
    return length;
}

double Sequence::CycleLength() const {
    return locked_ ? length_ : ComputeLength();
}

void Sequence::Begin() {
    locked_ = true;
    for (Item& item : items_) {
        if (item.tween != nullptr) {
            item.tween->PrepareForSequence();
        }
    }
    // Measured after the parts have prepared themselves; CycleLength returns this fixed value from
    // now on.
    length_ = ComputeLength();
}

void Sequence::ShowCycle(int cycle, double t, int shift, bool quiet) {
    // A sequence without length counts as being at its end, which also avoids dividing by zero.
    double u = length_ > 0.0 ? t / length_ : 1.0;
    if (Reversed(cycle)) {
        u = 1.0 - u;
    }
    double position = u * length_;
    // The ends skip the ease, and so does a linear timeline, which keeps its position in double
    // instead of passing through float.
    if (ease() != Ease::Linear && u > 0.0 && u < 1.0) {
        position = static_cast<double>(EvaluateEase(ease(), static_cast<float>(u))) * length_;
    }
    MoveContent(position, PlaysBefore(cycle, shift), quiet);
}

void Sequence::EnterCycle(int cycle, bool fromStart, int shift) {
    // The parts' run number. In the third cycle of an incremental sequence (cycle 2, shift 0) each
    // part is told that 2 whole runs came before.
    int partShift = PlaysBefore(cycle, shift);
    switch (loopType()) {
        case LoopType::Restart:
            // Every cycle starts from the first cycle's start values.
            MoveContent(fromStart ? 0.0 : length_, partShift, true);
            break;
        case LoopType::Yoyo:
            break;
        case LoopType::Incremental:
            // The parts carry on from where the last cycle left them.
            for (Item& item : items_) {
                item.fired = false;
                if (item.tween != nullptr) {
                    // With its playhead forgotten, a part that had finished renders again under
                    // the new run number.
                    item.tween->ResetPlayhead();
                }
            }
            contentPos_ = 0.0;
            if (!fromStart) {
                MoveContent(length_, partShift, true);
            }
            break;
    }
}

void Sequence::MoveContent(double to, int partShift, bool quiet) {
    // Equal counts as forwards, so a callback at time 0 fires on a first frame that lands exactly
    // on 0.
    if (to >= contentPos_) {
        for (size_t i = 0; i < items_.size() && alive(); ++i) {
            Item& item = items_[i];
            if (item.start > to) {
                break;
            }
            if (item.tween != nullptr) {
                item.tween->Render(to - item.start, partShift, quiet);
            } else if (!item.fired) {
                // Marked before the call, so it does not fire again on later frames. The layout is
                // locked by now, so the callback cannot add items and move this one in memory.
                item.fired = true;
                if (!quiet) {
                    item.callback();
                }
            }
        }
    } else {
        // Going back, later parts are undone first, so the earliest part has the last word on a
        // shared value.
        for (size_t i = items_.size(); i-- > 0 && alive();) {
            Item& item = items_[i];
            if (item.tween != nullptr) {
                item.tween->Render(to - item.start, partShift, true);
            } else if (item.start >= to) {
                // Passing back over a callback arms it for the next forward pass.
                item.fired = false;
            }
        }
    }
    contentPos_ = to;
}

// With one part moving 0 to 5 and the next 5 to 9, reverse order writes 5 and then 0. Parts that
// never began are skipped, as they have read no start values.
void Sequence::RewindToStart() {
    for (size_t i = items_.size(); i-- > 0;) {
        Item& item = items_[i];
        item.fired = false;
        if (item.tween != nullptr && item.tween->begun()) {
            item.tween->RewindToStart();
        }
    }
    contentPos_ = 0.0;
}

bool Sequence::TargetsAlive() const {
    if (!Tween::TargetsAlive()) {
        return false;
    }
    for (const Item& item : items_) {
        if (item.tween != nullptr && !item.tween->TargetsAlive()) {
            return false;
        }
    }
    return true;
}

void Sequence::MarkKilled() {
    Tween::MarkKilled();
    for (Item& item : items_) {
        if (item.tween != nullptr) {
            item.tween->MarkKilled();
        }
    }
}

void Sequence::ResetPlayhead() {
    Tween::ResetPlayhead();
    for (Item& item : items_) {
        item.fired = false;
        if (item.tween != nullptr) {
            item.tween->ResetPlayhead();
        }
    }
    contentPos_ = 0.0;
}

}  // namespace engine
