#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/core/Random.h"

// How the built-in player's eyes and hands keep time: how long it takes to act on what the
// screen shows, how long it reads a screen, and how exactly it lets go of a hold button.
// AutoPlayer decides what to do; the profile says when and how well.
//
// NearPerfect (`--autoplay`): the best a hand at 60 frames a second can do. It acts in the
// frame it sees something, lets go where one more frame would take the car farther from the
// floor, reads a screen for 30 frames and taps the event button every 12 frames. It draws no
// random numbers at all.
//
// Human (`--autoplay human`): a person holding a phone. Every reaction takes a person's
// time, about a quarter of a second and now and then much more (a look elsewhere). The
// release comes from judging when the car will be at the floor, so its error is one of
// timing: some 22 ms either way, which at full speed is about 0.1 units and less for a car
// slowed by heavy riders; about one glide in ten is misjudged by a tenth of a second or
// more, mostly let go too early. With queues showing their warning the person hurries and
// judges worse. Boosters come once the person has taken in the crowd, often a second or
// so late and sometimes several; the event button is found after most of a second and
// tapped at a person's pace; screens are read for one to two and a half seconds. Its
// random numbers come from a generator of its own, seeded from the run's seed, so a seed
// plays the same run every time and the game's own draws stay as they were.
class AutoplayProfile {
public:
    enum class Kind { NearPerfect, Human };

    // The profile the command line names after --autoplay; none for an unknown name.
    static std::optional<Kind> Named(std::string_view name);
    static constexpr std::string_view humanName = "human";

    // `frameTime`: the seconds of one frame, which the human's times are counted in.
    AutoplayProfile(Kind kind, uint32_t seed, float frameTime);
    static AutoplayProfile NearPerfect() { return AutoplayProfile(Kind::NearPerfect, 1, 1.0f); }

    Kind kind() const { return kind_; }

    // Frames from the car being ready to leave a floor to pressing on, and from the car
    // going the wrong way to swapping the buttons.
    int ReactionFrames();
    // Frames from the event button's appearance to the first tap on it, and between taps.
    int EventFirstTapFrames();
    int EventTapGapFrames();
    // Frames from a crowd worth a booster to the tap on it.
    int BoosterReactionFrames();
    // Frames a screen with a way on is read before the tap, and between two dialog taps.
    int ReadingFrames();
    // When the hand lets go: the seconds past the moment the car is at the floor (negative:
    // before it), which the car's speed turns into a distance; none: the near-perfect rule.
    // `hurried`: queues show their warning.
    std::optional<float> ReleaseTiming(bool hurried);

    // The near-perfect player's fixed times, in frames.
    static constexpr int nearPerfectReadingFrames = 30;
    static constexpr int nearPerfectEventFrames = 12;

private:
    // Seconds of a person's reaction: about a quarter of a second, now and then much more.
    float ReactionSeconds();
    // About normal, from uniform draws only (the same on every platform).
    float Normal(float mean, float deviation);
    int Frames(float seconds) const;

    Kind kind_;
    float frameTime_;
    engine::Random random_;
};
