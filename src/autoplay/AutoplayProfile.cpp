#include "autoplay/AutoplayProfile.h"

#include <algorithm>
#include <cmath>

namespace {

// A person's reaction: a quarter of a second give or take 50 ms, and one in ten a glance
// elsewhere first.
constexpr float reactionMean = 0.25f;
constexpr float reactionDeviation = 0.05f;
constexpr float reactionShortest = 0.15f;
constexpr float reactionLongest = 0.45f;
constexpr float distractedShare = 0.1f;
constexpr float distractedLeast = 0.3f;
constexpr float distractedMost = 1.2f;

// Finding the event button and aiming at it, after the reaction; then tapping at a
// person's pace.
constexpr float eventAimLeast = 0.3f;
constexpr float eventAimMost = 0.8f;
constexpr float eventGapLeast = 0.15f;
constexpr float eventGapMost = 0.3f;

// Taking in a crowd before reaching for a booster; three times in ten the person is busy
// with the car and sees it late.
constexpr float boosterThinkLeast = 0.3f;
constexpr float boosterThinkMost = 1.2f;
constexpr float lateBoosterShare = 0.3f;
constexpr float lateBoosterLeast = 2.0f;
constexpr float lateBoosterMost = 5.0f;

constexpr float readingLeast = 1.0f;
constexpr float readingMost = 2.5f;

// The release's timing error in seconds: at the car's full speed of 4.5 units a second,
// 22 ms is about 0.1 units. A misjudged glide is off by 60 to 180 ms, two times in three
// let go too early.
constexpr float releaseDeviation = 0.022f;
constexpr float hurriedReleaseDeviation = 0.03f;
constexpr float misjudgedShare = 0.08f;
constexpr float hurriedMisjudgedShare = 0.15f;
constexpr float misjudgedLeast = 0.06f;
constexpr float misjudgedMost = 0.18f;
constexpr float misjudgedEarlyShare = 0.65f;

}  // namespace

std::optional<AutoplayProfile::Kind> AutoplayProfile::Named(std::string_view name) {
    if (name == humanName) {
        return Kind::Human;
    }
    return std::nullopt;
}

AutoplayProfile::AutoplayProfile(Kind kind, uint32_t seed, float frameTime)
    // Its own stream, apart from the game's, which draws from the same seed.
    : kind_(kind), frameTime_(frameTime), random_(seed ^ 0x5EED1E55u) {}

int AutoplayProfile::ReactionFrames() {
    return kind_ == Kind::NearPerfect ? 0 : Frames(ReactionSeconds());
}

int AutoplayProfile::EventFirstTapFrames() {
    if (kind_ == Kind::NearPerfect) {
        return nearPerfectEventFrames;
    }
    return Frames(ReactionSeconds() + random_.Range(eventAimLeast, eventAimMost));
}

int AutoplayProfile::EventTapGapFrames() {
    if (kind_ == Kind::NearPerfect) {
        return nearPerfectEventFrames;
    }
    return Frames(random_.Range(eventGapLeast, eventGapMost));
}

int AutoplayProfile::BoosterReactionFrames() {
    if (kind_ == Kind::NearPerfect) {
        return 0;
    }
    if (random_.Value() < lateBoosterShare) {
        return Frames(random_.Range(lateBoosterLeast, lateBoosterMost));
    }
    return Frames(ReactionSeconds() + random_.Range(boosterThinkLeast, boosterThinkMost));
}

int AutoplayProfile::ReadingFrames() {
    if (kind_ == Kind::NearPerfect) {
        return nearPerfectReadingFrames;
    }
    return Frames(random_.Range(readingLeast, readingMost));
}

std::optional<float> AutoplayProfile::ReleaseTiming(bool hurried) {
    if (kind_ == Kind::NearPerfect) {
        return std::nullopt;
    }
    if (random_.Value() < (hurried ? hurriedMisjudgedShare : misjudgedShare)) {
        float off = random_.Range(misjudgedLeast, misjudgedMost);
        return random_.Value() < misjudgedEarlyShare ? -off : off;
    }
    return Normal(0.0f, hurried ? hurriedReleaseDeviation : releaseDeviation);
}

float AutoplayProfile::ReactionSeconds() {
    float reaction =
        std::clamp(Normal(reactionMean, reactionDeviation), reactionShortest, reactionLongest);
    if (random_.Value() < distractedShare) {
        reaction += random_.Range(distractedLeast, distractedMost);
    }
    return reaction;
}

float AutoplayProfile::Normal(float mean, float deviation) {
    // Twelve uniform draws less six: mean 0, deviation 1, within six either way.
    float sum = 0.0f;
    for (int i = 0; i < 12; ++i) {
        sum += random_.Value();
    }
    return mean + deviation * (sum - 6.0f);
}

int AutoplayProfile::Frames(float seconds) const {
    return std::max(0, static_cast<int>(std::lround(seconds / frameTime_)));
}
