/*
 * Turns linear progress into eased progress with plain formulas and no state. Out eases mirror in
 * eases as 1 - In(1 - t), and in-out eases join two curves at t = 0.5. EvaluateEase settles both
 * ends before it picks a formula, so the helpers need not be exact there. Names go through the
 * same enum: EaseFromName compares its input with what EaseName returns, so the two directions
 * agree.
 */
#include "engine/tweens/Ease.h"

#include <cmath>

namespace engine {

namespace {

constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;
constexpr float kPi = 3.14159265358979f;
// Elastic eases swing with a period of 0.3 of the cycle (0.45 for in-out).
constexpr float kElastic = 2.0f * kPi / 3.0f;
constexpr float kElasticInOut = 2.0f * kPi / 4.5f;

// EaseFromName searches only this list, so an ease left out can still be played but not looked up
// by name.
constexpr Ease kAll[] = {
    Ease::Linear,    Ease::InQuad,     Ease::OutQuad,    Ease::InOutQuad,
    Ease::InCubic,   Ease::OutCubic,   Ease::InOutCubic, Ease::InQuart,
    Ease::OutQuart,  Ease::InOutQuart, Ease::InBack,     Ease::OutBack,
    Ease::InOutBack, Ease::InElastic,  Ease::OutElastic, Ease::InOutElastic,
};

float InPower(float t, int power) {
    float v = t;
    for (int i = 1; i < power; ++i) {
        v *= t;
    }
    return v;
}

float OutPower(float t, int power) {
    return 1.0f - InPower(1.0f - t, power);
}

// Each half is a power curve at half height, and both give 0.5 in the middle. With power 2, t =
// 0.25 gives 0.125 and t = 0.75 gives 0.875.
float InOutPower(float t, int power) {
    if (t < 0.5f) {
        return 0.5f * InPower(2.0f * t, power);
    }
    return 1.0f - 0.5f * InPower(2.0f - 2.0f * t, power);
}

// Dips below zero before rising, by about 0.1 at its lowest; t = 0.5 gives about -0.088, so the
// mirrored out ease gives about 1.088.
float InBack(float t) {
    return (kBack + 1.0f) * t * t * t - kBack * t * t;
}

float InOutBack(float t) {
    float u = 2.0f * t;
    if (u < 1.0f) {
        return 0.5f * (u * u * ((kBackInOut + 1.0f) * u - kBackInOut));
    }
    u -= 2.0f;
    return 0.5f * (u * u * ((kBackInOut + 1.0f) * u + kBackInOut) + 2.0f);
}

// Reaches 1 at t = 1 but is about -0.0005 at t = 0, which is why EvaluateEase answers the ends
// itself.
float InElastic(float t) {
    return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * kElastic);
}

// At t = 0.5 the sine is -1 and both powers are 1, so both branches give 0.5 and the curve has no
// jump.
float InOutElastic(float t) {
    float s = std::sin((20.0f * t - 11.125f) * kElasticInOut);
    if (t < 0.5f) {
        return -0.5f * std::pow(2.0f, 20.0f * t - 10.0f) * s;
    }
    return 0.5f * std::pow(2.0f, -20.0f * t + 10.0f) * s + 1.0f;
}

}  // namespace

float EvaluateEase(Ease ease, float t) {
    if (t <= 0.0f) {
        return 0.0f;
    }
    if (t >= 1.0f) {
        return 1.0f;
    }
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return InPower(t, 2);
        case Ease::OutQuad:
            return OutPower(t, 2);
        case Ease::InOutQuad:
            return InOutPower(t, 2);
        case Ease::InCubic:
            return InPower(t, 3);
        case Ease::OutCubic:
            return OutPower(t, 3);
        case Ease::InOutCubic:
            return InOutPower(t, 3);
        case Ease::InQuart:
            return InPower(t, 4);
        case Ease::OutQuart:
            return OutPower(t, 4);
        case Ease::InOutQuart:
            return InOutPower(t, 4);
        case Ease::InBack:
            return InBack(t);
        case Ease::OutBack:
            return 1.0f - InBack(1.0f - t);
        case Ease::InOutBack:
            return InOutBack(t);
        case Ease::InElastic:
            return InElastic(t);
        case Ease::OutElastic:
            return 1.0f - InElastic(1.0f - t);
        case Ease::InOutElastic:
            return InOutElastic(t);
    }
    return t;
}

const char* EaseName(Ease ease) {
    switch (ease) {
        case Ease::Linear:
            return "Linear";
        case Ease::InQuad:
            return "InQuad";
        case Ease::OutQuad:
            return "OutQuad";
        case Ease::InOutQuad:
            return "InOutQuad";
        case Ease::InCubic:
            return "InCubic";
        case Ease::OutCubic:
            return "OutCubic";
        case Ease::InOutCubic:
            return "InOutCubic";
        case Ease::InQuart:
            return "InQuart";
        case Ease::OutQuart:
            return "OutQuart";
        case Ease::InOutQuart:
            return "InOutQuart";
        case Ease::InBack:
            return "InBack";
        case Ease::OutBack:
            return "OutBack";
        case Ease::InOutBack:
            return "InOutBack";
        case Ease::InElastic:
            return "InElastic";
        case Ease::OutElastic:
            return "OutElastic";
        case Ease::InOutElastic:
            return "InOutElastic";
    }
    return "Linear";
}

// The match is exact, including case: "OutQuad" is found, "outquad" is not.
std::optional<Ease> EaseFromName(std::string_view name) {
    for (Ease ease : kAll) {
        if (name == EaseName(ease)) {
            return ease;
        }
    }
    return std::nullopt;
}

}  // namespace engine
