#pragma once

#include <optional>
#include <string_view>

namespace engine {

// The shape of a tween's progress over one cycle. A tween with no ease set plays
// `kDefaultEase` (out-quad: quick start, soft landing); a sequence plays its timeline
// linearly unless given an ease.
enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
};

inline constexpr Ease kDefaultEase = Ease::OutQuad;

// Eased progress for linear progress t in [0, 1]: exactly 0 at t <= 0 and exactly 1 at
// t >= 1. Back and elastic eases overshoot in between.
float EvaluateEase(Ease ease, float t);

// The ease's name as designers write it in records ("OutQuart"), and back; an unknown
// name gives no value.
const char* EaseName(Ease ease);
std::optional<Ease> EaseFromName(std::string_view name);

}  // namespace engine
